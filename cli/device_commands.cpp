/*
 * Runs the command-line operations that need the mouse: finding it, downloading the saved
 * settings, reading raw memory, plus the number parser used for the read arguments. RunApply reads
 * the product file, macro library and built-in macros, saves the profiles in the background, then
 * downloads through a SettingsDownload that writes via TransportMemory over the session's
 * transport. RunRead loads only the product description and language before reading bytes. Both
 * call FindMouse first and return kExitNoMouse when it fails, and both report through the same
 * WarningService.
 */
#include "cli/device_commands.h"

#include <cstdio>
#include <vector>

#include "app/apply_settings.h"
#include "app/startup_reads.h"
#include "cli/pointer_command.h"
#include "device/library_group_macros.h"
#include "device/settings_download.h"
#include "device/transport_memory.h"
#include "device/usb_ids.h"
#include "macro/headless_macro_library.h"
#include "macro/macro_file.h"
#include "platform/ini/ini_file.h"
#include "platform/text/utf.h"
#include "profile/background_save.h"

namespace devero::cli {
namespace {

// An empty error string means success. Otherwise the message goes to `err` and false makes
// RunApply end with kExitStoppedWithWarning.
bool SaveSimulatedMemory(DeviceSession& session, std::ostream& err) {
  const std::string error = session.SaveSimulatedMemory();
  if (error.empty()) return true;
  err << "devero-cli: " << error << '\n';
  return false;
}

}  // namespace

bool FindMouse(DeviceSession& session, const ProductDescription& product, int language,
               WarningService& warnings) {
  // Non-empty open_failures means something was found but could not be opened, so the access
  // warning is shown instead of the no-mouse warning.
  const DiscoveryResult found = session.Discover();
  if (found.connected) return true;
  if (!found.open_failures.empty()) {
    warnings.ShowWarning(DeviceAccessWarning(found));
  } else {
    warnings.ShowWarning(kNoMouseWarning + product.ProductName(language));
  }
  return false;
}

// Only plain digits are accepted, with no sign, spaces or suffix. A "0x" or "0X" prefix needs at
// least one digit after it: "0x" alone stays decimal and fails on 'x'. Example: "0x1F" gives 1*16
// + 15 = 31.
std::optional<uint32_t> ParseNumber(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Eight digits at most means no overflow: 0xFFFFFFFF is the largest hex value and 99999999 the
  // largest decimal one, and both fit in uint32_t.
  if (text.empty() || text.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  return value;
}

int RunApply(RuntimePaths& paths, CliWarnings& warnings, DeviceSession& session, std::ostream& err,
             std::ostream* progress) {
  ProductDescription product;
  ProfileSettings settings;
  RunStartupReads(paths, product, settings, warnings);
  HeadlessMacroLibrary headless(paths, warnings);
  headless.library.LoadLibrary();
  ReadBuiltInMacroFile(paths.BuiltInMacroFile(), *headless.macros, warnings,
                       paths.LanguageIsEnglish());

  BackgroundSave background_save;
  // Waits for the background save and reports a failure. Both the no-mouse path and the download
  // path call it, so the product file is always written before exit.
  auto saved = [&] {
    if (background_save.Wait()) return true;
    err << "devero-cli: the profiles could not be saved into " << paths.ProductFile() << '\n';
    return false;
  };
  if (!FindMouse(session, product, paths.LanguageIsEnglish(), warnings)) {
    // The profiles are saved all the same: Apply saves them whether or not the mouse listens.
    background_save.Start(settings, paths.ProductFile());
    saved();
    return kExitNoMouse;
  }

  // The download writes the mouse's memory through this wrapper around the session's transport.
  TransportMemory memory(session.transport());
  PointerBackend pointer = SessionPointerBackend(err);
  SettingsDownload download(memory, warnings, *pointer.settings, kVendorId, kRegularProductId);
  if (progress != nullptr) {
    // "\r" keeps redrawing one line. The newline is written only when the last step is reached.
    download.progress = [progress](int step, int total) {
      *progress << "\rdownloading: step " << step << " of " << total << std::flush;
      if (step == total) *progress << '\n';
    };
  }
  const LibraryGroupMacros groups(headless.library);
  DownloadContext ctx{settings,
                      product,
                      session.link().ProductVariant(),
                      headless.macros->builtInMacroTable,
                      headless.macros->rapidFireTable,
                      groups};
  // No group-list row is selected on the command line, so no macro is saved with the profiles.
  const SettingsDownload::Result result =
      ApplySettings(background_save, download, ctx, std::nullopt, paths.ProductFile());
  // A download that stopped early never wrote the closing newline, so one is added here.
  if (progress != nullptr && result != SettingsDownload::Result::kDone) *progress << '\n';
  // All three results are collected before deciding. A failed download still waits for the profile
  // save and still saves simulated memory.
  const bool profiles_saved = saved();
  const bool memory_saved = SaveSimulatedMemory(session, err);
  const bool done = result == SettingsDownload::Result::kDone;
  // Returns 0 only when the download finished, the profiles were saved and the simulated memory
  // was saved.
  return done && profiles_saved && memory_saved ? 0 : kExitStoppedWithWarning;
}

// `length` is expected to be 1 to 256 and `address + length` to stay within 64 KiB; main checks
// both before calling.
int RunRead(RuntimePaths& paths, CliWarnings& warnings, DeviceSession& session, uint16_t address,
            int length, std::ostream& out, std::ostream& err) {
  const ini::IniDocument file = ini::Load(paths.ProductFile());
  const ProductDescription product = ReadProductDescription(file);
  paths.SetLanguage(ReadLanguage(file));
  if (!FindMouse(session, product, paths.LanguageIsEnglish(), warnings)) return kExitNoMouse;
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  // The bytes are printed even when the mouse did not answer every read. The exit code then
  // signals that they may be wrong.
  const bool answered = session.transport().ReadDeviceBytes(address, bytes);
  for (size_t i = 0; i < bytes.size(); ++i) {
    char hex[4];
    // Two hex digits and the terminator fit in the four-byte buffer.
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    out << (i == 0 ? "" : " ") << hex;
  }
  out << '\n';
  if (!answered) {
    err << "devero-cli: the mouse did not answer every read; the bytes may be wrong\n";
    return kExitStoppedWithWarning;
  }
  return 0;
}

}  // namespace devero::cli
