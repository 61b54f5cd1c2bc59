#pragma once

#include <filesystem>
#include <ostream>

#include "platform/user/warning_service.h"
#include "ui/skin_tables.h"

namespace devero {

// What the window program tells the user about the skin files it reads: the first missing
// file (the program ends after it, so one warning is enough) and values with too many commas.
class SkinReadWarnings final : public ui::SkinReadReport {
 public:
  SkinReadWarnings(WarningService& warnings, std::ostream& err) : warnings_(warnings), err_(err) {}

  bool OnMissingFile(const std::filesystem::path& file) override;
  void OnTooManyCommas(const std::filesystem::path& file) override;

 private:
  WarningService& warnings_;
  std::ostream& err_;
  bool file_missing_ = false;
};

}  // namespace devero
