#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devero {

// One running window per user: the first start holds a lock file and listens on a local socket
// in the user's runtime directory; a later start connects, asks the first to show its window
// ("show\n"), and ends.
class SingleInstance : public QObject {
 public:
  ~SingleInstance() override;

  // The socket's path: $XDG_RUNTIME_DIR/devero.sock, or a per-user name in the temp directory.
  static QString SocketPath();

  // True when this process is the first: it now listens and runs `show_request` for every
  // later start. False when another instance answered (and was asked to show itself).
  bool Claim(std::function<void()> show_request);

 private:
  // A later start that connected; what it sent so far.
  struct Caller {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::string received;
  };

  bool AskRunningInstance();
  void Accept();
  void Read(Caller* caller);
  void Drop(Caller* caller);

  int lock_fd_ = -1;
  int listen_fd_ = -1;
  std::unique_ptr<QSocketNotifier> listening_;
  std::vector<std::unique_ptr<Caller>> callers_;
  std::function<void()> show_request_;
};

}  // namespace devero
