// A whole settings download to the simulated mouse with the real clock: wall time against the
// delays the protocol requires (counted by a dry run on a virtual clock), and the process CPU
// time, which the sleeps do not use.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>

#include "app/startup_reads.h"
#include "bench_data.h"
#include "device/discovery.h"
#include "device/library_group_macros.h"
#include "device/settings_download.h"
#include "device/transport_memory.h"
#include "device/usb_ids.h"
#include "macro/headless_macro_library.h"
#include "macro/macro_file.h"
#include "platform/clock/virtual_clock.h"
#include "platform/hid/simulated_hid_bus.h"
#include "platform/hid/simulated_mouse.h"
#include "platform/ini/ini_file.h"
#include "platform/pointer/no_pointer_settings.h"
#include "platform/text/utf.h"
#include "platform/user/silent_warnings.h"

namespace devero {
namespace {

namespace stdfs = std::filesystem;

using bench::AssignMacrosToEveryButton;
using bench::CopyFactoryData;
using bench::ProcessCpuMs;

// Builds the settings once, then runs the same download first on a virtual clock to total the
// protocol's sleeps, then on the real clock for each iteration. The counters compare the mean wall
// time with that total.
void Download(benchmark::State& state, bool macros) {
  // A fixed directory, wiped and refilled by CopyFactoryData on every call.
  const stdfs::path root = stdfs::temp_directory_path() / "devero-bench-download";
  CopyFactoryData(root);
  RuntimePaths paths(root);
  paths.SetLanguage(1);
  // Done before the start-up reads, so they pick up the new groups and the button assignments.
  if (macros) AssignMacrosToEveryButton(paths);
  SilentWarnings warnings;
  ProductDescription product;
  ProfileSettings settings;
  RunStartupReads(paths, product, settings, warnings);
  if (!macros) {
    for (auto& profile : settings.buttonFunction) {
      for (int32_t& code : profile) {
        if (code >= 33) code = 1;  // the factory profiles play two built-in macros
      }
    }
  }
  HeadlessMacroLibrary headless(paths, warnings);
  headless.library.LoadLibrary();
  ReadBuiltInMacroFile(paths.BuiltInMacroFile(), *headless.macros, warnings, 1);

  hid::SimulatedMouse mouse{{kVendorId, kRegularProductId, 8, 8, {}}};
  hid::SimulatedHidBus bus;
  bus.AddMachineWithMouse(mouse);
  DeviceLink link;
  FindDevice(bus, link);
  NoPointerSettings pointer;

  // Each call builds a fresh transport, memory and download over the same link. No state carries
  // from one run into the next beyond what the simulated mouse already holds.
  auto run = [&](Clock& clock) {
    DeviceTransport transport(link, clock);
    TransportMemory memory(transport);
    SettingsDownload download(memory, warnings, pointer, kVendorId, kRegularProductId);
    const LibraryGroupMacros groups(headless.library);
    DownloadContext ctx{
        settings, product, 1, headless.macros->builtInMacroTable, headless.macros->rapidFireTable,
        groups};
    if (download.Run(ctx) != SettingsDownload::Result::kDone) state.SkipWithError("stopped");
    return download.macro_end();
  };
  VirtualClock dry;
  // The dry run's recorded sleeps, summed, are the delays the protocol requires; its macro_end
  // stands for every run.
  const uint16_t macro_end = run(dry);
  const std::vector<int> sleeps = dry.Sleeps();
  const double required_ms = std::accumulate(sleeps.begin(), sleeps.end(), 0.0);

  RealClock clock;
  double wall_ms = 0;
  double cpu_ms = 0;
  // Only run() is timed. CPU time is taken around the same span, so sleeps add to wall_ms but not
  // to cpu_ms.
  for (auto _ : state) {
    const double cpu_start = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    run(clock);
    wall_ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpu_ms += ProcessCpuMs() - cpu_start;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["required_ms"] = required_ms;
  // Mean wall time per run over the required delays: 2460 ms over 3 runs against 800 ms required
  // gives 820 / 800 = 1.025.
  state.counters["ratio"] = wall_ms / n / required_ms;
  state.counters["cpu_ms"] = cpu_ms / n;
  // Subtracting 1024 counts the macro bytes from address 1024 up to the end the download reached.
  state.counters["macro_bytes"] = macro_end - 1024;
}

void BM_DownloadWithoutMacros(benchmark::State& state) {
  Download(state, false);
}
void BM_DownloadWithAMacroOnEveryButton(benchmark::State& state) {
  Download(state, true);
}

// Real time is reported because most of a run is spent in the protocol's sleeps, which CPU time
// leaves out.
BENCHMARK(BM_DownloadWithoutMacros)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DownloadWithAMacroOnEveryButton)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace devero

BENCHMARK_MAIN();
