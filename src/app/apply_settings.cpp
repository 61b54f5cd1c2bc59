/*
 * Starts Apply's save on the background thread, then runs the settings download on this thread
 * from the same ctx.settings.
 */
#include "app/apply_settings.h"

#include <optional>
#include <utility>

namespace devero {

void StartApplySave(BackgroundSave& background_save, const ProfileSettings& settings,
                    std::optional<PendingMacroWrite> macro,
                    const std::filesystem::path& product_file) {
  std::function<bool()> save_macro;
  // The lambda owns the moved write; with no macro, save_macro stays empty.
  if (macro) save_macro = [write = std::move(*macro)] { return write.Write(); };
  background_save.Start(settings, product_file, std::move(save_macro));
}

SettingsDownload::Result ApplySettings(BackgroundSave& background_save, SettingsDownload& download,
                                       DownloadContext& ctx, std::optional<PendingMacroWrite> macro,
                                       const std::filesystem::path& product_file) {
  // A busy download returns before the save starts, so a refused Apply writes nothing.
  if (download.busy()) return SettingsDownload::Result::kBusy;
  StartApplySave(background_save, ctx.settings, std::move(macro), product_file);
  return download.Run(ctx);
}

}  // namespace devero
