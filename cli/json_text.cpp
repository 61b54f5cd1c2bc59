#include "cli/json_text.h"

namespace devero::cli {

std::string JsonText(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Quoted(const std::string& text) {
  return JsonText(nlohmann::ordered_json(text));
}

}  // namespace devero::cli
