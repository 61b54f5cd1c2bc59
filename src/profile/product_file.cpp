/*
 * Checks once whether the product file exists, and loads its INI document alongside for every
 * reader to share.
 */
#include "profile/product_file.h"

#include "platform/fs/file_ops.h"
#include "platform/ini/ini_file.h"

namespace devero {

ProductFileRead ReadProductFile(const std::filesystem::path& file) {
  return ProductFileRead{fs::FileExists(file), ini::Load(file)};
}

}  // namespace devero
