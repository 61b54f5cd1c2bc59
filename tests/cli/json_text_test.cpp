/*
 * Checks ReadableJson's layout: a value that fits stays on one line with a space after each colon
 * and comma, one that does not puts each member on its own line indented two spaces, and nested
 * parts that fit stay inline.
 */
#include "cli/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace devero::cli {
namespace {

using Json = nlohmann::ordered_json;

TEST(ReadableJson, WhatFitsOnALineStaysOnIt) {
  const std::string long_text(100, 'x');
  const std::pair<Json, std::string> cases[] = {
      {500, "500"},
      {"Static", "\"Static\""},
      {Json::object(), "{}"},
      {Json::array(), "[]"},
      {{{"dpi", 400}, {"enabled", true}}, "{\"dpi\": 400, \"enabled\": true}"},
      {{{"a", long_text}}, "{\n  \"a\": \"" + long_text + "\"\n}"},
      {{{"list", {1, 2}}, {"b", {{"c", long_text}}}},
       "{\n  \"list\": [1, 2],\n  \"b\": {\n    \"c\": \"" + long_text + "\"\n  }\n}"},
      {Json::array({long_text, 1}), "[\n  \"" + long_text + "\",\n  1\n]"},
      {"\xC3\x28", "\"\xEF\xBF\xBD(\""},  // not UTF-8: U+FFFD
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(ReadableJson(value), text);
}

}  // namespace
}  // namespace devero::cli
