/*
 * Translates button function codes to the settings document's names and back. The constructor
 * builds rows: entry 0 at first level, then each function list's rows tagged with their submenu
 * word and companion, followed by the library's macros as "<group>/<macro>". ParseName tries, in
 * order, a "Macro: " name, a "<menu>: <text>" name, a first-level text, then a text found in
 * exactly one code's rows. NameOf offers candidate names and keeps the first that ParseName maps
 * back to the same code, so every name it returns parses back; otherwise it returns the number.
 */
#include "cli/function_names.h"

#include <algorithm>

#include "cli/json_text.h"
#include "device/function_codes.h"
#include "device/function_menu.h"
#include "platform/text/utf.h"

namespace devero::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kMacroPrefix = "Macro: ";
constexpr std::string_view kMenuSeparator = ": ";
// Codes up to the last rapid-fire code are accepted as numbers directly; anything higher must be a
// macro's code.
constexpr int32_t kLastPlainCode = kLastRapidFireCode;

// 0 when the code has no menu row.
int32_t CompanionOfCode(int32_t code) {
  const auto row = RowOfFunctionCode(code);
  return row ? CompanionOfList(row->list) : 0;
}

}  // namespace

FunctionNames::FunctionNames(const std::array<std::u16string, ui::kFunctionNameCount>& english,
                             const MacroLibraryState& library) {
  // Entry 0 stands at first level with code 0 and companion 0.
  rows_.push_back({Utf16ToUtf8(english[0]), "", {0, 0}});
  for (FunctionList list : kFunctionLists) {
    const std::string menu = Utf16ToUtf8(SubmenuWord(list));
    for (int row = 1; row <= FunctionListRows(list); ++row) {
      const int32_t code = FunctionCodeOfRow(list, row);
      // A row's fixed text, when present, overrides the name table entry for its code.
      const std::u16string_view fixed = FixedRowText(list, row);
      const std::u16string& name = english[static_cast<size_t>(code)];
      rows_.push_back(
          {Utf16ToUtf8(fixed.empty() ? name : fixed), menu, {code, CompanionOfList(list)}});
    }
  }
  // The clamps keep the loops inside the library arrays even when the counts in its state are out
  // of range.
  const int groups = std::clamp(library.groupCount, 0, kMaxGroups);
  for (int g = 0; g < groups; ++g) {
    const auto gi = static_cast<size_t>(g);
    const int count = std::clamp(library.groupMacroCounts[gi], 0, kMaxMacrosPerGroup);
    for (int m = 0; m < count; ++m) {
      macros_.push_back({Utf16ToUtf8(library.groupNames[gi]) + "/" +
                             Utf16ToUtf8(library.macroNames[gi][static_cast<size_t>(m)]),
                         GroupMacroCode(g, m)});
    }
  }
}

// Candidates come in this order: the plain text, the menu-qualified text, then the macro name. For
// example, a text shared by rows of two codes fails to parse on its own, so the "<menu>: <text>"
// form is returned.
Json FunctionNames::NameOf(int32_t code) const {
  std::vector<std::string> candidates;
  for (const Row& r : rows_) {
    if (r.choice.code != code) continue;
    candidates.push_back(r.text);
    if (!r.menu.empty()) candidates.push_back(r.menu + std::string(kMenuSeparator) + r.text);
  }
  for (const Macro& m : macros_) {
    if (m.code == code) candidates.push_back(std::string(kMacroPrefix) + m.name);
  }
  for (const std::string& name : candidates) {
    const auto parsed = ParseName(name);
    if (const auto* choice = std::get_if<FunctionChoice>(&parsed); choice && choice->code == code)
      return name;
  }
  // Stored as a JSON number.
  return code;
}

std::variant<FunctionChoice, std::string> FunctionNames::Parse(const Json& value) const {
  if (value.is_string()) return ParseName(value.get<std::string>());
  // Floats, booleans and other types fall through to the message below.
  if (value.is_number_integer()) return ParseNumber(value);
  return std::string("expects the name of a function (a string) or its number");
}

// A negative value is flagged first so that get<uint64_t> is never applied to it. Numbers up to
// kLastPlainCode are accepted without checking for a row; larger ones must equal a macro's code,
// which then gets companion 0.
std::variant<FunctionChoice, std::string> FunctionNames::ParseNumber(const Json& value) const {
  const bool negative =
      value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() < 0;
  const uint64_t n = negative ? 0 : value.get<uint64_t>();
  if (!negative && n <= static_cast<uint64_t>(kLastPlainCode)) {
    const auto code = static_cast<int32_t>(n);
    return FunctionChoice{code, CompanionOfCode(code)};
  }
  for (const Macro& m : macros_) {
    if (!negative && static_cast<uint64_t>(m.code) == n) return FunctionChoice{m.code, 0};
  }
  return "a function number is 0 to " + std::to_string(kLastPlainCode) +
         " or the number of a macro of the library, not " + JsonText(value);
}

std::variant<FunctionChoice, std::string> FunctionNames::ParseName(const std::string& name) const {
  if (name.starts_with(kMacroPrefix)) {
    const std::string macro = name.substr(kMacroPrefix.size());
    std::vector<int32_t> codes;
    for (const Macro& m : macros_) {
      if (m.name == macro) codes.push_back(m.code);
    }
    // Macro names can repeat across groups. One match is taken, no match lists the library's
    // macros, and several matches list their codes.
    if (codes.size() == 1) return FunctionChoice{codes[0], 0};
    if (codes.empty()) {
      if (macros_.empty())
        return "the macro library holds no macro, so there is no " + Quoted(name);
      std::string text = "the macro library holds no " + Quoted(name) + "; its macros are ";
      for (size_t i = 0; i < macros_.size(); ++i)
        text += (i == 0 ? "" : ", ") + Quoted(std::string(kMacroPrefix) + macros_[i].name);
      return text;
    }
    std::string text = Quoted(name) + " names more than one macro; write its number:";
    for (int32_t code : codes)
      text += " " + std::to_string(code);
    return text;
  }
  // "<menu>: <text>" names the row of that submenu.
  for (const Row& r : rows_) {
    if (!r.menu.empty() && name == r.menu + std::string(kMenuSeparator) + r.text) return r.choice;
  }
  // A plain text: the first level first, then a text that only one submenu row has.
  for (const Row& r : rows_) {
    if (r.menu.empty() && r.text == name) return r.choice;
  }
  // Rows are kept once per distinct code, so one code reached through two menus is not treated as
  // ambiguous.
  std::vector<const Row*> found;
  for (const Row& r : rows_) {
    if (r.text == name && std::none_of(found.begin(), found.end(), [&](const Row* f) {
          return f->choice.code == r.choice.code;
        })) {
      found.push_back(&r);
    }
  }
  if (found.size() == 1) return found[0]->choice;
  if (found.empty()) return UnknownName(name);
  std::string text = Quoted(name) + " is a row of more than one menu; write";
  for (size_t i = 0; i < found.size(); ++i) {
    text += (i == 0 ? " " : " or ") +
            Quoted(found[i]->menu + std::string(kMenuSeparator) + found[i]->text);
  }
  return text;
}

std::string FunctionNames::UnknownName(const std::string& name) const {
  std::string text = "no function is named " + Quoted(name) + "; the functions are ";
  bool first = true;
  for (const std::string& n : MenuNames()) {
    text += (first ? "" : ", ") + Quoted(n);
    first = false;
  }
  text += ", \"Macro: <group>/<macro>\" for a macro of the library, or a number 0 to " +
          std::to_string(kLastPlainCode);
  return text;
}

// Only names that round-trip are listed; a row whose code yields a number is skipped.
std::vector<std::string> FunctionNames::MenuNames() const {
  std::vector<std::string> names;
  for (const Row& r : rows_) {
    const Json name = NameOf(r.choice.code);
    if (name.is_string()) names.push_back(name.get<std::string>());
  }
  return names;
}

}  // namespace devero::cli
