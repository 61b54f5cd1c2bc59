#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/device_event_handler.h"
#include "app/device_session.h"
#include "app/download_runner.h"
#include "app/power_monitor.h"
#include "device/device_event_flags.h"
#include "device/owner_queue.h"
#include "device/poller_thread.h"
#include "device/reader_thread.h"
#include "device/settings_download.h"
#include "device/transport_memory.h"
#include "macro/macro_library.h"
#include "macro/macro_state.h"
#include "paths/runtime_paths.h"
#include "platform/clock/clock.h"
#include "platform/hotplug/udev_hotplug_monitor.h"
#include "platform/pointer/pointer_backend.h"
#include "platform/user/warning_service.h"
#include "profile/product_description.h"
#include "profile/profile_settings.h"
#include "profile/profile_store.h"

namespace devero {

// The mouse of the window program: its session, the threads that read its reports and poll
// it, the settings download, plugging and unplugging, and waking from sleep. It lives on the
// window's thread; whatever its threads learn reaches the record there, and the window hears of
// it through the signals.
class DeviceController final : public QObject {
  Q_OBJECT
 public:
  // What the downloads and the mouse's own buttons read and change. Everything outlives the
  // controller and belongs to the window's thread.
  struct Model {
    ProfileSettings& settings;
    const ProductDescription& product;
    ProfileStore& store;
    const RuntimePaths& paths;
    MacroLibrary& library;
    const MacroState& macros;
    WarningService& warnings;
  };

  // Nothing, with *error set, when the memory image or the trace file cannot be used.
  static std::unique_ptr<DeviceController> Open(const DeviceOptions& options, const Model& model,
                                                std::ostream& err, std::string* error);
  // Stops the threads if Stop() did not.
  ~DeviceController() override;

  // The reader and the poller start; they only talk to the mouse once it is discovered.
  void StartThreads();
  DiscoveryResult Discover() { return session_->Discover(); }
  // The variant of the product id the mouse answers with (DeviceLink::kVariant...).
  int ProductVariant() { return session_->link().ProductVariant(); }
  bool Connected() { return session_->link().Connected(); }
  void SendCloseReport() { session_->transport().SendCloseReport(); }
  // The simulated mouse when the session runs on one (tests and demonstrations press its
  // buttons), else nothing.
  hid::SimulatedMouse* simulated_mouse() { return session_->simulated_mouse(); }
  // Follows plugging and unplugging (udev); says on `err` when it cannot.
  void StartHotplug();
  // Downloads the record again when the machine wakes from sleep.
  void StartPowerWatch();

  // The settings download off the window's thread with what the record holds now; false when
  // one runs already. `after` runs on the window's thread once it ended, after downloadFinished.
  bool StartDownload(std::function<void(SettingsDownload::Result)> after = {});
  bool DownloadRunning() const { return runner_->Running(); }

  // The program ends: a running download ends first (the window's events go on meanwhile, so
  // that a warning it waits for can be answered), then the threads stop and the simulated memory
  // is kept.
  void Stop();

 public Q_SLOTS:
  // Writes what the record holds now, unless a download runs.
  void Download() { StartDownload(); }

 Q_SIGNALS:
  // Steps of the running download (0 of 1 when it starts), on the window's thread.
  void downloadProgress(int step, int total);
  void downloadFinished(devero::SettingsDownload::Result result);
  // The mouse was unplugged; nothing more is sent to it.
  void mouseRemoved();
  // The mouse came back while not connected and was discovered again.
  void mouseArrived();
  // The mouse's own buttons switched the profile or the DPI stage: the record changed.
  void settingsChangedOnMouse();

 private:
  DeviceController(std::unique_ptr<DeviceSession> session, const DeviceOptions& options,
                   const Model& model, std::ostream& err);
  void OnHotplugReadable();
  void SaveSimulatedMemory();

  Model model_;
  std::ostream& err_;
  const bool simulated_;
  RealClock clock_;
  std::unique_ptr<DeviceSession> session_;
  std::unique_ptr<TransportMemory> memory_;
  PointerBackend pointer_;
  std::unique_ptr<SettingsDownload> download_;
  OwnerQueue owner_;
  std::unique_ptr<DeviceEventHandler> handler_;
  std::unique_ptr<DownloadRunner> runner_;
  DeviceEventFlags flags_;
  std::unique_ptr<ReaderThread> reader_;
  std::unique_ptr<PollerThread> poller_;
  std::unique_ptr<hotplug::UdevHotplugMonitor> hotplug_;
  std::unique_ptr<QSocketNotifier> hotplug_notifier_;
  std::unique_ptr<PowerMonitor> power_;
};

}  // namespace devero
