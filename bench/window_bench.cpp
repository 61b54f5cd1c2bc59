// The skinned window's costs with the generated skin and the factory data at 100 % scale: the
// window shape from a 1000 x 700 mask, one full paint of each page, and what the user waits for
// the first time: the first switch to each page, the first opening of each menu and dialog. The
// first times are measured on fresh objects, so that nothing is decoded or laid out before.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "app/startup_reads.h"
#include "macro/headless_macro_library.h"
#include "paths/runtime_paths.h"
#include "platform/user/silent_warnings.h"
#include "ui/function_menus.h"
#include "ui/key_capture_dialog.h"
#include "ui/label_font.h"
#include "ui/main_window_paint.h"
#include "ui/mask_region.h"
#include "ui/page_pictures.h"
#include "ui/rapid_fire_dialog.h"
#include "ui/warning_dialog.h"

namespace devero {
namespace {

// A rounded window with a few holes, as a skin's mask looks.
QImage RoundedMask(int w, int h) {
  QImage mask(w, h, QImage::Format_RGB32);
  mask.fill(Qt::white);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRect(0, 0, w, h), 14, 14);
  p.setBrush(Qt::white);
  std::mt19937 random(3);
  for (int i = 0; i < 40; ++i)
    p.drawEllipse(QPoint(static_cast<int>(random() % w), static_cast<int>(random() % h)), 6, 6);
  return mask;
}

void BM_RegionFromMask(benchmark::State& state) {
  const QImage mask = RoundedMask(1000, 700);
  for (auto _ : state)
    benchmark::DoNotOptimize(ui::RegionFromMask(mask));
}
BENCHMARK(BM_RegionFromMask)->Unit(benchmark::kMillisecond);

class SkinReport : public ui::SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path&) override { return false; }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

class NoMenuHost : public ui::MenuHost {
 public:
  void OnProfileChosen() override {}
  void OnHeaderMenuChosen(int) override {}
  void OnMacroMenuAction(ui::MenuKind, int) override {}
  void OnMoreOptionsChosen(int) override {}
  void OnLightingStepModeChosen(int) override {}
  void OnLightingStepValueChosen(int) override {}
  void OnRapidFireItemChanged(int) override {}
  void RepaintMainWindow() override {}
  void SetCloseMenuFlag() override {}
};

// What the window reads at start: product file, macro library, skin tables.
struct Loaded {
  Loaded() : paths(DEVERO_BUILD_BIN_DIR), macros(paths, warnings) {
    RunStartupReads(paths, product, settings, warnings);
    macros.library.LoadLibrary();
    SkinReport report;
    ok = ui::LoadMainWindowSkin(paths.SkinDirectory(), 1, report, skin);
  }

  ui::MenuContext Context(ui::SkinImages& images) {
    return ui::MenuContext{images,
                           skin,
                           settings,
                           product,
                           macros.library,
                           *macros.macros,
                           [] { return 1; },
                           [] { return ui::LabelFont(96); },
                           host};
  }

  RuntimePaths paths;
  ProductDescription product;
  ProfileSettings settings;
  SilentWarnings warnings;
  HeadlessMacroLibrary macros;
  ui::MainWindowSkin skin;
  NoMenuHost host;
  bool ok = false;
};

Loaded& Data() {
  static Loaded loaded;
  return loaded;
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// p50 and p95 of the iterations as counters; the time of the run is the measured part only.
void Percentiles(benchmark::State& state, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void PaintPage(ui::SkinImages& images, QImage& canvas, const ui::MainViewState& view) {
  Loaded& d = Data();
  const QFont font = ui::LabelFont(96);
  QPainter p(&canvas);
  ui::PaintMainWindow(p, images, {d.skin, d.settings, d.product, d.macros.state, view, font});
}

void BM_PaintPage(benchmark::State& state) {
  Loaded& d = Data();
  if (!d.ok) {
    state.SkipWithError("no skin: build the devero_skin target first");
    return;
  }
  ui::SkinImages images(d.paths.SkinDirectory());
  ui::MainViewState view;
  view.page = static_cast<uint8_t>(state.range(0));
  view.languageIsEnglish = 1;
  view.hoverMain = 22;
  QImage canvas(1000, 660, QImage::Format_RGB32);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = Clock::now();
    PaintPage(images, canvas, view);
    ms.push_back(MsSince(start));
  }
  Percentiles(state, ms);
}
BENCHMARK(BM_PaintPage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The window painted its main page at start; then the user switches to the page. The pointer
// reaches the tab before it clicks: the window starts decoding the page's pictures then, and a
// click comes on_tab_ms later (0: a click at the very moment the pointer arrives).
void BM_FirstPageSwitch(benchmark::State& state) {
  Loaded& d = Data();
  if (!d.ok) {
    state.SkipWithError("no skin: build the devero_skin target first");
    return;
  }
  const int page = static_cast<int>(state.range(0));
  const auto on_tab = std::chrono::milliseconds(state.range(1));
  ui::MainViewState view;
  view.languageIsEnglish = 1;
  QImage canvas(1000, 660, QImage::Format_RGB32);
  std::vector<double> ms;
  double held_mb = 0;
  for (auto _ : state) {
    ui::SkinImages images(d.paths.SkinDirectory());
    ui::PrefetchPage(images, ui::kMainPage, false);
    view.page = ui::kMainPage;
    PaintPage(images, canvas, view);
    ui::PrefetchPage(images, page, true);
    std::this_thread::sleep_for(on_tab);
    // What the window's switch does: the page's pictures not yet asked for, then the paint.
    const auto start = Clock::now();
    ui::PrefetchPage(images, page, true);
    view.page = static_cast<uint8_t>(page);
    PaintPage(images, canvas, view);
    const double took = MsSince(start);
    ms.push_back(took);
    state.SetIterationTime(took / 1000.0);
    held_mb = static_cast<double>(images.HeldBytes()) / (1 << 20);
  }
  Percentiles(state, ms);
  // What both pages' pictures hold then (normal pictures whole, looks as their differing tiles).
  state.counters["held_MB"] = held_mb;
}
BENCHMARK(BM_FirstPageSwitch)
    ->ArgNames({"page", "on_tab_ms"})
    ->ArgsProduct({{1, 2, 3}, {0, 100}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

// Opening a menu of the kind and its first paint.
void BM_FirstMenuOpen(benchmark::State& state) {
  Loaded& d = Data();
  std::vector<double> ms;
  for (auto _ : state) {
    ui::SkinImages images(d.paths.SkinDirectory());
    ui::FunctionMenus menus(d.Context(images));
    const auto start = Clock::now();
    ui::SkinnedMenu* menu =
        menus.Open(static_cast<ui::MenuKind>(state.range(0)), QPoint(100, 100), nullptr);
    if (menu != nullptr && menu->isVisible()) menu->repaint();
    const double took = MsSince(start);
    ms.push_back(took);
    state.SetIterationTime(took / 1000.0);
    menus.CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  Percentiles(state, ms);
}
BENCHMARK(BM_FirstMenuOpen)
    ->ArgNames({"kind"})
    ->Arg(static_cast<int>(ui::MenuKind::kProfile))
    ->Arg(static_cast<int>(ui::MenuKind::kFunction))
    ->Arg(static_cast<int>(ui::MenuKind::kLightingMode))
    ->Arg(static_cast<int>(ui::MenuKind::kLightingStepMode))
    ->Arg(static_cast<int>(ui::MenuKind::kLightingStepColor))
    ->Arg(static_cast<int>(ui::MenuKind::kRapidFireItem))
    ->Arg(static_cast<int>(ui::MenuKind::kGroupPopup))
    ->Arg(static_cast<int>(ui::MenuKind::kMacroPopup))
    ->Arg(static_cast<int>(ui::MenuKind::kInsert))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

enum Dialog { kWarning, kQuestion, kRapidFire, kKeyCapture };

// Making the dialog, showing it and its first paint.
void BM_FirstDialogOpen(benchmark::State& state) {
  Loaded& d = Data();
  const auto which = static_cast<Dialog>(state.range(0));
  std::vector<double> ms;
  for (auto _ : state) {
    ui::SkinImages images(d.paths.SkinDirectory());
    const auto start = Clock::now();
    std::unique_ptr<QDialog> dialog;
    switch (which) {
      case kWarning:
      case kQuestion:
        dialog = std::make_unique<ui::WarningDialog>(
            images, d.skin.warning, QStringLiteral("Please plug-in USB Mouse:  Devero"),
            which == kWarning ? ui::WarningDialog::kPlain : ui::WarningDialog::kQuestion,
            QPoint(100, 100), ui::LabelFont(96), nullptr);
        break;
      case kRapidFire:
        dialog = std::make_unique<ui::RapidFireDialog>(d.Context(images), nullptr);
        break;
      case kKeyCapture:
        dialog = std::make_unique<ui::KeyCaptureDialog>(images, 1, QStringLiteral("Devero"), u"A",
                                                        ui::LabelFont(96), nullptr);
        break;
    }
    dialog->show();
    dialog->repaint();
    const double took = MsSince(start);
    ms.push_back(took);
    state.SetIterationTime(took / 1000.0);
    dialog->hide();
  }
  Percentiles(state, ms);
}
BENCHMARK(BM_FirstDialogOpen)
    ->ArgNames({"warning_question_rapidfire_keycapture"})
    ->DenseRange(kWarning, kKeyCapture)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
}  // namespace devero

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The offscreen platform says at every dialog that it shapes no window and grabs no keyboard.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtWarningMsg || !text.startsWith(QStringLiteral("This plugin does not support")))
      std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
