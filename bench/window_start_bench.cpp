// Cold start to the first painted window under a private X server, `devero --simulate` beside
// the minimal Qt program (one frameless 1000 x 660 window), started in turns after one warm-up
// start of each, with the resident memory of both at their first paint and half a second later.
//
// Usage: window_start_bench [ROUNDS [DEVERO]]   (20 rounds; the devero of this build)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

struct Memory {
  double rss_mb = 0;
  double anon_mb = 0;
};

struct Start {
  double ms = 0;
  double cpu_ms = 0;  // processor time of all its threads up to the first paint
  Memory at_paint;
  Memory settled;
};

Memory MemoryOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  Memory m;
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) m.rss_mb = std::stod(line.substr(6)) / 1024.0;
    if (line.rfind("RssAnon:", 0) == 0) m.anon_mb = std::stod(line.substr(8)) / 1024.0;
  }
  return m;
}

// User and system time of the process so far (all its threads).
double CpuMs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the command name, which may hold blanks, start after its ')'.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Starts the program and waits for its first paint; false when it never paints.
bool StartOnce(const std::vector<std::string>& argv, Start& out) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    ::close(fds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string err;
  pollfd p{fds[0], POLLIN, 0};
  while (err.find("devero: paint") == std::string::npos && ::poll(&p, 1, 10000) > 0) {
    char buf[512];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    err.append(buf, static_cast<size_t>(n));
  }
  const auto painted = std::chrono::steady_clock::now();
  const bool ok = err.find("devero: paint") != std::string::npos;
  if (ok) {
    out.ms = std::chrono::duration<double, std::milli>(painted - start).count();
    out.at_paint = MemoryOf(pid);
    out.cpu_ms = CpuMs(pid);
    // What the program does once it painted (deferred start work, pictures for later) shows here.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    out.settled = MemoryOf(pid);
  } else {
    std::fprintf(stderr, "%s never painted: %s\n", argv[0].c_str(), err.c_str());
  }
  ::kill(pid, SIGTERM);
  // Its stderr is drained so that a program writing at exit does not block on the pipe.
  char buf[512];
  while (::read(fds[0], buf, sizeof buf) > 0) {
  }
  ::waitpid(pid, nullptr, 0);
  ::close(fds[0]);
  return ok;
}

double Percentile(std::vector<double> v, int percent) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(percent) / 100)];
}

// The processor times come in clock ticks (10 ms): their mean says more than their median.
double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v)
    sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

template <typename F>
std::vector<double> Column(const std::vector<Start>& starts, F field) {
  std::vector<double> v;
  for (const Start& s : starts)
    v.push_back(field(s));
  return v;
}

void Report(const char* name, const std::vector<Start>& s) {
  const auto ms = Column(s, [](const Start& x) { return x.ms; });
  std::printf(
      "%-8s first paint median %6.1f ms  p95 %6.1f ms  (processor, mean %5.1f ms) | "
      "RSS at paint %5.1f MB (anon %4.1f) | 0.5 s later %5.1f MB (anon %4.1f)\n",
      name, Percentile(ms, 50), Percentile(ms, 95),
      Mean(Column(s, [](const Start& x) { return x.cpu_ms; })),
      Percentile(Column(s, [](const Start& x) { return x.at_paint.rss_mb; }), 50),
      Percentile(Column(s, [](const Start& x) { return x.at_paint.anon_mb; }), 50),
      Percentile(Column(s, [](const Start& x) { return x.settled.rss_mb; }), 50),
      Percentile(Column(s, [](const Start& x) { return x.settled.anon_mb; }), 50));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace devero::testing;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const std::string devero = argc > 2 ? argv[2] : DEVERO_WINDOW;
  Xvfb xvfb;
  if (!xvfb.running()) {
    std::fprintf(stderr, "no X server\n");
    return 1;
  }
  TempDir dir;
  CopyTree(std::string(DEVERO_BUILD_BIN_DIR) + "/skins", dir / "skins");
  InstallFactoryData(dir.path());
  std::filesystem::create_directories(dir / "run");
  std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all);
  ::setenv("DISPLAY", xvfb.display().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
  // What devero keeps between runs (the window's shape) is made by the warm-up start.
  ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  ::setenv("DEVERO_REPORT_TIMING", "1", 1);
  const std::vector<std::string> minimal_argv{DEVERO_MINIMAL_QT};
  const std::vector<std::string> devero_argv{devero, "--root", dir.path().string(), "--simulate"};

  Start warm;
  if (!StartOnce(minimal_argv, warm) || !StartOnce(devero_argv, warm)) return 1;
  std::vector<Start> minimal;
  std::vector<Start> window;
  for (int round = 0; round < rounds; ++round) {
    // Taking turns at going first keeps a slow spell of the machine from favouring one.
    Start a;
    Start b;
    const bool minimal_first = round % 2 == 0;
    if (!StartOnce(minimal_first ? minimal_argv : devero_argv, minimal_first ? a : b)) return 1;
    if (!StartOnce(minimal_first ? devero_argv : minimal_argv, minimal_first ? b : a)) return 1;
    minimal.push_back(a);
    window.push_back(b);
  }
  std::printf("%d interleaved starts of each after one warm-up start\n", rounds);
  Report("minimal", minimal);
  Report("devero", window);
  auto median = [](const std::vector<Start>& s, auto field) {
    return Percentile(Column(s, field), 50);
  };
  const auto ms = [](const Start& x) { return x.ms; };
  const auto cpu = [](const Start& x) { return x.cpu_ms; };
  const auto rss = [](const Start& x) { return x.at_paint.rss_mb; };
  const auto anon = [](const Start& x) { return x.at_paint.anon_mb; };
  std::vector<double> ratios;
  for (size_t i = 0; i < window.size(); ++i)
    ratios.push_back(window[i].ms / minimal[i].ms);
  std::printf(
      "devero / minimal: first paint %.2f x (median of medians), %.2f x (median of the rounds' "
      "ratios), processor time %.2f x; RSS at paint %+.1f MB, anonymous %+.1f MB\n",
      median(window, ms) / median(minimal, ms), Percentile(ratios, 50),
      Mean(Column(window, cpu)) / Mean(Column(minimal, cpu)),
      median(window, rss) - median(minimal, rss), median(window, anon) - median(minimal, anon));
  return 0;
}
