#pragma once

#include <QThreadPool>
#include <future>
#include <memory>

namespace devero::ui {

// Runs `work` on Qt's shared pool of worker threads and gives its result. Work that fails gives
// an empty result (a null picture, an empty region), as a file that cannot be read does.
template <typename T, typename Work>
std::shared_future<T> OnWorker(Work work) {
  auto promise = std::make_shared<std::promise<T>>();
  std::shared_future<T> result = promise->get_future().share();
  QThreadPool::globalInstance()->start([promise, work]() {
    try {
      promise->set_value(work());
    } catch (...) {
      promise->set_value(T{});
    }
  });
  return result;
}

// A result that is there already.
template <typename T>
std::shared_future<T> Ready(T value) {
  std::promise<T> promise;
  promise.set_value(std::move(value));
  return promise.get_future().share();
}

}  // namespace devero::ui
