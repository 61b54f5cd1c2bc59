#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/function_names.h"
#include "profile/product_description.h"
#include "profile/profile_settings.h"

namespace devero::cli {

// A value the document cannot take, and what it can.
struct DocumentError {
  std::string path;
  std::string message;

  bool operator==(const DocumentError&) const = default;
};

// A settings record being changed by documents and PATH=VALUE arguments.
struct DocumentEdit {
  explicit DocumentEdit(const ProfileSettings& before) : settings(before) {}

  ProfileSettings settings;
  std::set<std::string> given;  // the values the input named
  std::vector<DocumentError> errors;
};

// The settings as a person reads them: names for functions, lighting modes and buttons, the
// DPI and report rate as the performance page shows them, colours as "#rrggbb". Reading gives
// the document (or one part of it by path, "dpi.stages.2.dpi"); writing takes a whole or
// partial document and checks every value. A value equal to what the document shows changes
// nothing, so any document that `get` printed goes back unchanged.
class SettingsDocument {
 public:
  SettingsDocument(const ProductDescription& product,
                   const std::array<std::u16string, kMaxButtons>& button_names,
                   const FunctionNames& functions);
  SettingsDocument(const SettingsDocument&) = delete;
  SettingsDocument& operator=(const SettingsDocument&) = delete;

  nlohmann::ordered_json Render(const ProfileSettings& settings) const;
  // The part at `path` ("" for all); nothing, with *error set, for a path that names nothing.
  std::optional<nlohmann::ordered_json> RenderAt(const ProfileSettings& settings,
                                                 std::string_view path, DocumentError* error) const;
  // Every path that names one value.
  std::vector<std::string> ValuePaths() const;

  // Applies `value` to the part at `path` ("" for a whole document).
  void Apply(const nlohmann::ordered_json& value, std::string_view path, DocumentEdit& edit) const;
  // After the last Apply: the rules the window keeps. A new lighting mode resets the direction
  // unless one was given; disabling the DPI stage in force moves to the next enabled stage
  // unless a stage was given; one DPI stage, one cycle colour and, in each profile whose
  // buttons changed, one Left Click must remain.
  void Finish(const ProfileSettings& before, DocumentEdit& edit) const;

 private:
  enum class ValueType { kInteger, kBoolean, kText, kNameOrNumber };
  struct Node {
    enum class Kind { kValue, kObject, kArray };
    Kind kind = Kind::kValue;
    std::string key;
    std::vector<Node> children;
    ValueType type = ValueType::kInteger;
    std::function<nlohmann::ordered_json(const ProfileSettings&)> get;
    // An error text, or nothing when the value was stored.
    std::function<std::optional<std::string>(const nlohmann::ordered_json&, ProfileSettings&)> set;
  };

  static Node Object(std::string key, std::vector<Node> children);
  static Node Array(std::string key, std::vector<Node> items);
  static Node Value(
      std::string key, ValueType type,
      std::function<nlohmann::ordered_json(const ProfileSettings&)> get,
      std::function<std::optional<std::string>(const nlohmann::ordered_json&, ProfileSettings&)>
          set);

  Node Profiles(const std::array<std::u16string, kMaxButtons>& button_names) const;
  Node Dpi() const;
  Node Lighting() const;

  const Node* Find(std::string_view path, std::string* found_path, DocumentError* error) const;
  nlohmann::ordered_json RenderNode(const Node& node, const ProfileSettings& settings) const;
  void ApplyNode(const Node& node, const nlohmann::ordered_json& value, const std::string& path,
                 DocumentEdit& edit) const;

  int buttons_;
  const FunctionNames& functions_;
  Node root_;
};

}  // namespace devero::cli
