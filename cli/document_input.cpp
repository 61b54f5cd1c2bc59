/*
 * Reads settings documents from a file or standard input and parses them as JSON within fixed
 * limits. ReadDocumentText chooses the source, and ReadBounded stops once the text would exceed
 * kMaxDocumentBytes. ParseDocument runs nlohmann's parser with a DocumentGuard callback, which
 * throws DocumentError on nesting past kMaxDocumentDepth or on a repeated key. Both kinds of error
 * become a plain message with no library exception id. ParseValueArgument uses the same parser but
 * falls back to the raw text.
 */
#include "cli/document_input.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <vector>

#include "cli/json_text.h"

namespace devero::cli {
namespace {

using Json = nlohmann::ordered_json;

// A separate type, so the guard's own messages pass through whole while library exceptions get
// their id stripped.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The parser's events, followed to refuse deep nesting and repeated keys before the document
// is built any further.
class DocumentGuard {
 public:
  // Keeps one Frame per open object or array. Returning true keeps every value; rejection happens
  // only by throwing.
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start: {
        // Checked before pushing, so sixteen nested containers parse and the seventeenth opening
        // throws.
        if (frames_.size() >= static_cast<size_t>(kMaxDocumentDepth)) {
          throw DocumentError("nested deeper than " + std::to_string(kMaxDocumentDepth) +
                              " levels at " + Where());
        }
        // The label is the new container's name in its parent: its array index, counted here
        // because containers do not arrive as value events, or the current key. The outermost
        // container has an empty label.
        std::string label;
        if (!frames_.empty()) {
          Frame& parent = frames_.back();
          label = parent.is_array ? std::to_string(parent.count++) : parent.key;
        }
        frames_.push_back({event == Json::parse_event_t::array_start, std::move(label), {}, {}, 0});
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        frames_.pop_back();
        break;
      case Json::parse_event_t::key: {
        Frame& object = frames_.back();
        // Keys are checked per object, so one key may appear in different objects.
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second) {
          throw DocumentError("the key " + Quoted(object.key) + " appears twice in " + Where());
        }
        break;
      }
      case Json::parse_event_t::value:
        // A primitive inside an array moves the index on, so later labels and messages name
        // positions such as "dpi.stages.2".
        if (!frames_.empty() && frames_.back().is_array) ++frames_.back().count;
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool is_array = false;
    std::string label;
    std::set<std::string> keys;
    std::string key;
    size_t count = 0;
  };

  // Joins the labels with dots and skips the empty top-level label, giving for example
  // "profiles.0.buttons". With nothing to join, it returns "the top level".
  std::string Where() const {
    std::string path;
    for (const Frame& f : frames_) {
      if (f.label.empty()) continue;
      path += (path.empty() ? "" : ".") + f.label;
    }
    return path.empty() ? "the top level" : path;
  }

  std::vector<Frame> frames_;
};

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string WithoutExceptionId(const std::string& what) {
  // Cuts everything up to and including the first "] ", but only for messages carrying the
  // library's prefix.
  const size_t end = what.starts_with("[json.exception.") ? what.find("] ") : std::string::npos;
  return end == std::string::npos ? what : what.substr(end + 2);
}

// 1 << 20 shifted right by 20 gives 1, so the text reads "more than 1 MiB".
std::string SizeLimitText() {
  return "more than " + std::to_string(kMaxDocumentBytes >> 20) +
         " MiB; a settings document is a few kilobytes";
}

}  // namespace

// Reads in 64 KiB chunks and checks before appending, so the text never exceeds `limit`; exactly
// `limit` bytes is accepted. `failure` must not be null. Callers put the source's name before the
// message.
std::optional<std::string> ReadBounded(std::istream& in, size_t limit, ReadFailure* failure) {
  std::string text;
  std::vector<char> chunk(64 * 1024);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<size_t>(in.gcount());
    if (text.size() + got > limit) {
      failure->too_large = true;
      failure->message = "holds " + SizeLimitText();
      return std::nullopt;
    }
    text.append(chunk.data(), got);
  }
  // Reaching end of file also sets failbit; only badbit means a real read error.
  if (in.bad()) {
    failure->message = "cannot be read";
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> ReadDocumentText(const std::string& source, std::istream& stdin_stream,
                                            ReadFailure* failure) {
  std::optional<std::string> text;
  if (source == "-") {
    text = ReadBounded(stdin_stream, kMaxDocumentBytes, failure);
    if (!text) failure->message = "standard input " + failure->message;
    return text;
  }
  std::error_code ec;
  // The error_code form keeps a failed stat from throwing. In that case it falls through to the
  // open, whose errno is reported.
  if (std::filesystem::is_directory(source, ec)) {
    failure->message = source + " is a directory";
    return std::nullopt;
  }
  std::ifstream file(source, std::ios::binary);
  if (!file) {
    failure->message = "cannot read " + source + ": " + std::strerror(errno);
    return std::nullopt;
  }
  text = ReadBounded(file, kMaxDocumentBytes, failure);
  if (!text) failure->message = source + " " + failure->message;
  return text;
}

std::optional<Json> ParseDocument(std::string_view text, std::string* error) {
  try {
    // The library checks the UTF-8; the guard adds the depth and duplicate-key rules.
    return Json::parse(text, DocumentGuard());
  } catch (const DocumentError& e) {
    *error = e.what();
  } catch (const Json::exception& e) {
    *error = WithoutExceptionId(e.what());
  }
  return std::nullopt;
}

// Oversized text is not parsed. Anything that fails to parse becomes a string, so 500 gives a
// number while Static and "Static" both give the string Static.
Json ParseValueArgument(std::string_view text) {
  std::string ignored;
  if (text.size() <= kMaxDocumentBytes) {
    if (auto value = ParseDocument(text, &ignored)) return *std::move(value);
  }
  return Json(std::string(text));
}

}  // namespace devero::cli
