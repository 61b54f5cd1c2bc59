#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <ostream>

#include "app/button_macros.h"
#include "app/command_line.h"
#include "app/device_controller.h"
#include "app/macro_page_controller.h"
#include "app/main_window.h"
#include "app/skin_read_warnings.h"
#include "app/tray_icon.h"
#include "app/unix_signals.h"
#include "app/window_context.h"
#include "device/settings_download.h"
#include "macro/macro_library.h"
#include "macro/macro_state.h"
#include "paths/runtime_paths.h"
#include "platform/clock/clock.h"
#include "profile/background_save.h"
#include "profile/product_description.h"
#include "profile/profile_settings.h"
#include "profile/profile_store.h"
#include "profile/profile_transfer.h"
#include "ui/function_menus.h"
#include "ui/gui_warnings.h"
#include "ui/menu_host.h"
#include "ui/qt_color_chooser.h"
#include "ui/qt_file_chooser.h"
#include "ui/skin_images.h"
#include "ui/skin_tables.h"

namespace devero {

// Exit statuses of the window program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitSkinMissing = 1;
inline constexpr int kExitNoMouse = 2;
inline constexpr int kExitCannotOpen = 66;
inline constexpr int kExitCannotCreate = 73;

// What waits for the first paint happens at the latest this long after the window shows.
inline constexpr int kFinishStartAtLatestMs = 1000;

// The window program: owns every subsystem's state for the run, builds and connects them in
// their order (composition.cpp), carries out what the user asks for in the window, and ends
// the program.
class DeveroApp final : public QObject,
                        public WindowContext,
                        public MacroPageState,
                        public ui::MenuHost {
 public:
  DeveroApp(WindowOptions options, std::ostream& err);
  ~DeveroApp() override;

  // Start-up; returns false with exitCode() set when the program must end without a window.
  bool Initialise();
  int exitCode() const { return exit_code_; }

  // The ways the program ends: the close report is sent unless the mouse went away.
  void EndProgram(int code, bool send_close_report = true);
  void ShowAndRestore();

  bool DownloadRunning() const { return device_ && device_->DownloadRunning(); }

  // WindowContext.
  ProfileSettings& Settings() override { return settings_; }
  const ProductDescription& Product() const override { return product_; }
  const ui::MainWindowSkin& Skin() const override { return skin_; }
  ui::MainViewState& View() override { return window_->view(); }
  WarningService& Warnings() override { return warnings_; }
  bool Recording() const override { return recording_.IsRecording(); }
  QPoint WindowTopLeft() const override { return window_->pos(); }
  void InvalidatePage() override { window_->InvalidatePage(); }
  void InvalidateAll() override { window_->update(); }
  void RepaintNow() override { window_->RepaintPageNow(); }
  void OpenMenu(ui::MenuKind kind, QPoint screen_position, const QRect& control, int width,
                int height) override;
  void OpenFunctionMenu(int button_entry, QPoint screen_position, const QRect& control, int width,
                        int height) override;
  bool MenuOpen() const override { return menus_ && menus_->IsOpen(); }
  void CloseMenu() override;
  void HideMenu() override;
  std::optional<uint32_t> ChooseColour() override { return colors_.ChooseColor(); }

  // What the user asked for in the window.
  void ShowPage(int page);
  void CloseProgram();
  void HideToTray();
  void Apply();
  void SwitchLanguage(int language_is_english);
  void ImportProfiles();
  void ExportProfiles();
  void ResetProfiles();
  void OpenSupportPage();

  // MacroPageState.
  std::optional<int> SelectedMacroRepeatMode() const override {
    return macro_page_ ? macro_page_->SelectedMacroRepeatMode() : std::nullopt;
  }
  bool GroupLocked() const override { return macros_->groupLocked != 0; }

  // MenuHost.
  void OnProfileChosen() override;
  void OnHeaderMenuChosen(int row) override;
  void OnMacroMenuAction(ui::MenuKind kind, int item) override {
    macro_page_->MenuAction(kind, item);
  }
  void OnMoreOptionsChosen(int row) override { macro_page_->MoreOptions(row); }
  void OnLightingStepModeChosen(int row) override { macro_page_->LightingModeChoice(row); }
  void OnLightingStepValueChosen(int row) override { macro_page_->LightingColourChoice(row); }
  void OnRapidFireItemChanged(int) override {}
  void RepaintMainWindow() override { window_->update(); }
  void SetCloseMenuFlag() override { window_->SetCloseMenuFlag(); }

  // The file the support control opens.
  std::filesystem::path HelpPage() const;

 private:
  // The steps of the start, in their order (composition.cpp); a false one ends it.
  bool OpenDevice();
  void BuildWindow();
  void BuildMenusAndMacroPage();
  void ConnectDevice();
  // What the user asks for in the window reaches the program.
  void ConnectRequests(MainWindowClicks& clicks);
  bool ReadFiles();
  bool FindMouse();
  void ShowWindow();

  bool LoadSkin();
  // What the first paint does not need, after it: the window and tray icons, the sleep notice.
  void FinishStart();
  void RepairCheck();
  void UpdateLightingPreview();
  QIcon ApplicationIcon() const;

  WindowOptions options_;
  std::ostream& err_;
  RuntimePaths paths_;
  ProductDescription product_;
  ProfileSettings settings_;
  std::unique_ptr<MacroState> macros_ = std::make_unique<MacroState>();
  MacroLibraryState library_state_;
  ui::MainWindowSkin skin_;
  ui::SkinImages images_;
  std::unique_ptr<MainWindow> window_;
  ui::GuiWarnings warnings_;
  SkinReadWarnings skin_report_{warnings_, err_};
  ProfileStore store_{settings_, warnings_};
  ui::QtFileChooser chooser_;
  ui::QtColorChooser colors_;
  RealClock clock_;
  ui::MacroPageWidgets macro_widgets_;
  RecordingRelay recording_;
  BackgroundSave background_save_;
  ButtonMacros button_macros_;
  MacroLibrary library_;
  MacroLibraryPresenter library_presenter_;
  ProfileTransfer transfer_;

  // After what its threads change (the record, the store, the library), so that it ends first.
  std::unique_ptr<DeviceController> device_;

  std::unique_ptr<ui::MenuContext> menu_context_;
  std::unique_ptr<ui::FunctionMenus> menus_;
  std::unique_ptr<MacroPageController> macro_page_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<UnixSignals> signals_;
  QTimer lighting_preview_;

  bool start_finished_ = false;
  bool ending_ = false;
  int exit_code_ = kExitOk;
};

}  // namespace devero
