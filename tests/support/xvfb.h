#pragma once

#include <string>

namespace devero::testing {

// A private X server for one test: started on a free display, stopped on destruction. Its one
// screen is `width` x `height` pixels, 24 bits deep.
class Xvfb {
 public:
  explicit Xvfb(int width = 1024, int height = 768);
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool running() const { return pid_ > 0 && !display_.empty(); }
  const std::string& display() const { return display_; }  // ":N"

 private:
  int pid_ = -1;
  std::string display_;
};

}  // namespace devero::testing
