#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "profile/product_description.h"
#include "ui/skin_tables.h"

namespace devero::cli {

// The texts the settings document names things by, whatever the interface language: the
// function name table and the buttons' names on the main page of the English skin.
struct EnglishSkinNames {
  std::array<std::u16string, ui::kFunctionNameCount> functions{};
  std::array<std::u16string, kMaxButtons> buttons{};
};

// Nothing, with *error set, when the English main skin file is missing.
std::optional<EnglishSkinNames> ReadEnglishSkinNames(const std::filesystem::path& skin_directory,
                                                     std::string* error);

}  // namespace devero::cli
