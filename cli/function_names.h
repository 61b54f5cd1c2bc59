#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "macro/macro_library.h"
#include "ui/skin_tables.h"

namespace devero::cli {

// What a button gets: its function code and the companion value the menus store with it.
struct FunctionChoice {
  int32_t code = 0;
  int32_t companion = 0;
};

// The names of the settings document for button functions: the menus' texts in English,
// "Media: ", "Shortcut: " or "Profile: " before a submenu's text that is not unique on its
// own, "Macro: <group>/<macro>" for a macro of the library, and the plain number for a code
// that no name gives back.
class FunctionNames {
 public:
  // `english` is the English function name table (entry 0 "Off"); `library` the macro
  // library of the language in force, with its macro names built.
  FunctionNames(const std::array<std::u16string, ui::kFunctionNameCount>& english,
                const MacroLibraryState& library);

  // A string, or the code as a number.
  nlohmann::ordered_json NameOf(int32_t code) const;
  // The function a document value names, or a text saying what is allowed.
  std::variant<FunctionChoice, std::string> Parse(const nlohmann::ordered_json& value) const;

  // Every function name of the menus, in their order (for messages and completion).
  std::vector<std::string> MenuNames() const;

 private:
  struct Row {
    std::string text;
    std::string menu;  // empty on the first level
    FunctionChoice choice;
  };
  struct Macro {
    std::string name;  // "<group>/<macro>"
    int32_t code = 0;
  };

  std::variant<FunctionChoice, std::string> ParseName(const std::string& name) const;
  std::variant<FunctionChoice, std::string> ParseNumber(const nlohmann::ordered_json& value) const;
  std::string UnknownName(const std::string& name) const;

  std::vector<Row> rows_;
  std::vector<Macro> macros_;
};

}  // namespace devero::cli
