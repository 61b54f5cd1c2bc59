/*
 * Backs the get and set commands. LoadedSettings::Load reads the product file's profiles, the
 * English skin's button and function names, and the macro library's names, then builds a
 * SettingsDocument over them. RunGet prints the whole document, one value, or the list of value
 * paths. RunSet feeds every PATH=VALUE argument and every document file into one DocumentEdit,
 * then lets the document check the rules between settings. It writes the product file only when
 * there are no errors and the saved profile text differs.
 */
#include "cli/settings_commands.h"

#include <cctype>

#include "app/startup_reads.h"
#include "cli/document_input.h"
#include "cli/english_skin_names.h"
#include "cli/json_text.h"
#include "macro/headless_macro_library.h"
#include "platform/fs/file_ops.h"
#include "platform/ini/ini_document.h"
#include "platform/text/utf.h"
#include "profile/profile_store.h"

namespace devero::cli {
namespace {

using Json = nlohmann::ordered_json;

// Enough to see what is wrong with a document without burying the first lines.
constexpr size_t kMaxErrorsShown = 20;

// The product file's profile part as a save would write it.
std::string SavedForm(ProfileSettings settings) {
  // Both sides of RunSet's change test go through this same serialization, so an edit that only
  // restates current values compares equal and causes no write.
  ini::IniDocument doc;
  doc.Set(u"Init", u"CurConfig", ToU16(settings.currentProfile));
  for (int n = 0; n < kProfileCount; ++n)
    ProfileStore::SaveProfileInto(doc, n, settings);
  return doc.Serialize();
}

void PrintErrors(const std::vector<DocumentError>& errors, std::ostream& err) {
  // With 25 errors, the first 20 are printed, followed by "and 5 more".
  for (size_t i = 0; i < errors.size() && i < kMaxErrorsShown; ++i)
    err << "devero-cli: " << errors[i].path << ": " << errors[i].message << '\n';
  if (errors.size() > kMaxErrorsShown)
    err << "devero-cli: and " << errors.size() - kMaxErrorsShown << " more\n";
}

}  // namespace

std::unique_ptr<LoadedSettings> LoadedSettings::Load(RuntimePaths& paths, WarningService& warnings,
                                                     std::string* error) {
  // This is checked before any read, so a missing product file is reported as such rather than as
  // a failed read further in.
  if (!fs::FileExists(paths.ProductFile())) {
    *error = "there is no product file " + paths.ProductFile().string();
    return nullptr;
  }
  auto loaded = std::make_unique<LoadedSettings>();
  RunStartupReads(paths, loaded->product, loaded->settings, warnings);
  const auto names = ReadEnglishSkinNames(paths.SkinDirectory(), error);
  // The message in *error comes from the skin reader, which is handed the same pointer.
  if (!names) return nullptr;
  // The group index and macro names must be read before FunctionNames is built from the library's
  // state.
  HeadlessMacroLibrary headless(paths, warnings);
  headless.library.ReadGroupIndex(false);
  headless.library.BuildMacroNames();
  loaded->functions = std::make_unique<FunctionNames>(names->functions, headless.state);
  // The document is built last because it takes the product's button count and the function names
  // built just above.
  loaded->document =
      std::make_unique<SettingsDocument>(loaded->product, names->buttons, *loaded->functions);
  return loaded;
}

int RunGet(RuntimePaths& paths, CliWarnings& warnings, const std::string& path, bool list_paths,
           std::ostream& out, std::ostream& err) {
  std::string error;
  const auto loaded = LoadedSettings::Load(paths, warnings, &error);
  if (!loaded) {
    err << "devero-cli: " << error << '\n';
    return kExitNoInput;
  }
  // With list_paths, the path argument is not looked at.
  if (list_paths) {
    for (const std::string& p : loaded->document->ValuePaths())
      out << p << '\n';
    return 0;
  }
  DocumentError bad;
  const auto value = loaded->document->RenderAt(loaded->settings, path, &bad);
  if (!value) {
    // The one error is wrapped in a vector to reuse the capped printer.
    PrintErrors({bad}, err);
    return kExitDataError;
  }
  out << ReadableJson(*value) << '\n';
  return 0;
}

// The text before the first '=' must be dot-separated components of ASCII letters and digits, the
// first character a letter, with no empty component. For example, "dpi.stage=2" and
// "profiles.0.buttons=[]" pass, while "./a=1", "a..b=1", "a.=1" and "settings.json" (which has no
// '=') are taken as files.
bool IsAssignment(const std::string& argument) {
  const size_t equals = argument.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  bool component_start = true;
  for (size_t i = 0; i < equals; ++i) {
    const auto c = static_cast<unsigned char>(argument[i]);
    if (c == '.') {
      if (component_start) return false;
      component_start = true;
    } else if (std::isalnum(c) != 0 && c < 0x80) {
      if (i == 0 && std::isalpha(c) == 0) return false;
      component_start = false;
    } else {
      return false;
    }
  }
  // A key ending in '.' leaves a component open and is refused.
  return !component_start;
}

int RunSet(RuntimePaths& paths, CliWarnings& warnings, const std::vector<std::string>& inputs,
           std::istream& in, std::ostream& err, const std::function<int()>& apply) {
  std::string error;
  const auto loaded = LoadedSettings::Load(paths, warnings, &error);
  if (!loaded) {
    err << "devero-cli: " << error << '\n';
    return kExitNoInput;
  }
  const ProfileSettings& before = loaded->settings;
  // All inputs edit one copy of the loaded settings in order, so a later input overrides an
  // earlier one, and errors pile up instead of stopping the run.
  DocumentEdit edit(before);
  for (const std::string& input : inputs) {
    if (IsAssignment(input)) {
      // The split is at the first '=', so the value text may itself contain '='.
      const size_t equals = input.find('=');
      loaded->document->Apply(ParseValueArgument(std::string_view(input).substr(equals + 1)),
                              std::string_view(input).substr(0, equals), edit);
      continue;
    }
    ReadFailure failure;
    const auto text = ReadDocumentText(input, in, &failure);
    if (!text) {
      err << "devero-cli: " << failure.message << '\n';
      // An input refused for its size counts as bad data (65); any other read failure counts as
      // missing input (66).
      return failure.too_large ? kExitDataError : kExitNoInput;
    }
    const auto document = ParseDocument(*text, &error);
    if (!document) {
      err << "devero-cli: " << (input == "-" ? "standard input" : input)
          << " is not a settings document: " << error << '\n';
      return kExitDataError;
    }
    loaded->document->Apply(*document, "", edit);
  }
  // Cross-setting rules run once, after every input, so they judge the final combination and not
  // each step.
  loaded->document->Finish(before, edit);
  if (!edit.errors.empty()) {
    PrintErrors(edit.errors, err);
    err << "devero-cli: nothing was changed\n";
    return kExitDataError;
  }
  // The file is left untouched when nothing saved would change, yet apply still runs below.
  if (SavedForm(before) != SavedForm(edit.settings)) {
    ProfileStore store(edit.settings, warnings);
    if (!store.SaveAll(paths.ProductFile())) {
      err << "devero-cli: the settings could not be saved into " << paths.ProductFile() << '\n';
      return kExitCannotCreate;
    }
  }
  // apply runs only after a successful save or when no save was needed; its status becomes the
  // command's status.
  return apply ? apply() : 0;
}

}  // namespace devero::cli
