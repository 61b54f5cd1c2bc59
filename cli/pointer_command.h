#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/pointer/pointer_backend.h"

namespace devero::cli {

// The backend chosen for this session and what it reads: {"backend", "pointerSpeed" (1..20),
// "wheelLines"}, null where the desktop has no such setting or does not answer.
nlohmann::ordered_json PointerJson(PointerBackend& backend);

// The session's backend, with a note on stderr when DEVERO_POINTER_BACKEND cannot be used.
PointerBackend SessionPointerBackend(std::ostream& err);

}  // namespace devero::cli
