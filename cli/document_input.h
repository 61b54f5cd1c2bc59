#pragma once

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace devero::cli {

// A whole settings document is a few kilobytes; anything this large is not one.
inline constexpr size_t kMaxDocumentBytes = size_t{1} << 20;
// The document nests five levels deep; a little room for mistakes, none for stack games.
inline constexpr int kMaxDocumentDepth = 16;

// Why a document could not be read.
struct ReadFailure {
  bool too_large = false;  // the input's fault rather than the file's
  std::string message;
};

// At most `limit` bytes of a stream; nothing when it holds more or cannot be read.
std::optional<std::string> ReadBounded(std::istream& in, size_t limit, ReadFailure* failure);

// Standard input for "-", else the file; nothing when it cannot be read or is larger than
// kMaxDocumentBytes.
std::optional<std::string> ReadDocumentText(const std::string& source, std::istream& stdin_stream,
                                            ReadFailure* failure);

// UTF-8 JSON, nested at most kMaxDocumentDepth levels, without a key twice in one object.
// Nothing, with *error set, for anything else.
std::optional<nlohmann::ordered_json> ParseDocument(std::string_view text, std::string* error);

// The VALUE of PATH=VALUE: JSON when it is JSON (500, true, "Static", {"dpi": 800}), else the
// text itself.
nlohmann::ordered_json ParseValueArgument(std::string_view text);

}  // namespace devero::cli
