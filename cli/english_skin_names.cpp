/*
 * Loads the English names that settings documents use whatever the interface language: the
 * function name table from FUN_STRING and the button labels from the BUTTONPOS table of the
 * English main skin file. Entry 0 of the functions comes from NoFunctionName, not from the file.
 */
#include "cli/english_skin_names.h"

#include <span>

namespace devero::cli {
namespace {

constexpr int kEnglish = 1;
// Main table entry of button 0's name; button k uses entry 35 + k.
constexpr int kFirstButtonName = 35;

// Answers false for a missing file and ignores extra commas; the caller reports the missing file
// itself.
class MissingFile final : public ui::SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override { return false; }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

}  // namespace

std::optional<EnglishSkinNames> ReadEnglishSkinNames(const std::filesystem::path& skin_directory,
                                                     std::string* error) {
  const std::filesystem::path path = ui::SkinFilePath(skin_directory, "skin_main", kEnglish);
  MissingFile report;
  ui::SkinFile file(path, report, false);
  EnglishSkinNames names;
  names.functions[0] = std::u16string(ui::NoFunctionName(kEnglish));
  std::array<ui::SkinEntry, ui::kMainEntries> main{};
  // Entry 0 is already filled, so the file's names go into entries from 1 on.
  if (!file.ReadNames(u"FUN_STRING", 1, std::span(names.functions).subspan(1)) ||
      !file.ReadTable(u"BUTTONPOS", main)) {
    *error = "the English skin file " + path.string() + " is missing";
    return std::nullopt;
  }
  // Button b's label is main entry 35 + b, so button 2 uses entry 37.
  for (int b = 0; b < kMaxButtons; ++b)
    names.buttons[static_cast<size_t>(b)] = main[static_cast<size_t>(kFirstButtonName + b)].label;
  return names;
}

}  // namespace devero::cli
