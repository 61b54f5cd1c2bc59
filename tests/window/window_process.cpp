/*
 * Helpers for end-to-end window tests on X11. They run the program as a forked child with its
 * output sent to a file, and they drive and inspect its windows through xdotool, xwininfo and
 * xprop. Running reaps the child without blocking and caches its exit status, so Wait, Signal and
 * the destructor all go through it and the child is reaped only once. The window helpers poll by
 * title in 50 ms steps.
 */
#include "window/window_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace devero::testing {
namespace {

constexpr char kXdotool[] = "/usr/bin/xdotool";

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

WindowProcess::WindowProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& stderr_file)
    : stderr_file_(stderr_file) {
  // If fork fails, pid_ is negative and Running returns false, so the object acts as an exited
  // process.
  pid_ = ::fork();
  if (pid_ == 0) {
    // O_TRUNC empties the file for each run; stdout and stderr both land in it, and if open fails
    // the child keeps the parent's streams.
    const int fd = ::open(stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 2);
      ::dup2(fd, 1);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    // execv needs the argument array to end in a null pointer; argv[0] is the program path itself.
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
}

WindowProcess::~WindowProcess() {
  if (Running()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool WindowProcess::Running() {
  // A status_ other than -1 means the child has already been reaped, so waitpid is not called on
  // that pid again.
  if (pid_ <= 0 || status_ != -1) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    // A signal death is encoded above 127: a child killed by SIGKILL (9) gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

int WindowProcess::Wait(int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 20) {
    // Signal deaths and a child still running after the timeout both yield -1. For example, 1000
    // ms gives 50 polls 20 ms apart.
    if (!Running()) return status_ >= 128 ? -1 : status_;
    Pause(20);
  }
  // A last check catches a child that exited during the final pause.
  return Running() ? -1 : (status_ >= 128 ? -1 : status_);
}

void WindowProcess::Signal(int signal) {
  if (Running()) ::kill(pid_, signal);
}

std::string WindowProcess::Stderr() const {
  return ReadFile(stderr_file_);
}

std::vector<std::string> FindWindows(const std::string& title) {
  // The anchors make xdotool match the whole title, not a substring; its output has one window id
  // per line.
  const CommandResult r = RunCommand(kXdotool, {"search", "--name", "^" + title + "$"});
  std::vector<std::string> ids;
  std::string line;
  for (char c : r.out) {
    if (c == '\n') {
      if (!line.empty()) ids.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Keeps a last id that has no trailing newline.
  if (!line.empty()) ids.push_back(line);
  return ids;
}

namespace {

std::string ShownWindow(const std::string& title) {
  for (const std::string& id : FindWindows(title)) {
    // Qt keeps unmapped helper windows; the one shown is viewable.
    const CommandResult info = RunCommand("/usr/bin/xwininfo", {"-id", id});
    // xwininfo reports the map state as IsViewable only for a mapped window whose ancestors are
    // mapped.
    if (info.out.find("IsViewable") != std::string::npos) return id;
  }
  return {};
}

}  // namespace

std::string WaitForWindow(const std::string& title, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 50) {
    const std::string id = ShownWindow(title);
    if (!id.empty()) return id;
    Pause(50);
  }
  return {};
}

bool WindowShown(const std::string& title) {
  return !ShownWindow(title).empty();
}

bool WaitUntilHidden(const std::string& title, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 50) {
    if (!WindowShown(title)) return true;
    Pause(50);
  }
  return false;
}

// Unlike WaitUntilHidden, this also waits for unmapped windows with the title to go away.
bool WaitUntilNoWindow(const std::string& title, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 50) {
    if (FindWindows(title).empty()) return true;
    Pause(50);
  }
  return false;
}

void MoveIn(const std::string& window, int x, int y) {
  RunCommand(kXdotool, {"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
  // The pause gives the X server and the program time to handle the event before the next step.
  Pause(100);
}

void ClickIn(const std::string& window, int x, int y) {
  MoveIn(window, x, y);
  RunCommand(kXdotool, {"click", "1"});
  Pause(100);
}

void PressKey(const std::string& window, const std::string& key) {
  // --sync waits until focus has moved, so the key goes to this window.
  RunCommand(kXdotool, {"windowfocus", "--sync", window});
  RunCommand(kXdotool, {"key", key});
  Pause(100);
}

std::string FocusedWindow() {
  std::string id = RunCommand(kXdotool, {"getwindowfocus"}).out;
  // xdotool ends its output with a newline, which is trimmed so the id compares equal to those
  // from FindWindows.
  while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
    id.pop_back();
  return id;
}

std::string WindowProperty(const std::string& window, const std::string& property) {
  return RunCommand("/usr/bin/xprop", {"-id", window, property}).out;
}

}  // namespace devero::testing
