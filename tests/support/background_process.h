#pragma once

#include <string>
#include <vector>

namespace devero::testing {

// A program that runs beside one test: started on construction (found on PATH when the name has
// no '/'), ended with SIGTERM on destruction. Ready once it printed its first line, kept as
// first_line(); a program that prints nothing within 10 s counts as not running.
class BackgroundProcess {
 public:
  explicit BackgroundProcess(const std::vector<std::string>& argv);
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  bool running() const { return pid_ > 0 && !first_line_.empty(); }
  const std::string& first_line() const { return first_line_; }

 private:
  int pid_ = -1;
  int out_ = -1;
  std::string first_line_;
};

// A private session bus: dbus-daemon with the session configuration, for one test.
class PrivateSessionBus {
 public:
  PrivateSessionBus() : daemon_({"dbus-daemon", "--session", "--nofork", "--print-address"}) {}
  bool running() const { return daemon_.running(); }
  const std::string& address() const { return daemon_.first_line(); }

 private:
  BackgroundProcess daemon_;
};

}  // namespace devero::testing
