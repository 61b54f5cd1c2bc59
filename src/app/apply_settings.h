#pragma once

#include <filesystem>
#include <optional>

#include "device/settings_download.h"
#include "macro/macro_file.h"
#include "profile/background_save.h"

namespace devero {

// The save that opens Apply: `macro` (the macro of the selected group-list row into its group's
// file; nothing when no macro row is selected), [Init] CurConfig and the four profiles, on the
// background save's thread.
void StartApplySave(BackgroundSave& background_save, const ProfileSettings& settings,
                    std::optional<PendingMacroWrite> macro,
                    const std::filesystem::path& product_file);

// What the Apply control does: starts the background save (`macro`, [Init] CurConfig and the
// four profiles), then runs the settings download on this thread. Ignored (kBusy) while a
// download runs.
SettingsDownload::Result ApplySettings(BackgroundSave& background_save, SettingsDownload& download,
                                       DownloadContext& ctx, std::optional<PendingMacroWrite> macro,
                                       const std::filesystem::path& product_file);

}  // namespace devero
