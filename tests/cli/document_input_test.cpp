// Reading and parsing settings documents from outside: sizes, nesting, keys, encodings.
#include "cli/document_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace devero::cli {
namespace {

using Json = nlohmann::ordered_json;

// Returns `levels` nested empty arrays, such as "[[]]" for 2.
std::string Nested(int levels) {
  return std::string(static_cast<size_t>(levels), '[') +
         std::string(static_cast<size_t>(levels), ']');
}

TEST(ParseDocument, RefusesWhatIsNotAPlainJsonDocument) {
  struct Case {
    std::string name;
    std::string text;
    std::string error_start;  // empty: parses
  };
  // The passing cases mark the limits: a UTF-8 byte-order mark is skipped, and exactly
  // kMaxDocumentDepth levels pass while one more fails. 500000 levels must fail with the same
  // message. NaN starts at column 16: the brace is column 1, the quoted key columns 2 to 13, the
  // colon 14 and the space 15.
  const Case cases[] = {
      {"Document", R"({"reportRate": 500, "dpi": {"stages": [{}, {"dpi": 800}]}})", ""},
      {"Utf8Bom", "\xEF\xBB\xBF{\"reportRate\": 500}", ""},
      {"DeepestAllowed", Nested(kMaxDocumentDepth), ""},
      {"TooDeep", Nested(kMaxDocumentDepth + 1), "nested deeper than 16 levels at "},
      {"VeryDeep", Nested(500000), "nested deeper than 16 levels at "},
      {"DuplicateTopKey", R"({"reportRate": 500, "reportRate": 1000})",
       "the key \"reportRate\" appears twice in the top level"},
      {"DuplicateNestedKey", R"({"dpi": {"stages": [{}, {"dpi": 1, "dpi": 2}]}})",
       "the key \"dpi\" appears twice in dpi.stages.1"},
      {"DuplicateAfterScalars", R"({"a": [1, 2, {"x": 1, "x": 1}]})",
       "the key \"x\" appears twice in a.2"},
      {"NaN", R"({"reportRate": NaN})", "parse error at line 1, column 16"},
      {"Infinity", R"({"reportRate": 1e400})", "number overflow"},
      {"InvalidUtf8", "{\"lighting\": {\"mode\": \"\xC3\x28\"}}", "parse error"},
      {"Utf16", std::string("\xFF\xFE{\0}\0", 6), "parse error"},
      {"Empty", "", "parse error"},
      {"TrailingText", "{} {}", "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto parsed = ParseDocument(c.text, &error);
    if (c.error_start.empty()) {
      EXPECT_TRUE(parsed.has_value()) << error;
    } else {
      EXPECT_FALSE(parsed.has_value());
      // Only the start of the message is fixed; depth errors go on with the path, given as array
      // indices such as 0.0.0.
      EXPECT_TRUE(error.starts_with(c.error_start)) << error;
    }
  }
}

TEST(ParseDocument, KeepsTheDocumentsOrder) {
  std::string error;
  // ordered_json keeps keys as written; nlohmann::json would sort them and put currentProfile
  // first.
  const auto parsed = ParseDocument(R"({"wheelLines": 3, "currentProfile": 1})", &error);
  ASSERT_TRUE(parsed.has_value()) << error;
  EXPECT_EQ(parsed->begin().key(), "wheelLines");
}

TEST(ParseValueArgument, JsonWhenItIsJsonElseText) {
  // Text that is valid JSON becomes its value, and anything else stays text. "1e400" overflows and
  // the 18-level array passes the 16-level limit, so both come back as strings, and the empty text
  // gives the empty string.
  const std::pair<std::string, Json> cases[] = {
      {"500", 500},
      {"true", true},
      {"Rapid Fire", "Rapid Fire"},
      {"\"Static\"", "Static"},
      {"{\"dpi\": 800}", {{"dpi", 800}}},
      {"Macro: Shooter/Burst", "Macro: Shooter/Burst"},
      {"#ff0000", "#ff0000"},
      {"1e400", "1e400"},
      {"", ""},
      {"[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]", "[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]"},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(ParseValueArgument(text), value) << text;
}

TEST(ReadDocumentText, StopsAtTheSizeLimit) {
  testing::TempDir dir;
  // A document of exactly kMaxDocumentBytes spaces is read in full; one byte more is refused as
  // too large.
  const std::string limit(kMaxDocumentBytes, ' ');
  testing::WriteFile(dir / "limit.json", limit);
  testing::WriteFile(dir / "over.json", limit + " ");
  ReadFailure failure;
  // The stream argument serves the path "-"; here a file path is given.
  const auto text = ReadDocumentText((dir / "limit.json").string(), std::cin, &failure);
  ASSERT_TRUE(text.has_value()) << failure.message;
  EXPECT_EQ(text->size(), kMaxDocumentBytes);

  failure = {};
  EXPECT_FALSE(ReadDocumentText((dir / "over.json").string(), std::cin, &failure).has_value());
  EXPECT_TRUE(failure.too_large);
  EXPECT_EQ(failure.message, (dir / "over.json").string() +
                                 " holds more than 1 MiB; a settings document is a few kilobytes");

  // Two limits' worth of text on standard input exceeds the cap.
  std::istringstream standard_input(limit + limit);
  failure = {};
  EXPECT_FALSE(ReadDocumentText("-", standard_input, &failure).has_value());
  EXPECT_TRUE(failure.too_large);
  EXPECT_TRUE(failure.message.starts_with("standard input holds more than 1 MiB"))
      << failure.message;
}

TEST(ReadDocumentText, SaysWhyAFileCannotBeRead) {
  testing::TempDir dir;
  struct Case {
    std::filesystem::path path;
    std::string message;
  };
  // A missing file gives the system's error text, and a directory gets its own message; neither
  // counts as too large.
  const Case cases[] = {
      {dir / "missing.json",
       "cannot read " + (dir / "missing.json").string() + ": No such file or directory"},
      {dir.path(), dir.path().string() + " is a directory"},
  };
  for (const Case& c : cases) {
    ReadFailure failure;
    EXPECT_FALSE(ReadDocumentText(c.path.string(), std::cin, &failure).has_value());
    EXPECT_FALSE(failure.too_large);
    EXPECT_EQ(failure.message, c.message);
  }
}

}  // namespace
}  // namespace devero::cli
