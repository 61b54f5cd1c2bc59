// devero: the Devero window.
#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/devero_app.h"
#include "app/single_instance.h"
#include "paths/runtime_paths.h"

int main(int argc, char** argv) {
  using namespace devero;
  // Pictures are large and come and go (pages, dialogs): with a fixed threshold glibc keeps
  // serving them from their own mappings, which go back to the system when freed, instead of
  // raising the threshold and keeping freed ones in the heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  const std::vector<std::string> args(argv, argv + argc);
  const ParsedCommandLine parsed = ParseWindowCommandLine(args, std::getenv("DEVERO_SIMULATE"));
  if (!parsed.options) {
    (parsed.exit_code == 0 ? std::cout : std::cerr) << parsed.output;
    return parsed.exit_code;
  }
  std::cerr << parsed.notice;
  // Loading the font configuration is most of what the first text costs: it runs while Qt
  // connects to the display, and is done by the time the labels need it.
  std::jthread font_configuration([] { FcInit(); });
  // The skinned window places its menus and grabs the keyboard: X11 (XWayland on a Wayland
  // desktop) unless the user chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication qt(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  font_configuration.join();

  WindowOptions options = *parsed.options;
  std::error_code ec;
  if (!options.root.empty() && !std::filesystem::is_directory(options.root, ec)) {
    std::cerr << "devero: the root directory " << options.root
              << " does not exist or cannot be read\n";
    return kExitCannotOpen;
  }
  DeveroApp* running = nullptr;
  SingleInstance instance;
  if (!instance.Claim([&running] {
        if (running != nullptr) running->ShowAndRestore();
      })) {
    return kExitOk;
  }
  const DataDirectory data = PrepareDataDirectory(options.root.string());
  if (!data.Ok()) {
    std::cerr << "devero: " << data.error << '\n';
    return kExitCannotCreate;
  }
  options.root = data.module_directory;
  DeveroApp app(options, std::cerr);
  running = &app;
  if (!app.Initialise()) return app.exitCode();
  const int code = QApplication::exec();
  return code;
}
