// Skin description files on any bytes: the value splitter on every line, a skin file's tables read
// from disk against the same values read from the bytes in memory, and now and then the whole
// main window skin with the bytes as one of its files. Whatever a file holds, labels keep the value
// buffer's limit and a damaged file is reported once.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "platform/fs/file_ops.h"
#include "platform/ini/ini_document.h"
#include "ui/skin_fields.h"
#include "ui/skin_tables.h"

namespace {

using namespace devero;
using namespace devero::ui;

void Fail(int line) {
  std::fprintf(stderr, "skin_file_fuzz: the check on line %d failed\n", line);
  std::abort();
}
#define CHECK(ok)              \
  do {                         \
    if (!(ok)) Fail(__LINE__); \
  } while (false)

class CountingReport : public SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override {
    ++missing;
    return false;
  }
  void OnTooManyCommas(const std::filesystem::path&) override { ++commas; }
  int missing = 0;
  int commas = 0;
};

void CheckSplit(std::u16string_view value) {
  const SkinFields fields = SplitSkinValue(value);
  // Fields 0 to 5 end at a comma; each is a piece of the value.
  for (int i = 0; i < kSkinFieldCount; ++i) {
    const std::u16string& f = fields[static_cast<size_t>(i)];
    if (i < 6) CHECK(f.find(u',') == std::u16string::npos);
    CHECK(value.find(f) != std::u16string_view::npos);
  }
  const int commas = CountCommas(value);
  if (commas == 0) {
    CHECK(fields[0] == value);
    for (int i = 1; i < kSkinFieldCount; ++i)
      CHECK(fields[static_cast<size_t>(i)].empty());
  }
  if (commas == 6) {
    std::u16string joined = fields[0];
    for (int i = 1; i < kSkinFieldCount; ++i)
      joined += u"," + fields[static_cast<size_t>(i)];
    CHECK(joined == value);
  }
}

// Every value the program reads from this file, read through SkinFile from disk and through
// ReadSkinValue from the bytes in memory, gives the same entries.
void CheckFile(const std::filesystem::path& file, std::string_view bytes, bool check_commas) {
  const ini::IniDocument doc = ini::IniDocument::Parse(bytes);
  CountingReport report;
  SkinFile skin(file, report, check_commas);
  CHECK(skin.exists());

  std::array<SkinEntry, kAdvancedEntries> entries{};
  CHECK(skin.ReadTable(u"BUTTONPOS", entries));
  bool too_many = false;
  for (size_t k = 0; k < entries.size(); ++k) {
    const std::u16string value = ReadSkinValue(doc, u"BUTTONPOS", static_cast<int>(k));
    CHECK(value.size() < kSkinValueBuffer);
    too_many = too_many || CountCommas(value) > 6;
    const SkinEntry expected = EntryFromFields(SplitSkinValue(value));
    CHECK(entries[k].x == expected.x && entries[k].y == expected.y &&
          entries[k].width == expected.width && entries[k].height == expected.height &&
          entries[k].label == expected.label);
    CHECK(entries[k].label.size() < kSkinValueBuffer);
    entries[k].Right();
    entries[k].Bottom();
  }
  std::array<std::u16string, kFunctionNameCount - 1> names;
  CHECK(skin.ReadNames(u"FUN_STRING", 1, names));
  for (size_t i = 0; i < names.size(); ++i) {
    const std::u16string value = ReadSkinValue(doc, u"FUN_STRING", static_cast<int>(i) + 1);
    too_many = too_many || CountCommas(value) > 6;
    CHECK(names[i] == SplitSkinValue(value)[0]);
  }
  static constexpr int kKeys[] = {2, 1, 0, 3};
  std::array<SkinRect, 4> rects{};
  CHECK(skin.ReadRects(u"EDIT", kKeys, rects));
  for (size_t i = 0; i < rects.size(); ++i) {
    const std::u16string value = ReadSkinValue(doc, u"EDIT", kKeys[i]);
    too_many = too_many || CountCommas(value) > 6;
    const SkinRect expected = RectFromFields(SplitSkinValue(value));
    CHECK(rects[i].left == expected.left && rects[i].top == expected.top &&
          rects[i].right == expected.right && rects[i].bottom == expected.bottom);
  }
  CHECK(report.missing == 0);
  // One warning per file, and only for a value with too many commas.
  CHECK(report.commas == (check_commas && too_many ? 1 : 0));
}

// The main window's skin with one of its files holding the input: read to the end, every label
// within the buffer, at most the one damaged file reported.
void CheckWholeSkin(const std::filesystem::path& dir) {
  CountingReport report;
  static MainWindowSkin skin;
  CHECK(LoadMainWindowSkin(dir, 1, report, skin));
  CHECK(report.missing == 0);
  CHECK(report.commas <= 1);
  for (const SkinEntry& e : skin.main)
    CHECK(e.label.size() < kSkinValueBuffer);
  for (const std::u16string& name : skin.functionNames)
    CHECK(name.size() < kSkinValueBuffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Each line as the splitter would see it, a byte a character.
  size_t start = 0;
  while (start <= bytes.size()) {
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    CheckSplit(std::u16string(line.begin(), line.end()));
    start = end + 1;
  }

  static const std::filesystem::path dir = fuzz::ScratchDir() / "skins";
  static const bool made = [] {
    std::error_code ec;
    std::filesystem::create_directories(dir / "INI_EN", ec);
    // The main window's other files exist but hold nothing.
    for (const char* name : {"skin_main_en.ini", "skin_color_en.ini", "skin_advance_en.ini",
                             "skin_mac_en.ini", "LBWarning_en.ini"}) {
      if (!fs::WriteFileAtomically(dir / "INI_EN" / name, "")) return false;
    }
    return true;
  }();
  CHECK(made);
  // The bytes as one of them, chosen by the input's length.
  static constexpr const char* kFiles[] = {"skin_main_en.ini", "skin_mac_en.ini",
                                           "LBWarning_en.ini"};
  const std::filesystem::path file = dir / "INI_EN" / kFiles[size % 3];
  CHECK(fs::WriteFileAtomically(file, bytes));
  CheckFile(file, bytes, (size & 4) != 0);

  // The whole skin costs five file reads: one input in four.
  if (size % 4 == 0) CheckWholeSkin(dir);
  // The next input finds the file empty again.
  CHECK(fs::WriteFileAtomically(file, ""));
  return 0;
}
