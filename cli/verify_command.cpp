/*
 * Runs the verify command: RunVerify repeats the start-up reads and the macro library load without
 * writing anything, finds the mouse, predicts the bytes a settings download would write, and
 * CompareWithMouse reads those ranges back in kVerifyBlockBytes blocks, collecting runs of
 * differing bytes. SlowProgress stays silent for the first second and then rewrites one progress
 * line; End must follow the comparison so later output starts on a fresh line. ReportComparison
 * turns the result into printed lines and an exit code.
 */
#include "cli/verify_command.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "app/startup_reads.h"
#include "cli/device_commands.h"
#include "cli/settings_commands.h"
#include "device/library_group_macros.h"
#include "device/transport_memory.h"
#include "device/usb_ids.h"
#include "macro/headless_macro_library.h"
#include "macro/macro_file.h"
#include "platform/fs/file_ops.h"

namespace devero::cli {
namespace {

// SlowProgress prints nothing until this many milliseconds have passed since it was made, so a
// quick comparison shows no progress line.
constexpr int64_t kQuietMs = 1000;

// Two lowercase hex digits per byte, separated by spaces: {0x0a, 0xff} gives "0a ff", and an empty
// vector gives "".
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    text += (i == 0 ? "" : " ") + std::string(hex);
  }
  return text;
}

// Count with the right plural: 1 gives "1 byte", 64 gives "64 bytes".
std::string Bytes(size_t n) {
  return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

}  // namespace

MouseComparison CompareWithMouse(const std::vector<MemoryRange>& expected,
                                 DeviceTransport& transport,
                                 const std::function<void(int, int)>& progress) {
  // The sum of all range sizes, passed as the second argument of every progress call.
  int total = 0;
  for (const MemoryRange& r : expected)
    total += static_cast<int>(r.bytes.size());
  MouseComparison result;
  for (const MemoryRange& range : expected) {
    std::vector<uint8_t> found(range.bytes.size());
    // Whole blocks and then a short last one: a 150-byte range at 0x100 is read as 64 bytes at
    // 0x100, 64 at 0x140 and 22 at 0x180.
    for (size_t offset = 0; offset < found.size(); offset += kVerifyBlockBytes) {
      const size_t length = std::min<size_t>(kVerifyBlockBytes, found.size() - offset);
      const auto address = static_cast<uint16_t>(range.address + offset);
      // A failed read ends the whole comparison at once; bytes_read and the differences of earlier
      // ranges keep what was gathered, and later ranges are not read.
      if (!transport.ReadDeviceBytes(address, std::span(found).subspan(offset, length))) {
        result.answered = false;
        result.unanswered_address = address;
        return result;
      }
      result.bytes_read += static_cast<int>(length);
      if (progress) progress(result.bytes_read, total);
    }
    // Runs of differing bytes, each one range.
    for (size_t i = 0; i < found.size();) {
      if (found[i] == range.bytes[i]) {
        ++i;
        continue;
      }
      // Extends to the end of the run: with expected 01 02 03 04 and found 01 09 08 04, the run
      // goes from i=1 to end=3 and is reported at range.address + 1 with expected 02 03 and found
      // 09 08.
      size_t end = i;
      while (end < found.size() && found[end] != range.bytes[end])
        ++end;
      result.differences.push_back(
          {static_cast<uint16_t>(range.address + i),
           std::vector<uint8_t>(range.bytes.begin() + static_cast<long>(i),
                                range.bytes.begin() + static_cast<long>(end)),
           std::vector<uint8_t>(found.begin() + static_cast<long>(i),
                                found.begin() + static_cast<long>(end))});
      // found[end] matches, or end is past the range, so the next pass steps over it.
      i = end;
    }
  }
  return result;
}

// Nothing happens without a stream or before kQuietMs; after that the carriage return redraws the
// same line after each block.
void SlowProgress::operator()(int done, int total) {
  if (out_ == nullptr || clock_.NowMs() - start_ms_ < kQuietMs) return;
  *out_ << "\rverifying: " << done << " of " << total << " bytes" << std::flush;
  shown_ = true;
}

// The newline is written only if a progress line was drawn, so a quick run leaves the output
// untouched; clearing shown_ makes a second End do nothing.
void SlowProgress::End() {
  if (shown_) *out_ << '\n';
  shown_ = false;
}

int ReportComparison(const MouseComparison& comparison, bool download_stops, std::ostream& out,
                     std::ostream& err) {
  // An unanswered read outranks everything else: no differences are printed and the result is
  // kExitNoMouse.
  if (!comparison.answered) {
    char address[8];
    // Four hex digits, e.g. 0x01a0; the buffer holds "0x", the digits and the terminator.
    std::snprintf(address, sizeof address, "0x%04x", comparison.unanswered_address);
    err << "devero-cli: the mouse stopped answering at address " << address
        << ": it was unplugged or does not respond\n";
    return kExitNoMouse;
  }
  size_t differing = 0;
  for (const DifferingRange& d : comparison.differences) {
    char address[8];
    std::snprintf(address, sizeof address, "0x%04x", d.address);
    // The address is printed in hex and in decimal, e.g. "address 0x0180 (384), 2 bytes: expected
    // 02 03, found 09 08".
    out << "address " << address << " (" << d.address << "), " << Bytes(d.expected.size())
        << ": expected " << Hex(d.expected) << ", found " << Hex(d.found) << '\n';
    differing += d.expected.size();
  }
  const std::string read = Bytes(static_cast<size_t>(comparison.bytes_read)) + " read";
  // The warning goes to err before the summary, whether or not any bytes differ.
  if (download_stops) {
    err << "devero-cli: a download of the current settings stops at the warning above; the "
           "mouse cannot hold them\n";
  }
  if (comparison.differences.empty()) {
    out << read << ": the mouse holds what a download of the current settings writes\n";
    // A matching mouse still gives the warning exit when the download itself would stop.
    return download_stops ? kExitStoppedWithWarning : 0;
  }
  // The byte count totals all runs: runs of 2 and 3 bytes print "5 bytes in 2 ranges differ".
  out << read << ": " << Bytes(differing) << " in " << comparison.differences.size()
      << (comparison.differences.size() == 1 ? " range differ" : " ranges differ")
      << " from what a download of the current settings writes\n";
  return kExitStoppedWithWarning;
}

int RunVerify(RuntimePaths& paths, CliWarnings& warnings, DeviceSession& session, std::ostream& out,
              std::ostream& err, std::ostream* progress) {
  // Without a product file there are no settings to predict a download from, so nothing else is
  // read.
  if (!fs::FileExists(paths.ProductFile())) {
    err << "devero-cli: there is no product file " << paths.ProductFile().string()
        << ", so there are no settings to compare\n";
    return kExitNoInput;
  }
  ProductDescription product;
  ProfileSettings settings;
  RunStartupReads(paths, product, settings, warnings);
  HeadlessMacroLibrary headless(paths, warnings);
  // As the start-up load, but without mending the group index: verify writes nothing.
  headless.library.ReadGroupIndex(false);
  // With no groups in the index there is nothing to load; the built-in macro file is read either
  // way.
  if (headless.library.GroupCount() > 0) {
    headless.library.LoadGroup(headless.state.loadedGroup, true);
    headless.library.BuildMacroNames();
  }
  ReadBuiltInMacroFile(paths.BuiltInMacroFile(), *headless.macros, warnings,
                       paths.LanguageIsEnglish());
  if (!FindMouse(session, product, paths.LanguageIsEnglish(), warnings)) return kExitNoMouse;

  const LibraryGroupMacros groups(headless.library);
  const DownloadContext ctx{settings,
                            product,
                            session.link().ProductVariant(),
                            headless.macros->builtInMacroTable,
                            headless.macros->rapidFireTable,
                            groups};
  // PredictDownload gets the mouse's memory through a TransportMemory over the same transport that
  // the comparison then reads.
  TransportMemory mouse(session.transport());
  const DownloadImage image = PredictDownload(ctx, warnings, kVendorId, kRegularProductId, &mouse);
  RealClock clock;
  SlowProgress shown(clock, progress);
  // std::ref hands over this SlowProgress itself, so the shown_ flag that End checks is the one
  // the calls set; a copy held inside std::function would leave it false.
  const MouseComparison comparison =
      CompareWithMouse(image.ranges, session.transport(), std::ref(shown));
  shown.End();
  // Any download result other than kDone counts as a download that stops at a warning.
  return ReportComparison(comparison, image.result != SettingsDownload::Result::kDone, out, err);
}

}  // namespace devero::cli
