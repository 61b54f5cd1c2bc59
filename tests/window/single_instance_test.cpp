/*
 * Tests that a later start of the program hands over to the first one through its local socket,
 * and that stray connections and a stale socket file don't break this. The fixture points
 * XDG_RUNTIME_DIR at a temporary directory, so each test gets its own socket path. It restores the
 * variable afterwards. Send acts as a raw client of that socket, and Listen pumps Qt events so the
 * first instance can accept and read connections.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/single_instance.h"
#include "support/temp_dir.h"

namespace devero {
namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  // dir_ is built before this body runs, so its path exists by the time the variable is set; the
  // earlier value is saved so the destructor can put it back.
  SingleInstanceTest() {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old != nullptr) old_runtime_ = old;
    ::setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
  }
  ~SingleInstanceTest() override {
    if (old_runtime_.empty()) {
      ::unsetenv("XDG_RUNTIME_DIR");
    } else {
      ::setenv("XDG_RUNTIME_DIR", old_runtime_.c_str(), 1);
    }
  }

  // A connection to the socket that sends `bytes` and hangs up, as any local program could.
  static void Send(const std::string& bytes) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = SingleInstance::SocketPath().toStdString();
    // No terminating NUL is copied; the zero-initialised address supplies it after the path bytes.
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    if (!bytes.empty()) {
      ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    ::close(fd);
  }

  // Lets the first instance hear its callers for a while.
  static void Listen(int ms) {
    QElapsedTimer timer;
    timer.start();
    // processEvents is capped at 10 ms per call, so the loop checks the timer at least that often.
    while (timer.elapsed() < ms)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  testing::TempDir dir_;
  std::string old_runtime_;
  // Counts how many times the first instance's show callback has run.
  int shown_ = 0;
};

TEST_F(SingleInstanceTest, ALaterStartAsksTheFirstToShowAndEnds) {
  SingleInstance first;
  ASSERT_TRUE(first.Claim([this] { ++shown_; }));
  EXPECT_EQ(SingleInstance::SocketPath().toStdString(), (dir_.path() / "devero.sock").string());
  SingleInstance second;
  // The refused start's callback must never run; the show request it sends reaches the first
  // instance, which Listen then lets through.
  EXPECT_FALSE(second.Claim([] { ADD_FAILURE() << "the later start was asked to show"; }));
  Listen(300);
  EXPECT_EQ(shown_, 1);
}

TEST_F(SingleInstanceTest, OtherCallersDoNotShowTheWindow) {
  SingleInstance first;
  ASSERT_TRUE(first.Claim([this] { ++shown_; }));
  // An empty connection, other text, a long run of bytes and padded "show\n" all leave shown_ at
  // 0, while a bare "show\n" later counts once.
  for (const std::string& bytes : {std::string(), std::string("hello\n"), std::string(200, 'x'),
                                   std::string(100, ' ') + "show\n"}) {
    Send(bytes);
  }
  Listen(300);
  EXPECT_EQ(shown_, 0);
  // Still listening after them.
  Send("show\n");
  Listen(300);
  EXPECT_EQ(shown_, 1);
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedInstanceIsReplaced) {
  {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = SingleInstance::SocketPath().toStdString();
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket file, and closing without listen leaves a file that refuses
    // connections, as after a crash.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // the file stays, nobody listens
  }
  SingleInstance first;
  ASSERT_TRUE(first.Claim([this] { ++shown_; }));
  SingleInstance second;
  // An empty callback is enough for the refused start: it only sends, and the first instance
  // counts the request.
  EXPECT_FALSE(second.Claim({}));
  Listen(300);
  EXPECT_EQ(shown_, 1);
}

}  // namespace
}  // namespace devero
