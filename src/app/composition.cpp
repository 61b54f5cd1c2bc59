// The window program's composition: its objects built in the order they depend on each other,
// then connected, then the files read and the mouse found.
#include <QTimer>

#include "app/devero_app.h"
#include "app/report_timing.h"
#include "app/startup_reads.h"
#include "device/discovery.h"
#include "macro/macro_file.h"

namespace devero {

bool DeveroApp::Initialise() {
  if (!OpenDevice()) return false;
  BuildWindow();
  BuildMenusAndMacroPage();
  ConnectDevice();
  ConnectRequests(window_->clicks());
  device_->StartThreads();
  if (!ReadFiles()) return false;
  if (!FindMouse()) return false;
  ShowWindow();
  return true;
}

bool DeveroApp::OpenDevice() {
  // A trace or memory file that cannot be used ends the start before anything shows.
  DeviceOptions device_options;
  device_options.simulate = options_.simulate;
  device_options.simulate_file = options_.simulate_file;
  device_options.simulate_alternative_id = options_.simulate_alternative_id;
  device_options.trace_file = options_.trace_file;
  std::string error;
  device_ = DeviceController::Open(
      device_options,
      DeviceController::Model{settings_, product_, store_, paths_, library_, *macros_, warnings_},
      err_, &error);
  if (!device_) {
    err_ << "devero: " << error << '\n';
    exit_code_ = kExitCannotOpen;
    return false;
  }
  return true;
}

void DeveroApp::BuildWindow() {
  window_ = std::make_unique<MainWindow>(skin_, images_, settings_, product_, library_state_, *this,
                                         *this);
  // The shape and the pictures of the first paint are worked out on worker threads while the
  // start goes on; the shape is needed first.
  window_->StartShaping(CurrentUserCacheDirectory());
  if (!options_.start_minimised) MainWindow::PrefetchStartPictures(images_);
  chooser_.SetParent(window_.get());
  colors_.SetParent(window_.get());
}

void DeveroApp::BuildMenusAndMacroPage() {
  menu_context_ = std::make_unique<ui::MenuContext>(
      ui::MenuContext{images_, skin_, settings_, product_, library_, *macros_,
                      [this] { return paths_.LanguageIsEnglish(); },
                      [this] { return window_->LabelFont(); }, *this});
  menus_ = std::make_unique<ui::FunctionMenus>(*menu_context_);
  // A choice below the first level closed the menus: the next paint of the main page closes
  // the first level too.
  window_->SetBeforePaint([this] { menus_->CloseAll(); });
  macro_page_ = std::make_unique<MacroPageController>(MacroPageDeps{
      macro_widgets_, *macros_, library_presenter_, paths_, warnings_, clock_, skin_, images_,
      *menus_, *menu_context_, *window_, [this] { window_->InvalidatePage(); },
      [this] { return window_->LabelFont(); },
      [this] {
        return QString::fromStdU16String(product_.ProductName(paths_.LanguageIsEnglish()));
      }});
  recording_.Set(macro_page_.get());
}

void DeveroApp::ConnectDevice() {
  connect(device_.get(), &DeviceController::downloadProgress, window_.get(),
          &MainWindow::ShowDownloadProgress);
  connect(device_.get(), &DeviceController::downloadFinished, window_.get(),
          &MainWindow::ShowDownloadResult);
  connect(device_.get(), &DeviceController::settingsChangedOnMouse, window_.get(),
          [this] { window_->update(); });
  connect(device_.get(), &DeviceController::mouseRemoved, this,
          [this] { EndProgram(kExitOk, false); });
}

void DeveroApp::ConnectRequests(MainWindowClicks& clicks) {
  MainWindow* window = window_.get();
  connect(&clicks, &MainWindowClicks::minimiseRequested, window, &QWidget::showMinimized);
  connect(&clicks, &MainWindowClicks::windowMoveRequested, window, &MainWindow::StartMove);
  connect(&clicks, &MainWindowClicks::closeRequested, this, &DeveroApp::CloseProgram);
  connect(&clicks, &MainWindowClicks::hideToTrayRequested, this, &DeveroApp::HideToTray);
  connect(&clicks, &MainWindowClicks::applyRequested, this, &DeveroApp::Apply);
  connect(&clicks, &MainWindowClicks::languageRequested, this, &DeveroApp::SwitchLanguage);
  connect(&clicks, &MainWindowClicks::importRequested, this, &DeveroApp::ImportProfiles);
  connect(&clicks, &MainWindowClicks::exportRequested, this, &DeveroApp::ExportProfiles);
  connect(&clicks, &MainWindowClicks::resetRequested, this, &DeveroApp::ResetProfiles);
  connect(&clicks, &MainWindowClicks::supportPageRequested, this, &DeveroApp::OpenSupportPage);
  connect(&clicks, &MainWindowClicks::pageRequested, this, &DeveroApp::ShowPage);
  connect(&clicks, &MainWindowClicks::listEditsEnding, this, [this] { macro_page_->EndEdits(); });
  connect(&clicks, &MainWindowClicks::macroEntryPressed, this,
          [this](int entry) { macro_page_->ButtonDown(entry); });
  lighting_preview_.setSingleShot(false);
  connect(&lighting_preview_, &QTimer::timeout, this, [this] { UpdateLightingPreview(); });
}

bool DeveroApp::ReadFiles() {
  warnings_.SetPlacement(ui::WarningPlacement::kScreenCentre);
  RunStartupReads(paths_, product_, settings_, warnings_);
  window_->view().languageIsEnglish = paths_.LanguageIsEnglish();
  window_->setWindowTitle(
      QString::fromStdU16String(product_.ProductName(paths_.LanguageIsEnglish())));
  if (!LoadSkin()) {
    if (device_->Connected()) device_->SendCloseReport();
    exit_code_ = kExitSkinMissing;
    return false;
  }
  window_->ShapeFromMask();
  library_.LoadLibrary();
  ReadBuiltInMacroFile(paths_.BuiltInMacroFile(), *macros_, warnings_, paths_.LanguageIsEnglish());
  // The key-capture dialog's language and title come from the product file just read.
  macro_page_->SetLanguage(paths_.LanguageIsEnglish());
  return true;
}

bool DeveroApp::FindMouse() {
  const DiscoveryResult found = device_->Discover();
  if (!found.connected) {
    const std::u16string access = DeviceAccessWarning(found);
    warnings_.ShowWarning(!access.empty()
                              ? access
                              : kNoMouseWarning + product_.ProductName(paths_.LanguageIsEnglish()));
    device_->SendCloseReport();
    exit_code_ = kExitNoMouse;
    return false;
  }
  device_->StartHotplug();
  return true;
}

void DeveroApp::ShowWindow() {
  if (qEnvironmentVariableIsSet("DEVERO_REPORT_TIMING")) {
    // A heartbeat of the window's thread, for the responsiveness benchmark.
    auto* heartbeat = new QTimer(this);
    connect(heartbeat, &QTimer::timeout, this, [] { ReportTiming("tick"); });
    heartbeat->start(5);
  }
  signals_ = std::make_unique<UnixSignals>([this] { EndProgram(kExitOk); });

  // Where the window opens is the window manager's choice (the corner without one).
  window_->SetAfterFirstPaint([this] { FinishStart(); });
  if (options_.start_minimised) {
    window_->showMinimized();
    // No paint comes before the user restores the window, so the tray icon comes now.
    QTimer::singleShot(0, this, [this] { FinishStart(); });
  } else {
    window_->show();
    // In case no paint ever comes (a window manager that keeps it unmapped).
    QTimer::singleShot(kFinishStartAtLatestMs, this, [this] { FinishStart(); });
  }
  warnings_.SetMainWindow(window_.get());
  if (device_->ProductVariant() == DeviceLink::kVariantAlternative) RepairCheck();
  warnings_.SetPlacement(ui::WarningPlacement::kRelativeToWindow);
}

}  // namespace devero
