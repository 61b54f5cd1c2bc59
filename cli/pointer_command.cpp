/*
 * Reports the settings that the session's pointer backend reads as JSON, and picks that backend
 * from the environment and home directory.
 */
#include "cli/pointer_command.h"

#include "paths/runtime_paths.h"

namespace devero::cli {
namespace {

nlohmann::ordered_json OrNull(std::optional<int> value) {
  // An empty optional becomes JSON null, so a setting the backend cannot read keeps its key in the
  // report.
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json PointerJson(PointerBackend& backend) {
  nlohmann::ordered_json out;
  out["backend"] = std::string(backend.name());
  out["pointerSpeed"] = OrNull(backend.settings->GetMouseSpeed());
  out["wheelLines"] = OrNull(backend.settings->GetWheelScrollLines());
  return out;
}

PointerBackend SessionPointerBackend(std::ostream& err) {
  PointerBackend backend = MakePointerBackend(PointerSession::FromEnvironment(HomeDirectory()));
  // The backend is returned even when it carries a problem; the note is only printed.
  if (!backend.problem.empty()) err << "devero-cli: " << backend.problem << '\n';
  return backend;
}

}  // namespace devero::cli
