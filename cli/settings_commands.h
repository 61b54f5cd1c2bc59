#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_warnings.h"
#include "cli/function_names.h"
#include "cli/settings_document.h"
#include "paths/runtime_paths.h"
#include "profile/product_description.h"
#include "profile/profile_settings.h"

namespace devero::cli {

inline constexpr int kExitDataError = 65;
inline constexpr int kExitNoInput = 66;
inline constexpr int kExitCannotCreate = 73;

// The product file's settings with what the document names them by.
struct LoadedSettings {
  // Nothing, with *error set, without a product file or an English skin.
  static std::unique_ptr<LoadedSettings> Load(RuntimePaths& paths, WarningService& warnings,
                                              std::string* error);

  ProductDescription product;
  ProfileSettings settings;
  std::unique_ptr<FunctionNames> functions;
  std::unique_ptr<SettingsDocument> document;
};

// devero-cli get [PATH]: the settings document, or the value at PATH; with `list_paths`
// every path that names one value, one per line. 0, 65 for a path that names nothing, 66
// without data.
int RunGet(RuntimePaths& paths, CliWarnings& warnings, const std::string& path, bool list_paths,
           std::ostream& out, std::ostream& err);

// Whether an argument of set is PATH=VALUE rather than a file.
bool IsAssignment(const std::string& argument);

// devero-cli set FILE|-|PATH=VALUE...: applies every input to the settings, checks them all,
// and saves the product file once, atomically, only when a saved value changes. Then `apply`,
// when given, runs and its status is returned. 0 when done, 65 for a value the settings cannot
// take (nothing is written), 66 for an input or product file that cannot be read, 73 when the
// product file cannot be written.
int RunSet(RuntimePaths& paths, CliWarnings& warnings, const std::vector<std::string>& inputs,
           std::istream& in, std::ostream& err, const std::function<int()>& apply);

}  // namespace devero::cli
