#pragma once

namespace devero {

// With DEVERO_REPORT_TIMING set, writes "devero: <what> <steady-clock ms>" to stderr.
void ReportTiming(const char* what);

}  // namespace devero
