// devero-cli verify's read-back from the simulated mouse with the real clock: wall time against
// the delays the protocol requires for the bytes a download writes (counted by a dry run on a
// virtual clock), the bytes read and the process CPU time, which the sleeps do not use.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>

#include "app/startup_reads.h"
#include "bench_data.h"
#include "cli/verify_command.h"
#include "device/discovery.h"
#include "device/download_image.h"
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

// Builds the settings and downloads them once to the simulated mouse, then predicts the image that
// download wrote. It times the read-back that compares the mouse with that image: once on a
// virtual clock to total the required delays, then on the real clock for each iteration.
void Verify(benchmark::State& state, bool macros) {
  const stdfs::path root = stdfs::temp_directory_path() / "devero-bench-verify";
  CopyFactoryData(root);
  RuntimePaths paths(root);
  paths.SetLanguage(1);
  // Added before the start-up reads so they see the new groups and assignments. Unlike Download,
  // button codes from 33 up are left as read here.
  if (macros) AssignMacrosToEveryButton(paths);
  SilentWarnings warnings;
  ProductDescription product;
  ProfileSettings settings;
  RunStartupReads(paths, product, settings, warnings);
  HeadlessMacroLibrary headless(paths, warnings);
  headless.library.LoadLibrary();
  ReadBuiltInMacroFile(paths.BuiltInMacroFile(), *headless.macros, warnings, 1);
  const LibraryGroupMacros groups(headless.library);
  // One context feeds both the download and PredictDownload, so the predicted ranges describe what
  // the mouse was given.
  DownloadContext ctx{
      settings, product, 1, headless.macros->builtInMacroTable, headless.macros->rapidFireTable,
      groups};

  hid::SimulatedMouse mouse{{kVendorId, kRegularProductId, 8, 8, {}}};
  hid::SimulatedHidBus bus;
  bus.AddMachineWithMouse(mouse);
  DeviceLink link;
  FindDevice(bus, link);
  NoPointerSettings pointer;
  VirtualClock quick;
  {
    DeviceTransport transport(link, quick);
    TransportMemory memory(transport);
    SettingsDownload download(memory, warnings, pointer, kVendorId, kRegularProductId);
    // Done once: every later read-back compares against what this run wrote.
    if (download.Run(ctx) != SettingsDownload::Result::kDone) state.SkipWithError("stopped");
  }
  // The ranges the download writes, computed from the same context and ids without a transport.
  const DownloadImage image = PredictDownload(ctx, warnings, kVendorId, kRegularProductId);

  // Each call opens a fresh transport. A read-back that gets no answer, or finds any difference,
  // skips the benchmark rather than timing a wrong comparison.
  auto run = [&](Clock& clock) {
    DeviceTransport transport(link, clock);
    const cli::MouseComparison c = cli::CompareWithMouse(image.ranges, transport, nullptr);
    if (!c.answered || !c.differences.empty()) state.SkipWithError("the mouse differs");
    return c.bytes_read;
  };
  VirtualClock dry;
  // The dry run's bytes_read stands for every run, since all of them read the same ranges.
  const int bytes = run(dry);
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
  state.counters["bytes_read"] = bytes;
  state.counters["required_ms"] = required_ms;
  // Mean wall time per read-back over the required delays: 1500 ms over 3 runs against 450 ms
  // required gives 500 / 450 = 1.11.
  state.counters["ratio"] = wall_ms / n / required_ms;
  state.counters["cpu_ms"] = cpu_ms / n;
}

void BM_VerifyFactorySettings(benchmark::State& state) {
  Verify(state, false);
}
void BM_VerifyWithAMacroOnEveryButton(benchmark::State& state) {
  Verify(state, true);
}

// Factory settings here, against a macro on every button below: the largest macro area a download
// writes.
BENCHMARK(BM_VerifyFactorySettings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_VerifyWithAMacroOnEveryButton)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace devero

BENCHMARK_MAIN();
