// devero-cli: the scriptable front end of Devero.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/device_session.h"
#include "cli/autostart.h"
#include "cli/cli_warnings.h"
#include "cli/device_commands.h"
#include "cli/macros_command.h"
#include "cli/pointer_command.h"
#include "cli/settings_commands.h"
#include "cli/show_command.h"
#include "cli/verify_command.h"
#include "paths/runtime_paths.h"

namespace {

// These codes match the sysexits values for usage error, missing input and output that cannot be
// created.
constexpr int kExitUsage = 64;
constexpr int kExitNoInput = 66;
constexpr int kExitCannotCreate = 73;

constexpr const char* kWhereTheDataLives =
    "Data: run from the build tree or with --root DIR, Devero works on the skins/ directory\n"
    "there. Installed, it works on a per-user copy in $XDG_DATA_HOME/devero (default\n"
    "~/.local/share/devero), made from the installed factory data at the first start and\n"
    "shared by devero and devero-cli.";

// Prints the message and the full help to standard error.
int Usage(const CLI::App& app, const std::string& message) {
  std::cerr << "devero-cli: " << message << "\n\n" << app.help();
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace devero;
  CLI::App app{"Configures Devero gaming mice from the command line.", "devero-cli"};
  app.footer(kWhereTheDataLives);
  std::string root;
  std::string simulate_file;
  std::string trace_file;
  bool simulate_alt = false;
  app.add_option("--root", root,
                 "module directory, the one that holds skins/ (default: the executable's)");
  // expected(0, 1) allows --simulate without a file. count() tells that case apart from the option
  // being absent.
  CLI::Option* simulate =
      app.add_option("--simulate", simulate_file,
                     "use the simulated mouse; with =FILE its 64 KiB memory is kept in FILE")
          ->expected(0, 1);
  app.add_flag("--simulate-alt", simulate_alt,
               "the simulated mouse answers with the alternative product id");
  app.add_option("--trace", trace_file, "write every report and delay to FILE");
  // Exactly one subcommand must be given.
  app.require_subcommand(1, 1);
  CLI::App* show =
      app.add_subcommand("show", "print the product description and the four profiles");
  CLI::App* macros =
      app.add_subcommand("macros", "print the macro library and the built-in macros");
  CLI::App* apply = app.add_subcommand("apply", "save the profiles and download them to the mouse");
  CLI::App* read = app.add_subcommand("read", "print LEN bytes of the mouse's memory at ADDR");
  std::string address_text;
  std::string length_text;
  read->add_option("ADDR", address_text, "address, decimal or 0x hex")->required();
  read->add_option("LEN", length_text, "number of bytes, 1 to 256")->required();
  CLI::App* get = app.add_subcommand(
      "get", "print the settings document as JSON, or the value at PATH (dpi.stages.2.dpi)");
  std::string get_path;
  bool list_paths = false;
  get->add_option("PATH", get_path, "the value to print: keys and indexes joined by dots");
  get->add_flag("--paths", list_paths, "print every path that names one value");
  CLI::App* set = app.add_subcommand(
      "set", "change the saved settings: a document (FILE, - for standard input) or PATH=VALUE");
  std::vector<std::string> set_inputs;
  bool set_apply = false;
  set->add_option("INPUT", set_inputs, "FILE, -, or PATH=VALUE (reportRate=500)")->required();
  set->add_flag("--apply", set_apply, "then download the settings to the mouse, as apply does");
  CLI::App* verify = app.add_subcommand(
      "verify", "compare the mouse's memory with what a download of the settings writes");
  CLI::App* autostart = app.add_subcommand(
      "autostart", "start the Devero window minimised at login: on, off or status");
  std::string autostart_action;
  autostart->add_option("ACTION", autostart_action, "on, off or status")
      ->required()
      ->check(CLI::IsMember({"on", "off", "status"}));
  CLI::App* pointer = app.add_subcommand(
      "pointer", "print the desktop's pointer backend, pointer speed (1-20) and wheel lines");

  // CLI11 reads "-hide" as -h and three more letters, which would print the help and succeed.
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // rfind at position 0 is a prefix test, so any argument longer than two characters starting
    // with "-h" is refused.
    if (word.size() > 2 && word.rfind("-h", 0) == 0) {
      return Usage(app, "The following argument was not expected: " + word);
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Prints the help and returns its exit code.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Usage(app, e.what());
  }
  if (simulate_alt && simulate->count() == 0) return Usage(app, "--simulate-alt needs --simulate");
  std::optional<uint32_t> address;
  std::optional<uint32_t> length;
  // Address and length are both checked here, before any data or device is touched.
  if (*read) {
    address = cli::ParseNumber(address_text);
    length = cli::ParseNumber(length_text);
    if (!address || *address > 0xFFFF) return Usage(app, "ADDR must be a number from 0 to 0xffff");
    if (!length || *length < 1 || *length > 256) return Usage(app, "LEN must be 1 to 256");
    // Example: ADDR 0xFFF0 with LEN 16 ends exactly at 0x10000 and passes, while LEN 17 is
    // refused. Neither operand is large enough to overflow.
    if (*address + *length > 0x10000) return Usage(app, "ADDR + LEN must stay within 64 KiB");
  }

  // autostart and pointer run before the data directory is prepared, so neither needs --root or
  // the data copy.
  if (*autostart) {
    const char* xdg_config = std::getenv("XDG_CONFIG_HOME");
    // An unset XDG_CONFIG_HOME is passed as an empty string.
    const std::filesystem::path file =
        cli::AutostartFile(xdg_config ? xdg_config : "", HomeDirectory());
    if (file.empty()) {
      std::cerr << "devero-cli: neither XDG_CONFIG_HOME nor HOME is an absolute path\n";
      return kExitCannotCreate;
    }
    return cli::RunAutostart(autostart_action, file,
                             RuntimePaths::CurrentModuleDirectory() / "devero", std::cout,
                             std::cerr);
  }

  if (*pointer) {
    PointerBackend backend = cli::SessionPointerBackend(std::cerr);
    std::cout << cli::PointerJson(backend).dump() << '\n';
    return 0;
  }

  std::error_code ec;
  if (!root.empty() && !std::filesystem::is_directory(root, ec)) {
    std::cerr << "devero-cli: the root directory " << std::filesystem::path(root)
              << " does not exist or cannot be read\n";
    return kExitNoInput;
  }
  const DataDirectory data = PrepareDataDirectory(root);
  if (!data.Ok()) {
    std::cerr << "devero-cli: " << data.error << '\n';
    return kExitCannotCreate;
  }
  RuntimePaths paths(data.module_directory);
  cli::CliWarnings warnings(std::cerr);

  if (*show) {
    std::cout << cli::ShowJson(paths, warnings).dump() << '\n';
    return 0;
  }
  if (*macros) {
    std::cout << cli::MacrosJson(paths, warnings).dump() << '\n';
    return 0;
  }
  // get, and set without --apply, work on files only and never open the device.
  if (*get) return cli::RunGet(paths, warnings, get_path, list_paths, std::cout, std::cerr);
  if (*set && !set_apply) return cli::RunSet(paths, warnings, set_inputs, std::cin, std::cerr, {});

  // Only apply, set --apply, verify and read reach this point, and all of them need a session.
  DeviceOptions options;
  options.simulate = simulate->count() > 0;
  options.simulate_file = simulate_file;
  options.simulate_alternative_id = simulate_alt;
  options.trace_file = trace_file;
  std::string error;
  auto session = DeviceSession::Open(options, &error);
  if (!session) {
    std::cerr << "devero-cli: " << error << '\n';
    // kExitCannotCreate when a trace file was requested, kExitNoInput otherwise.
    return trace_file.empty() ? kExitNoInput : kExitCannotCreate;
  }
  // Progress uses "\r" redraws, so it is shown only when standard error is a terminal.
  std::ostream* progress = ::isatty(STDERR_FILENO) ? &std::cerr : nullptr;
  if (*apply) return cli::RunApply(paths, warnings, *session, std::cerr, progress);
  if (*set) {
    // RunSet gets the apply run as a callback; without --apply it was handed an empty one above.
    return cli::RunSet(paths, warnings, set_inputs, std::cin, std::cerr, [&] {
      return cli::RunApply(paths, warnings, *session, std::cerr, progress);
    });
  }
  if (*verify) return cli::RunVerify(paths, warnings, *session, std::cout, std::cerr, progress);
  // Only read remains, since exactly one subcommand was required, so the address and length were
  // checked above.
  return cli::RunRead(paths, warnings, *session, static_cast<uint16_t>(*address),
                      static_cast<int>(*length), std::cout, std::cerr);
}
