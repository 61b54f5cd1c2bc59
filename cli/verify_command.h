#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "app/device_session.h"
#include "cli/cli_warnings.h"
#include "device/download_image.h"
#include "device/transport.h"
#include "paths/runtime_paths.h"
#include "platform/clock/clock.h"

namespace devero::cli {

// Bytes read with one memory read: small enough for steady progress, large enough that the
// read's own end reports cost little.
inline constexpr int kVerifyBlockBytes = 64;

struct DifferingRange {
  uint16_t address = 0;
  std::vector<uint8_t> expected;
  std::vector<uint8_t> found;

  bool operator==(const DifferingRange&) const = default;
};

struct MouseComparison {
  int bytes_read = 0;
  std::vector<DifferingRange> differences;
  // False when a read got no answer; the comparison stops there.
  bool answered = true;
  uint16_t unanswered_address = 0;
};

// Reads every byte of `expected` from the mouse, block by block, and compares. Calls
// `progress(bytes read, bytes in all)` after each block. Writes nothing to the mouse's memory.
MouseComparison CompareWithMouse(const std::vector<MemoryRange>& expected,
                                 DeviceTransport& transport,
                                 const std::function<void(int, int)>& progress);

// "verifying: N of M bytes" on `out`, once the work has taken a second.
class SlowProgress {
 public:
  SlowProgress(const Clock& clock, std::ostream* out) : clock_(clock), out_(out) {
    start_ms_ = clock.NowMs();
  }
  void operator()(int done, int total);
  // Ends the progress line, if one was shown.
  void End();

 private:
  const Clock& clock_;
  std::ostream* out_;
  int64_t start_ms_ = 0;
  bool shown_ = false;
};

// Prints the comparison: each differing range (address, expected, found) and a summary on
// `out`, an unplugged mouse on `err`. 0 when the mouse holds every byte, 1 when it differs or
// `download_stops` (the download itself would stop at a warning), 2 when the mouse stopped
// answering.
int ReportComparison(const MouseComparison& comparison, bool download_stops, std::ostream& out,
                     std::ostream& err);

// devero-cli verify: what a download of the current settings would write, read back from the
// mouse and compared. 0, 1 or 2 as ReportComparison; 2 without a mouse, 66 without a product
// file.
int RunVerify(RuntimePaths& paths, CliWarnings& warnings, DeviceSession& session, std::ostream& out,
              std::ostream& err, std::ostream* progress);

}  // namespace devero::cli
