/*
 * Prepares benchmark data on disk and measures processor time. CopyFactoryData lays down a clean
 * copy of the factory data under a root. AssignMacrosToEveryButton then writes three macro group
 * files and updates the group index and product file. It writes the group files first, so the
 * index and the button assignments name files that already exist.
 */
#include "bench_data.h"

#include <time.h>

#include <memory>
#include <string>

#include "macro/macro_file.h"
#include "macro/macro_state.h"
#include "platform/ini/ini_file.h"
#include "platform/text/utf.h"

namespace devero::bench {

namespace stdfs = std::filesystem;

double ProcessCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  // Seconds and nanoseconds merge into milliseconds: 2 s and 500000 ns give 2000.5 ms.
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void CopyFactoryData(const stdfs::path& root) {
  // Removed first because a recursive copy with default options fails on files that already exist.
  stdfs::remove_all(root);
  for (const char* part : {"config", "INI_EN", "INI_CN"}) {
    stdfs::create_directories(root / "skins" / part);
    stdfs::copy(stdfs::path(DEVERO_SOURCE_DIR) / "data" / part, root / "skins" / part,
                stdfs::copy_options::recursive);
  }
}

void AssignMacrosToEveryButton(const RuntimePaths& paths) {
  auto state = std::make_unique<MacroState>();
  for (int g = 0; g < 3; ++g) {
    MacroTable& table = state->macroTable;
    table.macroCount = 10;
    for (int m = 0; m < 10; ++m) {
      MacroRecord& r = table.slots[m];
      // Every slot is reset, since the one MacroState is reused for all three groups.
      r = MacroRecord{};
      SetMacroName(r, u"M" + ToU16(g * 10 + m));
      r.repeatCount = 1;
      r.stepCount = 4;
      for (int s = 0; s < 4; ++s) {
        r.stepAction[s] = s % 2 == 0 ? kActionPress : kActionRelease;
        // Codes run 0x04 to 0x0D, one per slot; the names M0 to M29 keep the three groups apart.
        r.stepCode[s] = static_cast<uint8_t>(0x04 + m);
        r.stepDelay[s] = 20;
      }
    }
    const stdfs::path file = paths.MacroDirectory() / ("Bench" + std::to_string(g) + ".dat");
    WriteMacroFile(file, *state);
  }
  ini::Update(paths.MacroDirectory() / "macroGrp.ini", [](ini::IniDocument& doc) {
    // The count becomes 5, and the three new names go at keys 2, 3 and 4, matching the Bench0 to
    // Bench2 files.
    doc.Set(u"MACRO_GROUP_NUM", u"macGrpNum", u"5");
    for (int g = 0; g < 3; ++g)
      doc.Set(u"MACRO_GROUP_NAME", ToU16(2 + g), u"Bench" + ToU16(g));
    return true;
  });
  ini::Update(paths.ProductFile(), [](ini::IniDocument& doc) {
    for (int p = 0; p < 4; ++p) {
      for (int b = 0; b < 7; ++b) {
        const int n = p * 7 + b;  // 28 distinct macros of groups 3..5 (numbered from 1)
        // High byte is the group, low byte the macro within it: n = 13 gives 256 * 4 + 3 = 1027,
        // and n = 27 gives 256 * 5 + 7 = 1287.
        doc.Set(u"Config" + ToU16(p), u"K" + ToU16(b), ToU16(256 * (3 + n / 10) + n % 10));
      }
    }
    return true;
  });
}

}  // namespace devero::bench
