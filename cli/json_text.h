#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace devero::cli {

// A JSON value as one line of text for messages; bytes that are not UTF-8 become U+FFFD.
std::string JsonText(const nlohmann::ordered_json& value);
// A text in JSON quotes.
std::string Quoted(const std::string& text);

// A JSON value laid out for reading: an object or array that fits on its line stays on one
// line ({"dpi": 400, "enabled": true}), a longer one gets a line per member, indented by two.
std::string ReadableJson(const nlohmann::ordered_json& value);

}  // namespace devero::cli
