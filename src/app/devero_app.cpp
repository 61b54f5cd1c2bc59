/*
 * Carries out the window program's work once the parts are composed. The constructor ties the
 * subsystems to the shared paths, settings, warnings and clock, and the other methods act on
 * requests from the window, the menus and the tray. start_finished_ and ending_ make FinishStart
 * and EndProgram each act at most once, and EndProgram stops the device threads before the event
 * loop is left. Page changes drive the lighting preview timer, and Apply saves the product file in
 * the background while the settings download to the mouse.
 */
#include "app/devero_app.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

#include "app/apply_settings.h"
#include "device/library_group_macros.h"
#include "platform/ini/ini_file.h"
#include "platform/text/utf.h"
#include "profile/profile_transfer.h"
#include "ui/label_font.h"

namespace devero {
namespace {

constexpr char16_t kRepairStartWarning[] = u"Note: The mouse function will be tested";
constexpr char16_t kRepairDoneWarning[] = u"Check and repair is over ,replug the mouse";

// An empty root means the directory of the running module.
std::filesystem::path ModuleDirectory(const WindowOptions& options) {
  return options.root.empty() ? RuntimePaths::CurrentModuleDirectory() : options.root;
}

}  // namespace

// Members are built in their declaration order in devero_app.h, not in this list's order, so
// options_ and paths_ exist before anything reads them. window_ is still null here and during the
// early start, so the warnings' font falls back to LabelFont(96.0) until BuildWindow runs.
DeveroApp::DeveroApp(WindowOptions options, std::ostream& err)
    : options_(std::move(options)),
      err_(err),
      paths_(ModuleDirectory(options_)),
      images_(paths_.SkinDirectory()),
      warnings_(
          images_, skin_.warning,
          [this] { return window_ ? window_->LabelFont() : ui::LabelFont(96.0); }, err),
      macro_widgets_(paths_.SkinDirectory()),
      button_macros_(
          settings_, product_, background_save_, paths_.ProductFile(),
          [this](ProfileButton b) { return ui::ButtonName(skin_, b.profile, b.button); }),
      library_(*macros_, library_state_, paths_, warnings_, clock_, button_macros_),
      library_presenter_(library_, warnings_, chooser_, macro_widgets_, recording_, button_macros_),
      transfer_(
          store_, background_save_, warnings_, chooser_, clock_,
          ProfilePaths{paths_.ModuleDirectory(), paths_.ProductFile(), paths_.ConfigDirectory()}) {}

// The explicit reset stops the device threads before any other member goes, including the menus
// and macro page declared after it; the relay then drops the macro page set in
// BuildMenusAndMacroPage before that page is destroyed.
DeveroApp::~DeveroApp() {
  // Its threads stop before what they change goes.
  device_.reset();
  // The library outlives the macro page.
  recording_.Set(nullptr);
}

QIcon DeveroApp::ApplicationIcon() const {
  QIcon icon;
  // A size whose file is missing is skipped; with none present the icon is empty.
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::filesystem::path file =
        paths_.SkinDirectory() / "icons" / ("devero_" + std::to_string(size) + ".png");
    if (QFile::exists(QString::fromStdString(file.string())))
      icon.addFile(QString::fromStdString(file.string()), QSize(size, size));
  }
  return icon;
}

bool DeveroApp::LoadSkin() {
  return ui::LoadMainWindowSkin(paths_.SkinDirectory(), paths_.LanguageIsEnglish(), skin_report_,
                                skin_);
}

void DeveroApp::FinishStart() {
  // The after-first-paint callback and the two single-shot timers set in ShowWindow can each call
  // this; start_finished_ lets only the first act, and ending_ keeps a tray from appearing after
  // EndProgram.
  if (start_finished_ || ending_) return;
  start_finished_ = true;
  const QIcon icon = ApplicationIcon();
  window_->setWindowIcon(icon);
  tray_ = std::make_unique<TrayIcon>(
      icon, [this] { ShowAndRestore(); }, [this] { EndProgram(kExitOk); });
  tray_->SetLanguage(paths_.LanguageIsEnglish());
  tray_->Add(QString::fromStdU16String(product_.ProductName(paths_.LanguageIsEnglish())));
  device_->StartPowerWatch();
}

// Reached from ShowWindow for the alternative product variant; the closing warning shows whatever
// the download result.
void DeveroApp::RepairCheck() {
  warnings_.ShowWarning(kRepairStartWarning);
  transfer_.Reset();
  settings_.currentProfile = 0;
  // The product file follows, so that the next start opens the profile the mouse now has.
  store_.RecordCurrentProfile(paths_.ProductFile());
  window_->update();
  device_->StartDownload(
      [this](SettingsDownload::Result) { warnings_.ShowWarning(kRepairDoneWarning); });
}

// ending_ turns every later call into a no-op, whether it comes from the tray, a signal, the close
// control or the removed mouse. The close report goes out while the device still runs, before
// Stop. The preview timer stops so no tick repaints the hidden window, and QCoreApplication::exit
// makes the running exec return code.
void DeveroApp::EndProgram(int code, bool send_close_report) {
  if (ending_) return;
  ending_ = true;
  exit_code_ = code;
  if (tray_) tray_->Remove();
  if (send_close_report && device_) device_->SendCloseReport();
  if (macro_page_) macro_page_->CloseDialogs();
  if (menus_) menus_->CloseAll();
  if (window_) window_->hide();
  lighting_preview_.stop();
  // A running download may wait for a warning on this thread: answer it before joining.
  warnings_.SetClosing(true);
  if (device_) device_->Stop();
  QCoreApplication::exit(code);
}

void DeveroApp::ShowAndRestore() {
  if (!window_) return;
  window_->showNormal();
  window_->raise();
  window_->activateWindow();
}

void DeveroApp::CloseProgram() {
  if (window_) window_->showMinimized();
  EndProgram(kExitOk);
}

void DeveroApp::HideToTray() {
  if (!window_) return;
  // Without a tray a hidden window could not be brought back: minimise instead.
  if (TrayIcon::Available() && tray_ && tray_->Shown()) {
    window_->showMinimized();
    window_->hide();
  } else {
    window_->showMinimized();
  }
}

void DeveroApp::SwitchLanguage(int target) {
  menus_->CloseAll();
  // The selected macro goes into the old language's group file first.
  library_presenter_.SaveMacroOfRow(library_state_.selectedRow);
  paths_.SetLanguage(target);
  // A non-zero target stores "1" for VER_SEL in the Init section; a failed write is only reported
  // on err_ and the switch goes on.
  if (!ini::WriteString(paths_.ProductFile(), u"Init", u"VER_SEL", target != 0 ? u"1" : u"0"))
    err_ << "devero: the language could not be saved in " << paths_.ProductFile() << '\n';
  window_->view().languageIsEnglish = target;
  LoadSkin();
  library_.LoadLibrary();
  // The library was just reloaded in the new language, so an open macro page empties its step list
  // and selects row 0.
  if (window_->page() == ui::kMacroPage) {
    macro_widgets_.EmptyStepList();
    library_presenter_.SelectRow(0);
  }
  if (tray_) tray_->SetLanguage(target);
  macro_page_->SetLanguage(target);
  window_->setWindowTitle(QString::fromStdU16String(product_.ProductName(target)));
  window_->update();
}

void DeveroApp::ShowPage(int page) {
  // The macro page is left before the page changes and entered after it; the lighting preview
  // starts only on entering the lighting page, and any other page stops it.
  const int previous = window_->page();
  if (previous == ui::kMacroPage && page != ui::kMacroPage) macro_page_->Leave();
  window_->SetPage(page);
  if (page == ui::kMacroPage && previous != ui::kMacroPage) macro_page_->Enter();
  if (page == ui::kLightingPage && previous != ui::kLightingPage) {
    UpdateLightingPreview();
  } else if (page != ui::kLightingPage) {
    lighting_preview_.stop();
  }
}

void DeveroApp::UpdateLightingPreview() {
  if (window_->page() != ui::kLightingPage) {
    lighting_preview_.stop();
    return;
  }
  window_->update();
  // ledCycleTime is clamped to 0..5, so the interval runs from 1200 ms at speed 0 down to 200 ms
  // at 5; speed 3 gives 1200 - 600 = 600 ms. This is also the timer's timeout handler, so each
  // tick repaints and picks up a changed speed, and the timer restarts only when idle or when the
  // interval changed.
  const int speed = std::clamp<int>(settings_.ledCycleTime, 0, 5);
  const int interval = 1200 - 200 * speed;
  if (!lighting_preview_.isActive() || lighting_preview_.interval() != interval)
    lighting_preview_.start(interval);
}

// The menus size themselves from their pictures.
void DeveroApp::OpenMenu(ui::MenuKind kind, QPoint screen_position, const QRect& control, int,
                         int) {
  menus_->Open(kind, screen_position, window_.get(), control);
}

void DeveroApp::OpenFunctionMenu(int button_entry, QPoint screen_position, const QRect& control,
                                 int, int) {
  menus_->OpenFunctionMenu(button_entry, screen_position, window_.get(), control);
}

void DeveroApp::CloseMenu() {
  if (menus_) menus_->CloseAll();
}

void DeveroApp::HideMenu() {
  if (menus_) menus_->HideAll();
}

// The product file records the profile now current before the menu flag is cleared and the window
// repaints.
void DeveroApp::OnProfileChosen() {
  store_.RecordCurrentProfile(paths_.ProductFile());
  window_->view().profileMenuOpen = false;
  window_->update();
}

void DeveroApp::OnHeaderMenuChosen(int) {
  OnProfileChosen();
}

void DeveroApp::Apply() {
  // Ignored while a download runs: neither a save nor a second download.
  if (DownloadRunning()) return;
  // Buttons whose macros are no longer in the library are cleared first, with a repaint when any
  // were; the download state is checked again before the save starts.
  if (button_macros_.ClearMissingMacros(LibraryGroupMacros(library_), warnings_) > 0) {
    window_->update();
    if (DownloadRunning()) return;
  }
  StartApplySave(background_save_, settings_,
                 library_presenter_.PrepareMacroSave(library_state_.selectedRow),
                 paths_.ProductFile());
  // The save started just above runs alongside the download; the completion waits for it and warns
  // when it failed, whatever the download result.
  device_->StartDownload([this](SettingsDownload::Result) {
    if (!background_save_.Wait())
      warnings_.ShowWarning(u"The settings could not be saved in " +
                            Utf8ToUtf16(paths_.ProductFile().string()));
  });
}

void DeveroApp::ImportProfiles() {
  // Import and reset repaint only when they return true; export never repaints.
  if (transfer_.Import()) window_->update();
}

void DeveroApp::ExportProfiles() {
  transfer_.Export();
}

void DeveroApp::ResetProfiles() {
  if (transfer_.ResetWhenConfirmed()) window_->update();
}

std::filesystem::path DeveroApp::HelpPage() const {
  return paths_.SkinDirectory() / "help" / "index.html";
}

void DeveroApp::OpenSupportPage() {
  const std::filesystem::path page = HelpPage();
  // A missing file is caught before openUrl is tried, and both cases give the same warning naming
  // the path.
  if (!QFile::exists(QString::fromStdString(page.string())) ||
      !QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())))) {
    warnings_.ShowWarning(u"The help page could not be opened: " + Utf8ToUtf16(page.string()));
  }
}

}  // namespace devero
