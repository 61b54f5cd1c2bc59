/*
 * Turns JSON into message text. JsonText gives the compact dump with invalid UTF-8 replaced,
 * Quoted wraps a string in JSON quotes, and ReadableJson lays out a value through Lay. Lay keeps a
 * value on one line when it fits in 100 columns and otherwise breaks it into indented members,
 * recursing on each.
 */
#include "cli/json_text.h"

namespace devero::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kLineWidth = 100;
constexpr size_t kIndent = 2;

// Like the compact dump, but with ", " and ": " spacing for reading.
std::string OneLine(const Json& value) {
  if (value.is_object()) {
    std::string text = "{";
    for (auto it = value.begin(); it != value.end(); ++it)
      text += (it == value.begin() ? "" : ", ") + Quoted(it.key()) + ": " + OneLine(it.value());
    return text + "}";
  }
  if (value.is_array()) {
    std::string text = "[";
    for (size_t i = 0; i < value.size(); ++i)
      text += (i == 0 ? "" : ", ") + OneLine(value[i]);
    return text + "]";
  }
  return JsonText(value);
}

// `column` is where the value starts on its line, `indent` the indentation of that line.
void Lay(const Json& value, size_t column, size_t indent, std::string& out) {
  std::string line = OneLine(value);
  // The extra 1 leaves room for a trailing comma. Scalars and empty containers always stay on one
  // line.
  if (!value.is_structured() || value.empty() || column + line.size() + 1 <= kLineWidth) {
    out += line;
    return;
  }
  const std::string inner(indent + kIndent, ' ');
  out += value.is_object() ? "{\n" : "[\n";
  size_t i = 0;
  for (auto it = value.begin(); it != value.end(); ++it, ++i) {
    out += inner;
    // The member starts after the indentation and any key, so the nested width check measures its
    // real column.
    size_t start = inner.size();
    if (value.is_object()) {
      const std::string key = Quoted(it.key()) + ": ";
      out += key;
      start += key.size();
    }
    Lay(it.value(), start, inner.size(), out);
    out += i + 1 < value.size() ? ",\n" : "\n";
  }
  out += std::string(indent, ' ') + (value.is_object() ? "}" : "]");
}

}  // namespace

std::string JsonText(const Json& value) {
  // -1 selects the compact form; replace turns invalid UTF-8 into U+FFFD instead of throwing.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Quoted(const std::string& text) {
  return JsonText(Json(text));
}

std::string ReadableJson(const Json& value) {
  std::string out;
  Lay(value, 0, 0, out);
  return out;
}

}  // namespace devero::cli
