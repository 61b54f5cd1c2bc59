/*
 * Turns devero's argument vector and the DEVERO_SIMULATE value into a ParsedCommandLine, which
 * holds either window options or an exit status with output, plus a notice of ignored words. The
 * start-minimised switch is read first from the whole joined command line. Hide words and
 * single-dash words other than -h are then kept from CLI11, which parses the rest. What CLI11
 * leaves over joins those foreign words, and InCommandLineOrder puts them back in command-line
 * order for one notice.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace devero {
namespace {

// A word the start-minimised rule reads as its switch: "-HIDE", "-HIDE2", "--HIDE".
bool IsHideSwitch(const std::string& word) {
  // A dash is required, so a bare "HIDE" goes on to CLI11 and ends up in the notice; "-HIDE2"
  // passes because its last dash is followed by "HIDE".
  return word.find('-') != std::string::npos && CommandLineAsksToHide(word);
}

// devero has no single-dash option but -h. CLI11 would read "-hide" as -h and three more
// letters, so such words never reach it.
bool IsForeignSingleDashWord(const std::string& word) {
  // Words starting with "--" still go to CLI11, as its options or extras; a lone "-" counts as
  // foreign.
  return !word.empty() && word[0] == '-' && word.rfind("--", 0) != 0 && word != "-h";
}

// `words` in the order they stand on the command line, joined by blanks.
std::string InCommandLineOrder(const std::vector<std::string>& args,
                               std::vector<std::string> words) {
  std::string line;
  // Starts at 1 to skip the program, and each match is erased so a repeated word is placed once
  // per occurrence: args {prog, x, -a, x} with words {x, x, -a} give "x -a x".
  for (size_t i = 1; i < args.size(); ++i) {
    const auto found = std::find(words.begin(), words.end(), args[i]);
    if (found == words.end()) continue;
    words.erase(found);
    if (!line.empty()) line += ' ';
    line += args[i];
  }
  return line;
}

}  // namespace

std::string JoinedCommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) line += ' ';
    line += args[i];
  }
  return line;
}

bool CommandLineAsksToHide(const std::string& command_line) {
  const size_t dash = command_line.rfind('-');
  const size_t from = dash == std::string::npos ? 0 : dash + 1;
  // substr clamps the count; a dash as the very last character makes from equal the size, which
  // yields an empty string and false.
  return command_line.substr(from, 4) == "HIDE";
}

ParsedCommandLine ParseWindowCommandLine(const std::vector<std::string>& args,
                                         const char* simulate_env) {
  ParsedCommandLine result;
  WindowOptions options;
  // args[0] is included, so a command line with no dash at all is judged by the first four
  // characters of the program path.
  options.start_minimised = CommandLineAsksToHide(JoinedCommandLine(args));

  CLI::App app{"The Devero window: configures Devero gaming mice.", "devero"};
  app.allow_extras();
  std::string root;
  std::string simulate_file;
  std::string trace_file;
  app.add_option("--root", root,
                 "module directory, the one that holds skins/ (default: the executable's)");
  CLI::Option* simulate =
      app.add_option("--simulate", simulate_file,
                     "use the simulated mouse; with =FILE its 64 KiB memory is kept in FILE")
          ->expected(0, 1);
  app.add_flag("--simulate-alt", options.simulate_alternative_id,
               "the simulated mouse answers with the alternative product id");
  app.add_option("--trace", trace_file, "write every report and delay to FILE");
  app.footer(
      "-HIDE (at the end of the command line) starts the window minimised.\n"
      "Other words are ignored.\n"
      "DEVERO_SIMULATE=1 or DEVERO_SIMULATE=FILE selects the simulated mouse as --simulate does.");

  // The start-minimised switch was read from the whole command line above. CLI11 takes the
  // words in reverse order.
  std::vector<std::string> rest;
  std::vector<std::string> ignored;
  // Walks from the last word down to index 1, which builds the reversed vector that CLI11's parse
  // takes.
  for (size_t i = args.size(); i-- > 1;) {
    if (IsHideSwitch(args[i])) continue;
    if (IsForeignSingleDashWord(args[i])) {
      ignored.push_back(args[i]);
    } else {
      rest.push_back(args[i]);
    }
  }
  try {
    app.parse(rest);
  } catch (const CLI::CallForHelp&) {
    result.output = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exit_code = 64;
    result.output = "devero: " + std::string(e.what()) + "\n\n" + app.help();
    return result;
  }
  if (options.simulate_alternative_id && simulate->count() == 0 && simulate_env == nullptr) {
    result.exit_code = 64;
    result.output = "devero: --simulate-alt needs --simulate\n";
    return result;
  }
  for (const std::string& word : app.remaining())
    ignored.push_back(word);
  if (!ignored.empty()) {
    result.notice =
        "devero: ignoring what is not an option of devero: " + InCommandLineOrder(args, ignored) +
        "\n";
  }
  options.root = root;
  options.trace_file = trace_file;
  // A given --simulate wins over DEVERO_SIMULATE; an empty or "0" environment value selects
  // nothing, "1" selects the simulated mouse without a memory file, and any other value is taken
  // as the file.
  if (simulate->count() > 0) {
    options.simulate = true;
    options.simulate_file = simulate_file;
  } else if (simulate_env != nullptr && *simulate_env != '\0' && std::string(simulate_env) != "0") {
    options.simulate = true;
    if (std::string(simulate_env) != "1") options.simulate_file = simulate_env;
  }
  result.options = options;
  return result;
}

}  // namespace devero
