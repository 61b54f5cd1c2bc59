#pragma once

#include <nlohmann/json.hpp>

#include "cli/cli_warnings.h"
#include "paths/runtime_paths.h"

namespace devero::cli {

// The start-up reads of the main window, as one JSON object.
nlohmann::ordered_json ShowJson(RuntimePaths& paths, CliWarnings& warnings);

}  // namespace devero::cli
