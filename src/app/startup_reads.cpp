/*
 * Fills the paths, product description and profile settings from one read of the product file. The
 * first overload reads the file and hands the result to the second, which does every read from
 * that single document.
 */
#include "app/startup_reads.h"

#include "profile/profile_store.h"

namespace devero {

void RunStartupReads(RuntimePaths& paths, ProductDescription& product, ProfileSettings& settings,
                     WarningService& warnings) {
  RunStartupReads(ReadProductFile(paths.ProductFile()), paths, product, settings, warnings);
}

void RunStartupReads(const ProductFileRead& file, RuntimePaths& paths, ProductDescription& product,
                     ProfileSettings& settings, WarningService& warnings) {
  product = ReadProductDescription(file.document);
  settings.currentProfile = ReadCurrentProfile(file.document);
  paths.SetLanguage(ReadLanguage(file.document));
  ProfileStore store(settings, warnings);
  // Each profile from 0 to kProfileCount - 1 is loaded from the same file read.
  for (int n = 0; n < kProfileCount; ++n)
    store.LoadProfile(file, n);
  file.document.Get(u"Init", u"ConfigNum", u"", 5);  // read at start-up; nothing depends on it
}

}  // namespace devero
