#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace devero {
namespace {

// The first instance may still be on its way to listening: ask a few times.
constexpr int kConnectAttempts = 20;
constexpr int kConnectPauseMs = 100;
constexpr char kShowRequest[] = "show\n";
// A caller says no more than this; anything longer is not one of ours.
constexpr size_t kLongestRequest = 64;

// The socket address of `path`; false when the path does not fit.
bool AddressOf(const QString& path, sockaddr_un& address) {
  const QByteArray bytes = QFile::encodeName(path);
  address = {};
  address.sun_family = AF_UNIX;
  if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

}  // namespace

QString SingleInstance::SocketPath() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists())
    return QDir(QString::fromLocal8Bit(runtime)).filePath(QStringLiteral("devero.sock"));
  return QDir(QDir::tempPath()).filePath(QStringLiteral("devero-%1.sock").arg(::getuid()));
}

SingleInstance::~SingleInstance() {
  while (!callers_.empty())
    Drop(callers_.back().get());
  listening_.reset();
  if (listen_fd_ >= 0) ::close(listen_fd_);
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool SingleInstance::AskRunningInstance() {
  sockaddr_un address;
  if (!AddressOf(SocketPath(), address)) return false;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool asked =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, kShowRequest, sizeof kShowRequest - 1, MSG_NOSIGNAL) ==
            static_cast<ssize_t>(sizeof kShowRequest - 1);
    ::close(fd);
    if (asked) return true;
    QThread::msleep(kConnectPauseMs);
  }
  return false;
}

bool SingleInstance::Claim(std::function<void()> show_request) {
  show_request_ = std::move(show_request);
  const QString path = SocketPath();
  // The lock decides who is first; it goes with the process, however that ends.
  const QByteArray lock_path = QFile::encodeName(path + QStringLiteral(".lock"));
  lock_fd_ = ::open(lock_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ >= 0 && ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    if (AskRunningInstance()) return false;
    // The holder does not answer (it is still starting or hangs): run all the same rather
    // than not at all.
    return true;
  }
  // Without the socket this instance still runs; it just cannot be found by the next.
  sockaddr_un address;
  if (!AddressOf(path, address)) return true;
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listen_fd_ < 0) return true;
  // A socket left behind by an instance that crashed is ours to replace.
  ::unlink(address.sun_path);
  if (::bind(listen_fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(listen_fd_, 8) != 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
    return true;
  }
  listening_ = std::make_unique<QSocketNotifier>(listen_fd_, QSocketNotifier::Read);
  connect(listening_.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
  return true;
}

void SingleInstance::Accept() {
  for (;;) {
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    auto caller = std::make_unique<Caller>();
    caller->fd = fd;
    caller->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    Caller* raw = caller.get();
    connect(raw->notifier.get(), &QSocketNotifier::activated, this, [this, raw] { Read(raw); });
    callers_.push_back(std::move(caller));
  }
}

void SingleInstance::Read(Caller* caller) {
  char buffer[kLongestRequest];
  for (;;) {
    const ssize_t n = ::read(caller->fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    if (n > 0) caller->received.append(buffer, static_cast<size_t>(n));
    const bool complete = caller->received.find('\n') != std::string::npos;
    // Not finished yet: wait for the rest (or the caller's end).
    if (n > 0 && !complete && caller->received.size() <= kLongestRequest) continue;
    const bool show = caller->received.size() <= kLongestRequest &&
                      caller->received.find("show") != std::string::npos;
    Drop(caller);
    if (show && show_request_) show_request_();
    return;
  }
}

void SingleInstance::Drop(Caller* caller) {
  caller->notifier.reset();
  ::close(caller->fd);
  std::erase_if(callers_, [caller](const std::unique_ptr<Caller>& c) { return c.get() == caller; });
}

}  // namespace devero
