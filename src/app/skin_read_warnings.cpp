#include "app/skin_read_warnings.h"

namespace devero {
namespace {

constexpr char16_t kNoFileWarning[] = u"No file";
constexpr char16_t kTooManyCommasWarning[] = u"Erro : file";

}  // namespace

bool SkinReadWarnings::OnMissingFile(const std::filesystem::path& file) {
  err_ << "devero: missing skin file " << file << '\n';
  // One warning is enough: the program ends after it, so the rest of the reads are skipped.
  if (!file_missing_) warnings_.ShowWarning(kNoFileWarning);
  file_missing_ = true;
  return false;
}

void SkinReadWarnings::OnTooManyCommas(const std::filesystem::path&) {
  warnings_.ShowWarning(kTooManyCommasWarning);
}

}  // namespace devero
