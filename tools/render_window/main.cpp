// render_window: paints the main window's pages from a skin and a product file into PNG files,
// for looking at the skin without a display. Usage: render_window MODULE_DIR OUT_DIR
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/startup_reads.h"
#include "macro/headless_macro_library.h"
#include "paths/runtime_paths.h"
#include "platform/user/silent_warnings.h"
#include "ui/label_font.h"
#include "ui/main_window_paint.h"
#include "ui/skin_images.h"
#include "ui/skin_tables.h"
#include "ui/warning_dialog.h"

namespace {

using namespace devero;

// Skin read report that prints each missing skin file to standard error and returns false from
// OnMissingFile; surplus-comma reports are dropped without output.
class Quiet : public ui::SkinReadReport {
 public:
  bool OnMissingFile(const std::filesystem::path& f) override {
    std::cerr << "missing " << f << '\n';
    return false;
  }
  void OnTooManyCommas(const std::filesystem::path&) override {}
};

// QImage::save picks the format from the file's extension (.png for every call here); a failed
// write is only logged, so the run goes on and still exits with 0.
void Save(const QImage& image, const std::filesystem::path& file) {
  if (!image.save(QString::fromStdString(file.string())))
    std::cerr << "cannot write " << file << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly two arguments are required (MODULE_DIR and OUT_DIR); any other count prints the usage
  // and exits with 64.
  if (argc != 3) {
    std::cerr << "usage: render_window MODULE_DIR OUT_DIR\n";
    return 64;
  }
  // Must be set before QApplication is constructed, because the platform plugin is chosen then;
  // offscreen lets the tool run with no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::filesystem::path out = argv[2];
  // Creates OUT_DIR and any missing parents; this overload throws
  // std::filesystem::filesystem_error if it cannot.
  std::filesystem::create_directories(out);
  RuntimePaths paths(argv[1]);
  ProductDescription product;
  ProfileSettings settings;
  SilentWarnings warnings;
  // Product, settings and warnings are filled here and then shared by the macro library and every
  // PaintMainWindow call below.
  RunStartupReads(paths, product, settings, warnings);
  HeadlessMacroLibrary macros(paths, warnings);
  macros.library.LoadLibrary();
  ui::SkinImages images(paths.SkinDirectory());
  const QFont font = ui::LabelFont(96);
  // Two passes: English (1), then Chinese (0). The skin is loaded again in each pass because
  // LoadMainWindowSkin takes the language.
  for (int english : {1, 0}) {
    Quiet report;
    ui::MainWindowSkin skin;
    // A failed skin load ends the whole run with status 1; a failure in the English pass means the
    // Chinese pass never runs.
    if (!ui::LoadMainWindowSkin(paths.SkinDirectory(), english, report, skin)) return 1;
    const QImage& mask = images.Get("\\main_mask.jpg");
    // The canvas takes the size of the main mask picture; if that picture is missing or null,
    // 1000x660 is used instead.
    const QSize size = mask.isNull() ? QSize(1000, 660) : mask.size();
    // Each render starts from a fresh black RGB32 canvas and appends the language suffix to the
    // name; for example, page 2 in the Chinese pass becomes page2_cn.png.
    auto render = [&](const ui::MainViewState& view, const std::string& name) {
      QImage image(size, QImage::Format_RGB32);
      image.fill(Qt::black);
      QPainter p(&image);
      ui::PaintMainWindow(p, images, {skin, settings, product, macros.state, view, font});
      // The painter is ended before saving so that all drawing has reached the image.
      p.end();
      Save(image, out / (name + (english ? "_en" : "_cn") + ".png"));
    };
    // Pages 0 to 3, each with a default view state apart from the page number and language.
    for (uint8_t page = 0; page < 4; ++page) {
      ui::MainViewState view;
      view.page = page;
      view.languageIsEnglish = english;
      render(view, std::string("page") + std::to_string(page));
    }
    // An extra frame showing the apply state: applyProgress is 420 while the label reads 42 %, and
    // hoverMain is set to 22.
    ui::MainViewState busy;
    busy.languageIsEnglish = english;
    busy.applyProgress = 420;
    busy.applyLabel = english ? u"Applying 42 %" : u"\u6B63\u5728\u5E94\u7528 42 %";
    busy.hoverMain = 22;
    render(busy, "applying");
    // Forms 1 and 2 are cast to WarningDialog::Form and written as warning1 and warning2, with the
    // same language suffix as the pages.
    for (int form : {1, 2}) {
      ui::WarningDialog dialog(
          images, skin.warning,
          english
              ? QStringLiteral("The mouse was found but /dev/hidraw3 cannot be opened: permission "
                               "denied. Install the udev rule and plug the mouse in again.")
              : QStringLiteral("It is a macro group.\n Are you sure to delete it?"),
          static_cast<ui::WarningDialog::Form>(form), QPoint(), font, nullptr);
      // The canvas is sized to the dialog itself, not to the main window mask.
      QImage image(dialog.size(), QImage::Format_RGB32);
      image.fill(Qt::black);
      QPainter p(&image);
      dialog.Render(p);
      p.end();
      Save(image, out / ("warning" + std::to_string(form) + (english ? "_en" : "_cn") + ".png"));
    }
  }
  return 0;
}
