#include "app/report_timing.h"

#include <QtGlobal>
#include <chrono>
#include <cstdio>

namespace devero {

void ReportTiming(const char* what) {
  // For the start-up and responsiveness benchmarks: when the window paints, when downloads run.
  static const bool report = qEnvironmentVariableIsSet("DEVERO_REPORT_TIMING");
  if (!report) return;
  const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
  std::fprintf(stderr, "devero: %s %.3f\n", what, static_cast<double>(ms) / 1000.0);
  std::fflush(stderr);
}

}  // namespace devero
