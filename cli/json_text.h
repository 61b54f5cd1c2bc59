#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace devero::cli {

// A JSON value as one line of text for messages; bytes that are not UTF-8 become U+FFFD.
std::string JsonText(const nlohmann::ordered_json& value);
// A text in JSON quotes.
std::string Quoted(const std::string& text);

}  // namespace devero::cli
