#pragma once

#include <filesystem>

#include "platform/ini/ini_document.h"

namespace devero {

// The product file as read once at start: its readers (product description, language, current
// profile, the profiles) all take their keys from this document.
struct ProductFileRead {
  bool exists = false;  // a missing file is reported by the profile loads
  ini::IniDocument document;
};

ProductFileRead ReadProductFile(const std::filesystem::path& file);

}  // namespace devero
