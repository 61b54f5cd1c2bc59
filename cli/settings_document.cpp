/*
 * Describes the settings document as a tree of Nodes (objects, arrays and value leaves) built once
 * in the constructor. Each leaf holds a getter that renders one field of ProfileSettings as JSON
 * and a setter that checks a JSON value and writes it. Render and RenderAt walk the tree to print
 * it, and Find resolves dotted paths such as "dpi.stages.1.color". Apply and ApplyNode match a
 * JSON value against the tree, type-check each leaf, record the given paths and gather errors in a
 * DocumentEdit. Finish then applies and checks the rules that span several settings, against the
 * settings as they were before.
 */
#include "cli/settings_document.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "cli/json_text.h"
#include "macro/lighting_mode_names.h"
#include "platform/text/utf.h"
#include "ui/dpi_numbers.h"
#include "ui/skin_tables.h"

namespace devero::cli {
namespace {

using Json = nlohmann::ordered_json;
using Error = std::optional<std::string>;

constexpr int kEnglish = 1;
// The function code that Finish requires on at least one button of each changed profile.
constexpr int32_t kLeftClick = 1;
// The report rates of the performance page, by report-rate choice 0..3.
constexpr std::array<int, 4> kReportRates = {125, 250, 500, 1000};
// The lighting mode menu offers modes 1..13; a document may also give 0 and 14 by number.
constexpr int kFirstMenuMode = 1;
constexpr int kLastMenuMode = 13;
constexpr int kLastMode = 14;

// Bounds are inclusive at both ends.
struct Range {
  int64_t low;
  int64_t high;
};

constexpr Range kProfileRange{0, kProfileCount - 1};
constexpr Range kStageRange{0, kDpiStageCount - 1};
constexpr Range kSpeedStepRange{1, 11};     // pointer speed and wheel lines
constexpr Range kRapidFireRange{8, 300};    // ms; the slider stops at 8
constexpr Range kLightingSpeedRange{0, 5};  // 0 slowest
constexpr Range kBrightnessRange{0, 6};     // 0 brightest
constexpr Range kDirectionRange{0, 3};

// Builds the lists used in messages: ["a","b","c"] gives "a, b or c", one item gives just that
// item, and none gives "".
std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
    text += items[i];
  }
  return text;
}

// Extends a dotted path: ("", "dpi") gives "dpi", and ("dpi", "stage") gives "dpi.stage".
std::string Child(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// An integer value within a range; nothing for anything else (floats, numbers past 2^63).
std::optional<int64_t> IntegerIn(const Json& value, Range range) {
  // The library can hold a non-negative integer as unsigned. Comparing it with high before any
  // cast keeps values past the int64 range from wrapping, so 2^63 against a high of 300 is
  // refused. A negative high admits no unsigned value at all.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (range.high < 0 || u > static_cast<uint64_t>(range.high)) return std::nullopt;
    const auto n = static_cast<int64_t>(u);
    return n >= range.low ? std::optional(n) : std::nullopt;
  }
  // Floats fail is_number_integer, so 8.0 is refused even where 8 is allowed.
  if (!value.is_number_integer()) return std::nullopt;
  const int64_t n = value.get<int64_t>();
  return n >= range.low && n <= range.high ? std::optional(n) : std::nullopt;
}

std::string RangeText(Range range, const Json& value) {
  return "expects an integer from " + std::to_string(range.low) + " to " +
         std::to_string(range.high) + ", not " + JsonText(value);
}

// `field` is a lambda returning a reference to one member. The range is checked before the cast to
// that member's type, so the cast only ever sees values inside the range.
template <typename Field>
std::function<Error(const Json&, ProfileSettings&)> SetInteger(Range range, Field field) {
  return [range, field](const Json& value, ProfileSettings& s) -> Error {
    const auto n = IntegerIn(value, range);
    if (!n) return RangeText(range, value);
    field(s) = static_cast<std::remove_reference_t<decltype(field(s))>>(*n);
    return std::nullopt;
  };
}

std::string ColorText(const ColorLevels& levels) {
  // Seven characters plus the terminator fit in 8 bytes.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", ChannelFromLevel(levels.r),
                ChannelFromLevel(levels.g), ChannelFromLevel(levels.b));
  return text;
}

std::optional<ColorLevels> ParseColor(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  // Only the exact form "#rrggbb" is taken, and hex digits may be in either case.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  int channels[3];
  for (int c = 0; c < 3; ++c) {
    int channel = 0;
    for (int i = 0; i < 2; ++i) {
      const char h = text[static_cast<size_t>(1 + 2 * c + i)];
      int digit;
      if (h >= '0' && h <= '9') {
        digit = h - '0';
      } else if (h >= 'a' && h <= 'f') {
        digit = h - 'a' + 10;
      } else if (h >= 'A' && h <= 'F') {
        digit = h - 'A' + 10;
      } else {
        return std::nullopt;
      }
      // Two hex digits make one channel, so "#ff8000" gives the channels 255, 128 and 0 before
      // they are turned into levels.
      channel = channel * 16 + digit;
    }
    channels[c] = channel;
  }
  // As the colour chooser stores a picked colour: the nearest darker level.
  return ColorLevels{LevelFromChannel(channels[0]), LevelFromChannel(channels[1]),
                     LevelFromChannel(channels[2])};
}

Error SetColor(const Json& value, ColorLevels& levels) {
  const auto parsed = ParseColor(value);
  if (!parsed) return "expects a colour as \"#rrggbb\", not " + JsonText(value);
  levels = *parsed;
  return std::nullopt;
}

// Lists the DPI shown at every slider step, in slider order; it is used in the error text for a
// refused DPI.
std::vector<std::string> OfferedDpis() {
  std::vector<std::string> dpis;
  for (int v = 0; v < ui::kDpiSliderSteps; ++v)
    dpis.push_back(std::to_string(ui::DpiShownForStageValue(v)));
  return dpis;
}

std::vector<std::string> MenuModeNames() {
  std::vector<std::string> names;
  for (int m = kFirstMenuMode; m <= kLastMenuMode; ++m)
    names.push_back(Quoted(Utf16ToUtf8(LightingModeName(m, kEnglish))));
  return names;
}

// Menu modes render as their English names and any other mode as its bare number, so rendered
// output is accepted again by SetMode.
Json ModeName(uint8_t mode) {
  if (mode >= kFirstMenuMode && mode <= kLastMenuMode)
    return Utf16ToUtf8(LightingModeName(mode, kEnglish));
  return mode;
}

Error SetMode(const Json& value, ProfileSettings& s) {
  // A name must match a menu mode's English name exactly; any other string falls through to the
  // error.
  if (value.is_string()) {
    for (int m = kFirstMenuMode; m <= kLastMenuMode; ++m) {
      if (value.get<std::string>() == Utf16ToUtf8(LightingModeName(m, kEnglish))) {
        s.ledType = static_cast<uint8_t>(m);
        return std::nullopt;
      }
    }
  } else if (const auto n = IntegerIn(value, {0, kLastMode})) {
    s.ledType = static_cast<uint8_t>(*n);
    return std::nullopt;
  }
  return "expects a lighting mode, " + Join(MenuModeNames()) + ", or its number 0 to " +
         std::to_string(kLastMode) + ", not " + JsonText(value);
}

// Derives Hz from the report-rate code: code 0 gives 1000, and code 1 gives 500.
int ReportRate(const ProfileSettings& s) {
  return 1000 / (ReportRateCodeFor(s.usbSpeed) + 1);
}

// Bounds-checking the stage lets an out-of-range dpiLevel count as not enabled instead of indexing
// past the array.
bool Enabled(const ProfileSettings& s, int stage) {
  return stage >= 0 && stage < kDpiStageCount && s.dpiStageEnabled[static_cast<size_t>(stage)];
}

std::string TypeText(const char* expected, const Json& value) {
  return std::string("expects ") + expected + ", not " + JsonText(value);
}

}  // namespace

SettingsDocument::Node SettingsDocument::Object(std::string key, std::vector<Node> children) {
  Node n;
  n.kind = Node::Kind::kObject;
  n.key = std::move(key);
  n.children = std::move(children);
  return n;
}

SettingsDocument::Node SettingsDocument::Array(std::string key, std::vector<Node> items) {
  Node n;
  n.kind = Node::Kind::kArray;
  n.key = std::move(key);
  // Entries are keyed by index ("0", "1", ...), so Find and ValuePaths name them by number
  // whatever key they were built with.
  for (size_t i = 0; i < items.size(); ++i)
    items[i].key = std::to_string(i);
  n.children = std::move(items);
  return n;
}

SettingsDocument::Node SettingsDocument::Value(
    std::string key, ValueType type, std::function<Json(const ProfileSettings&)> get,
    std::function<Error(const Json&, ProfileSettings&)> set) {
  Node n;
  n.key = std::move(key);
  n.type = type;
  n.get = std::move(get);
  n.set = std::move(set);
  return n;
}

SettingsDocument::SettingsDocument(const ProductDescription& product,
                                   const std::array<std::u16string, kMaxButtons>& button_names,
                                   const FunctionNames& functions)
    : buttons_(std::clamp(product.keyNum, 0, kMaxButtons)), functions_(functions) {
  std::vector<Node> top;
  // The document's key order follows this push order, because ordered_json keeps insertion order.
  top.push_back(Value(
      "currentProfile", ValueType::kInteger,
      [](const ProfileSettings& s) { return Json(s.currentProfile); },
      SetInteger(kProfileRange, [](ProfileSettings& s) -> int32_t& { return s.currentProfile; })));
  top.push_back(Profiles(button_names));
  top.push_back(Dpi());
  top.push_back(Value(
      "reportRate", ValueType::kInteger,
      [](const ProfileSettings& s) { return Json(ReportRate(s)); },
      [](const Json& value, ProfileSettings& s) -> Error {
        // Only the exact rates are taken. The choice index is stored and the rate code derived
        // from it, so 500 stores choice 2.
        for (size_t choice = 0; choice < kReportRates.size(); ++choice) {
          if (IntegerIn(value, {kReportRates[choice], kReportRates[choice]})) {
            s.usbSpeed = static_cast<uint8_t>(choice);
            s.DeriveReportRateCode();
            return std::nullopt;
          }
        }
        return "expects a report rate in Hz, 125, 250, 500 or 1000, not " + JsonText(value);
      }));
  top.push_back(Value(
      "pointerSpeed", ValueType::kInteger,
      [](const ProfileSettings& s) { return Json(s.dpiSpeed); },
      SetInteger(kSpeedStepRange, [](ProfileSettings& s) -> uint8_t& { return s.dpiSpeed; })));
  top.push_back(Value(
      "wheelLines", ValueType::kInteger,
      [](const ProfileSettings& s) { return Json(s.wheelSpeed); },
      SetInteger(kSpeedStepRange, [](ProfileSettings& s) -> uint8_t& { return s.wheelSpeed; })));
  top.push_back(Value(
      "rapidFireInterval", ValueType::kInteger,
      [](const ProfileSettings& s) { return Json(s.fireTime); },
      SetInteger(kRapidFireRange, [](ProfileSettings& s) -> int32_t& { return s.fireTime; })));
  top.push_back(Lighting());
  root_ = Object("", std::move(top));
}

// Builds, for each profile, a list of the product's buttons, each with a fixed name and a settable
// function.
SettingsDocument::Node SettingsDocument::Profiles(
    const std::array<std::u16string, kMaxButtons>& button_names) const {
  std::vector<Node> profiles;
  for (int p = 0; p < kProfileCount; ++p) {
    std::vector<Node> buttons;
    for (int b = 0; b < buttons_; ++b) {
      const std::string name = Utf16ToUtf8(button_names[static_cast<size_t>(b)]);
      Node button_name = Value(
          "button", ValueType::kText, [name](const ProfileSettings&) { return Json(name); },
          [name](const Json&, ProfileSettings&) -> Error {
            return "is the button's name, " + Quoted(name) + ", and cannot be changed";
          });
      Node function = Value(
          "function", ValueType::kNameOrNumber,
          [names = &functions_, p, b](const ProfileSettings& s) {
            return names->NameOf(s.buttonFunction[p][b]);
          },
          [names = &functions_, p, b](const Json& value, ProfileSettings& s) -> Error {
            // Parse yields either an error message or a choice; the function code and its
            // companion are written together so they stay in step.
            const auto parsed = names->Parse(value);
            if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
            const FunctionChoice choice = std::get<FunctionChoice>(parsed);
            s.buttonFunction[p][b] = choice.code;
            s.buttonMacro[p][b] = choice.companion;
            return std::nullopt;
          });
      buttons.push_back(Object("", {std::move(button_name), std::move(function)}));
    }
    profiles.push_back(Object("", {Array("buttons", std::move(buttons))}));
  }
  return Array("profiles", std::move(profiles));
}

SettingsDocument::Node SettingsDocument::Dpi() const {
  std::vector<Node> stages;
  for (int i = 0; i < kDpiStageCount; ++i) {
    Node dpi = Value(
        "dpi", ValueType::kInteger,
        [i](const ProfileSettings& s) {
          return Json(ui::DpiShownForStageValue(s.dpiStageValue[i]));
        },
        [i](const Json& value, ProfileSettings& s) -> Error {
          // Finds the slider step whose shown DPI equals the value and stores that step; the first
          // matching step wins.
          for (int v = 0; v < ui::kDpiSliderSteps; ++v) {
            const int shown = ui::DpiShownForStageValue(v);
            if (IntegerIn(value, {shown, shown})) {
              s.dpiStageValue[i] = static_cast<uint8_t>(v);
              return std::nullopt;
            }
          }
          return "expects a DPI the mouse offers, " + Join(OfferedDpis()) + ", not " +
                 JsonText(value);
        });
    Node enabled = Value(
        "enabled", ValueType::kBoolean,
        [i](const ProfileSettings& s) { return Json(s.dpiStageEnabled[i] != 0); },
        [i](const Json& value, ProfileSettings& s) -> Error {
          // ApplyNode has already confirmed a boolean, so get<bool> is not reached with anything
          // else.
          s.dpiStageEnabled[i] = value.get<bool>() ? 1 : 0;
          return std::nullopt;
        });
    Node color = Value(
        "color", ValueType::kText,
        [i](const ProfileSettings& s) { return Json(ColorText(s.dpiStageColor[i])); },
        [i](const Json& value, ProfileSettings& s) -> Error {
          if (Error e = SetColor(value, s.dpiStageColor[i])) return e;
          // The derived colour value is refreshed only after the levels were accepted; a refused
          // colour changes neither.
          s.DeriveDpiStageColorRef(i);
          return std::nullopt;
        });
    stages.push_back(Object("", {std::move(dpi), std::move(enabled), std::move(color)}));
  }
  // The stage in force comes before the per-stage list.
  return Object(
      "dpi",
      {Value(
           "stage", ValueType::kInteger, [](const ProfileSettings& s) { return Json(s.dpiLevel); },
           SetInteger(kStageRange, [](ProfileSettings& s) -> int32_t& { return s.dpiLevel; })),
       Array("stages", std::move(stages))});
}

SettingsDocument::Node SettingsDocument::Lighting() const {
  std::vector<Node> colors;
  for (int k = 0; k < kUserColorCount; ++k) {
    // Each user colour pairs its value with whether it takes part in the colour cycle.
    Node color = Value(
        "color", ValueType::kText,
        [k](const ProfileSettings& s) { return Json(ColorText(s.ledUserColor[k])); },
        [k](const Json& value, ProfileSettings& s) -> Error {
          if (Error e = SetColor(value, s.ledUserColor[k])) return e;
          s.DeriveUserColorRef(k);
          return std::nullopt;
        });
    Node cycle = Value(
        "cycle", ValueType::kBoolean,
        [k](const ProfileSettings& s) { return Json(s.cycleColorEnable[k] != 0); },
        [k](const Json& value, ProfileSettings& s) -> Error {
          s.cycleColorEnable[k] = value.get<bool>() ? 1 : 0;
          return std::nullopt;
        });
    colors.push_back(Object("", {std::move(color), std::move(cycle)}));
  }
  std::vector<Node> lighting;
  lighting.push_back(Value(
      "mode", ValueType::kNameOrNumber,
      [](const ProfileSettings& s) { return ModeName(s.ledType); }, SetMode));
  lighting.push_back(Value(
      "speed", ValueType::kInteger, [](const ProfileSettings& s) { return Json(s.ledCycleTime); },
      SetInteger(kLightingSpeedRange,
                 [](ProfileSettings& s) -> uint8_t& { return s.ledCycleTime; })));
  lighting.push_back(Value(
      "brightness", ValueType::kInteger,
      [](const ProfileSettings& s) { return Json(s.ledBrightness); },
      SetInteger(kBrightnessRange,
                 [](ProfileSettings& s) -> int32_t& { return s.ledBrightness; })));
  lighting.push_back(Value(
      "direction", ValueType::kInteger,
      [](const ProfileSettings& s) { return Json(s.ledFeatureDirection); },
      SetInteger(kDirectionRange,
                 [](ProfileSettings& s) -> int32_t& { return s.ledFeatureDirection; })));
  lighting.push_back(Value(
      "symmetry", ValueType::kBoolean,
      [](const ProfileSettings& s) { return Json(s.ledFeatureSymmetry != 0); },
      [](const Json& value, ProfileSettings& s) -> Error {
        s.ledFeatureSymmetry = value.get<bool>() ? 1 : 0;
        return std::nullopt;
      }));
  lighting.push_back(Array("colors", std::move(colors)));
  return Object("lighting", std::move(lighting));
}

// Recurses through the tree; objects keep their children's keys, while arrays drop them and keep
// only the order.
Json SettingsDocument::RenderNode(const Node& node, const ProfileSettings& settings) const {
  switch (node.kind) {
    case Node::Kind::kValue:
      return node.get(settings);
    case Node::Kind::kObject: {
      Json object = Json::object();
      for (const Node& child : node.children)
        object[child.key] = RenderNode(child, settings);
      return object;
    }
    case Node::Kind::kArray: {
      Json array = Json::array();
      for (const Node& child : node.children)
        array.push_back(RenderNode(child, settings));
      return array;
    }
  }
  return nullptr;
}

Json SettingsDocument::Render(const ProfileSettings& settings) const {
  return RenderNode(root_, settings);
}

// Walks the dotted path from the root one key at a time; an empty path yields the root and an
// empty found_path. A trailing dot leaves an empty last key that names nothing. On failure, the
// error's path is the prefix up to and including the key that failed.
const SettingsDocument::Node* SettingsDocument::Find(std::string_view path, std::string* found_path,
                                                     DocumentError* error) const {
  const Node* node = &root_;
  std::string at;
  size_t pos = 0;
  while (!path.empty() && pos <= path.size()) {
    const size_t dot = std::min(path.find('.', pos), path.size());
    const std::string key(path.substr(pos, dot - pos));
    const std::string next = Child(at, key);
    const std::string where = at.empty() ? "the document" : at;
    const Node* child = nullptr;
    // A leaf has no children, so a path that goes on past a leaf such as "dpi.stage.x" fails here.
    if (node->kind == Node::Kind::kValue) {
      *error = {next, at + " is a single value"};
      return nullptr;
    }
    if (node->kind == Node::Kind::kArray) {
      // At most three digits keeps stoul within range. The round trip through to_string rejects
      // forms such as "01" or "007", so each entry has only one name.
      const bool digits = !key.empty() && key.size() <= 3 &&
                          key.find_first_not_of("0123456789") == std::string::npos;
      size_t index = digits ? std::stoul(key) : node->children.size();
      if (key != std::to_string(index)) index = node->children.size();  // "01" names nothing
      if (index >= node->children.size()) {
        *error = {next, node->children.empty()
                            ? where + " has no entries"
                            : where + " has " + std::to_string(node->children.size()) +
                                  " entries, 0 to " + std::to_string(node->children.size() - 1)};
        return nullptr;
      }
      child = &node->children[index];
    } else {
      // The key is matched among the object's children; a key missing from them yields an error
      // listing every key the object has.
      for (const Node& c : node->children) {
        if (c.key == key) child = &c;
      }
      if (child == nullptr) {
        std::vector<std::string> keys;
        for (const Node& c : node->children)
          keys.push_back(c.key);
        *error = {next, "is not a setting; " + where + " has " + Join(keys)};
        return nullptr;
      }
    }
    node = child;
    at = next;
    pos = dot + 1;
  }
  *found_path = at;
  return node;
}

std::optional<Json> SettingsDocument::RenderAt(const ProfileSettings& settings,
                                               std::string_view path, DocumentError* error) const {
  std::string at;
  const Node* node = Find(path, &at, error);
  if (node == nullptr) return std::nullopt;
  return RenderNode(*node, settings);
}

std::vector<std::string> SettingsDocument::ValuePaths() const {
  std::vector<std::string> paths;
  // Collects leaf paths depth-first in document order, such as "dpi.stage" and then
  // "dpi.stages.0.dpi".
  std::function<void(const Node&, const std::string&)> walk = [&](const Node& n,
                                                                  const std::string& path) {
    if (n.kind == Node::Kind::kValue) {
      paths.push_back(path);
      return;
    }
    for (const Node& c : n.children)
      walk(c, Child(path, c.key));
  };
  walk(root_, "");
  return paths;
}

// An unknown path is recorded as an error and nothing at it is applied; the other inputs still go
// on.
void SettingsDocument::Apply(const Json& value, std::string_view path, DocumentEdit& edit) const {
  std::string at;
  DocumentError error;
  const Node* node = Find(path, &at, &error);
  if (node == nullptr) {
    edit.errors.push_back(std::move(error));
    return;
  }
  ApplyNode(*node, value, at, edit);
}

void SettingsDocument::ApplyNode(const Node& node, const Json& value, const std::string& path,
                                 DocumentEdit& edit) const {
  const std::string where = path.empty() ? "(the document)" : path;
  auto fail = [&](std::string message) { edit.errors.push_back({where, std::move(message)}); };
  switch (node.kind) {
    case Node::Kind::kValue: {
      // kNameOrNumber takes a string or an integer; every type refuses floats and null.
      const bool typed = node.type == ValueType::kInteger   ? value.is_number_integer()
                         : node.type == ValueType::kBoolean ? value.is_boolean()
                         : node.type == ValueType::kText
                             ? value.is_string()
                             : value.is_string() || value.is_number_integer();
      if (!typed) {
        const char* expected = node.type == ValueType::kInteger   ? "an integer"
                               : node.type == ValueType::kBoolean ? "true or false"
                               : node.type == ValueType::kText    ? "a text"
                                                                  : "a name or a number";
        fail(TypeText(expected, value));
        return;
      }
      // The path counts as given even when its value is unchanged, so Finish respects an
      // explicitly restated direction or stage.
      edit.given.insert(path);
      // Equal values skip the setter. This lets rendered output be fed back unchanged, including
      // the fixed button names, without errors.
      if (value == node.get(edit.settings)) return;
      if (Error e = node.set(value, edit.settings)) fail(*std::move(e));
      return;
    }
    case Node::Kind::kObject: {
      std::vector<std::string> keys;
      for (const Node& c : node.children)
        keys.push_back(c.key);
      if (!value.is_object()) {
        fail("expects an object with " + Join(keys) + ", not " + JsonText(value));
        return;
      }
      // An object may give any subset of its keys. Each unknown key is reported alone, and the
      // known ones are still applied.
      for (const auto& [key, item] : value.items()) {
        const auto child = std::find_if(node.children.begin(), node.children.end(),
                                        [&](const Node& c) { return c.key == key; });
        if (child == node.children.end()) {
          edit.errors.push_back({Child(path, key), "is not a setting; " +
                                                       (path.empty() ? "the document" : path) +
                                                       " has " + Join(keys)});
          continue;
        }
        ApplyNode(*child, item, Child(path, key), edit);
      }
      return;
    }
    case Node::Kind::kArray: {
      const size_t n = node.children.size();
      // An array must give every entry; three entries for a list of five is refused outright
      // rather than applied in part.
      if (!value.is_array() || value.size() != n) {
        fail("expects an array of " + std::to_string(n) + " entries, not " +
             (value.is_array() ? std::to_string(value.size()) + " entries" : JsonText(value)));
        return;
      }
      for (size_t i = 0; i < n; ++i)
        ApplyNode(node.children[i], value[i], Child(path, std::to_string(i)), edit);
      return;
    }
  }
}

// Runs after every input, comparing with the settings before the edit, so each rule only fires for
// what the edit touched.
void SettingsDocument::Finish(const ProfileSettings& before, DocumentEdit& edit) const {
  ProfileSettings& s = edit.settings;
  // Choosing a lighting mode in the menu starts it in its first direction.
  if (s.ledType != before.ledType && edit.given.count("lighting.direction") == 0)
    s.ledFeatureDirection = 0;

  if (s.dpiStageEnabled != before.dpiStageEnabled || s.dpiLevel != before.dpiLevel) {
    std::vector<std::string> enabled;
    for (int i = 0; i < kDpiStageCount; ++i) {
      if (Enabled(s, i)) enabled.push_back(std::to_string(i));
    }
    // An edit that disables every stage is refused, even when the stage in force did not change.
    if (enabled.empty()) {
      edit.errors.push_back({"dpi.stages", "at least one DPI stage must stay enabled"});
    } else if (!Enabled(s, s.dpiLevel)) {
      // A stage that was named explicitly but is disabled is an error. Otherwise the stage in
      // force moves to the next enabled one.
      if (edit.given.count("dpi.stage") != 0) {
        edit.errors.push_back({"dpi.stage", "stage " + std::to_string(s.dpiLevel) +
                                                " is not enabled; the enabled stages are " +
                                                Join(enabled)});
      } else {
        // As the window does when the stage in force is switched off: the next enabled one.
        const int from = s.dpiLevel >= 0 && s.dpiLevel < kDpiStageCount ? s.dpiLevel : -1;
        // Candidates start after the stage in force and wrap past the last stage to 0. From -1 (an
        // out-of-range stage), stage 0 is tried first. The `enabled` list is non-empty here, so a
        // candidate is always found.
        for (int step = 1; step <= kDpiStageCount; ++step) {
          const int candidate = (from + step) % kDpiStageCount;
          if (Enabled(s, candidate)) {
            s.dpiLevel = candidate;
            break;
          }
        }
      }
    }
  }

  // Applies only when the cycle flags changed, so settings that already had no cycling colour are
  // not refused for it.
  if (s.cycleColorEnable != before.cycleColorEnable &&
      std::none_of(s.cycleColorEnable.begin(), s.cycleColorEnable.end(),
                   [](int32_t flag) { return flag != 0; })) {
    edit.errors.push_back(
        {"lighting.colors", "at least one colour must take part in the colour cycle"});
  }

  for (int p = 0; p < kProfileCount; ++p) {
    const auto& now = s.buttonFunction[static_cast<size_t>(p)];
    const auto& was = before.buttonFunction[static_cast<size_t>(p)];
    // Only the product's first buttons_ buttons are compared and searched; profiles whose
    // functions did not change are not checked.
    if (std::equal(now.begin(), now.begin() + buttons_, was.begin())) continue;
    if (std::find(now.begin(), now.begin() + buttons_, kLeftClick) == now.begin() + buttons_) {
      edit.errors.push_back({"profiles." + std::to_string(p) + ".buttons",
                             "At least one button must be configured as \"Left Click\"!"});
    }
  }
}

}  // namespace devero::cli
