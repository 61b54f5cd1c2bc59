#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "cli/english_skin_names.h"
#include "platform/ini/ini_file.h"
#include "profile/product_description.h"
#include "profile/profile_settings.h"
#include "profile/profile_store.h"
#include "support/temp_dir.h"

namespace devero::cli {

// The English names of the skin the build generates.
inline EnglishSkinNames ShippedSkinNames() {
  std::string error;
  const auto names = ReadEnglishSkinNames(DEVERO_SKIN_DIR, &error);
  EXPECT_TRUE(names.has_value()) << error;
  return names.value_or(EnglishSkinNames{});
}

inline std::filesystem::path FactoryProductFile() {
  return testing::SourceDir() / "data" / "config" / "config.ini";
}

// The factory profiles as the program loads them.
inline ProfileSettings FactorySettings() {
  const ini::IniDocument file = ini::Load(FactoryProductFile());
  ProfileSettings settings;
  settings.currentProfile = ReadCurrentProfile(file);
  for (int n = 0; n < kProfileCount; ++n)
    ProfileStore::LoadProfileFrom(file, n, settings);
  return settings;
}

// What a save writes of a record: two records that save alike are alike for the program.
inline std::string SavedForm(ProfileSettings settings) {
  ini::IniDocument doc;
  for (int n = 0; n < kProfileCount; ++n)
    ProfileStore::SaveProfileInto(doc, n, settings);
  return doc.Serialize() + "CurConfig=" + std::to_string(settings.currentProfile);
}

// The factory data and the generated skin's description files under root/skins, so that the
// command line finds everything it reads.
inline void InstallDataWithSkin(const std::filesystem::path& root) {
  testing::InstallFactoryData(root);
  for (const char* language : {"INI_EN", "INI_CN"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(DEVERO_SKIN_DIR) / language)) {
      if (entry.is_regular_file()) {
        std::filesystem::copy_file(entry.path(),
                                   root / "skins" / language / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }
}

}  // namespace devero::cli
