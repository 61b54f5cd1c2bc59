/*
 * Builds and runs the mouse side of the window program. Open makes the DeviceSession, then the
 * constructor builds memory over the session's transport, the pointer backend, the settings
 * download, the event handler and the download runner in that order, since each later part takes
 * references to earlier ones. Work done on other threads comes back to this object's thread
 * through queued invocations: the runner's callbacks and the owner queue's wakeup are both posted
 * there. StartThreads runs the reader and the poller over one shared context. Stop and the
 * destructor take things down runner first, then the owner queue, then the threads.
 */
#include "app/device_controller.h"

#include <QCoreApplication>

#include "app/report_timing.h"
#include "device/device_notification.h"
#include "device/group_macro_snapshot.h"
#include "device/usb_ids.h"

namespace devero {

std::unique_ptr<DeviceController> DeviceController::Open(const DeviceOptions& options,
                                                         const Model& model, std::ostream& err,
                                                         std::string* error) {
  // On failure DeviceSession::Open has set *error, and no controller is built.
  std::unique_ptr<DeviceSession> session = DeviceSession::Open(options, error);
  if (!session) return nullptr;
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<DeviceController>(
      new DeviceController(std::move(session), options, model, err));
}

DeviceController::DeviceController(std::unique_ptr<DeviceSession> session,
                                   const DeviceOptions& options, const Model& model,
                                   std::ostream& err)
    : model_(model), err_(err), simulated_(options.simulate), session_(std::move(session)) {
  // download_ below holds *memory_ and *pointer_.settings, so both must exist before it.
  memory_ = std::make_unique<TransportMemory>(session_->transport());
  pointer_ = MakePointerBackend(PointerSession::FromEnvironment(HomeDirectory()));
  // A pointer problem is only reported on err_; construction goes on.
  if (!pointer_.problem.empty()) err_ << "devero: " << pointer_.problem << '\n';
  download_ = std::make_unique<SettingsDownload>(*memory_, model_.warnings, *pointer_.settings,
                                                 kVendorId, kRegularProductId);
  // The handler's repaint callback emits settingsChangedOnMouse on whatever thread calls it.
  handler_ = std::make_unique<DeviceEventHandler>(model_.settings, model_.product, model_.store,
                                                  model_.paths, *download_, model_.library, owner_,
                                                  [this] { Q_EMIT settingsChangedOnMouse(); });
  // Every call the runner hands over is queued onto this object's thread, so the progress and done
  // callbacks run on the window's thread.
  runner_ = std::make_unique<DownloadRunner>(*download_, [this](std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
  });
  handler_->SetDownloadRunning([this] { return DownloadRunning(); });
  // When work is pending, RunPending is posted onto this thread, so whatever the reader and poller
  // queue on owner_ runs here.
  owner_.SetWakeup([this] {
    QMetaObject::invokeMethod(
        this, [this] { owner_.RunPending(); }, Qt::QueuedConnection);
  });
}

// Order: the runner goes first so no download callback lands later; owner_.Close lets go of
// threads waiting on it before they are joined; the notifier goes before the monitor whose
// descriptor it watches.
DeviceController::~DeviceController() {
  runner_.reset();
  owner_.Close();
  poller_.reset();
  reader_.reset();
  hotplug_notifier_.reset();
  hotplug_.reset();
  session_->transport().SetObserver(nullptr);
}

void DeviceController::StartThreads() {
  // The flags are cleared before either thread sees them.
  flags_.Clear();
  // One context, holding references, is shared by both threads.
  const DeviceEventContext context{
      session_->link(), session_->transport(), flags_, owner_, *handler_, clock_};
  reader_ = std::make_unique<ReaderThread>(context);
  poller_ = std::make_unique<PollerThread>(context);
  reader_->Start();
  poller_->Start();
}

bool DeviceController::StartDownload(std::function<void(SettingsDownload::Result)> after) {
  // One download at a time: a second request returns false and emits nothing.
  if (DownloadRunning()) return false;
  auto job = std::make_unique<DownloadRunner::Job>();
  job->settings = model_.settings;
  job->product = model_.product;
  job->product_variant = session_->link().ProductVariant();
  job->built_ins = model_.macros.builtInMacroTable;
  job->rapid_fire = model_.macros.rapidFireTable;
  job->groups =
      std::make_unique<GroupMacroSnapshot>(model_.library, model_.paths.LanguageIsEnglish());
  // A copy of the record as it was at the start, handed later to CarryDownloadChanges with the
  // download's leftover settings and the live record.
  auto before = std::make_shared<ProfileSettings>(model_.settings);
  Q_EMIT downloadProgress(0, 1);
  ReportTiming("download start");
  DownloadRunner::Callbacks callbacks;
  callbacks.progress = [this](int step, int total) { Q_EMIT downloadProgress(step, total); };
  // Runs on the window's thread: the record is updated and the simulated memory saved before
  // downloadFinished, and `after` runs last.
  callbacks.done = [this, before, after = std::move(after)](SettingsDownload::Result result,
                                                            const ProfileSettings& left) {
    ReportTiming("download done");
    CarryDownloadChanges(*before, left, model_.settings);
    SaveSimulatedMemory();
    Q_EMIT downloadFinished(result);
    if (after) after(result);
  };
  return runner_->Start(std::move(job), std::move(callbacks));
}

void DeviceController::SaveSimulatedMemory() {
  // An empty string means the save went through; any other is only reported.
  const std::string error = session_->SaveSimulatedMemory();
  if (!error.empty()) err_ << "devero: " << error << '\n';
}

void DeviceController::StartHotplug() {
  std::string error;
  // Without a monitor nothing follows plugging; no notifier is made.
  hotplug_ = hotplug::UdevHotplugMonitor::Create(&error);
  if (!hotplug_) {
    err_ << "devero: plugging and unplugging are not followed: " << error << '\n';
    return;
  }
  hotplug_notifier_ = std::make_unique<QSocketNotifier>(hotplug_->Fd(), QSocketNotifier::Read);
  connect(hotplug_notifier_.get(), &QSocketNotifier::activated, this,
          [this] { OnHotplugReadable(); });
}

void DeviceController::OnHotplugReadable() {
  // A removal stops the loop at once, so later events of the same batch are not handled.
  for (const hotplug::HotplugEvent& event : hotplug_->ReadEvents()) {
    const DeviceNotificationResult r =
        HandleDeviceNotification(event, session_->bus(), session_->link());
    if (r.outcome == DeviceNotificationOutcome::kRemoved) {
      err_ << "devero: the mouse was unplugged\n";
      Q_EMIT mouseRemoved();
      return;
    }
    // mouseArrived needs both a rediscovery and a connected result.
    if (r.outcome == DeviceNotificationOutcome::kRediscovered && r.discovery &&
        r.discovery->connected)
      Q_EMIT mouseArrived();
  }
}

void DeviceController::StartPowerWatch() {
  // Made once; later calls do nothing. A wake whose download finds one running is dropped by
  // StartDownload.
  if (!power_) power_ = std::make_unique<PowerMonitor>([this] { StartDownload(); });
}

void DeviceController::Stop() {
  // Events keep flowing, at most 20 ms per pass, while the download runs.
  while (DownloadRunning())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  runner_->Wait();
  // Threads waiting for the window's thread are let go before they are joined.
  owner_.Close();
  poller_.reset();
  reader_.reset();
  // The memory image is kept only for a simulated session.
  if (simulated_) SaveSimulatedMemory();
}

}  // namespace devero
