#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "device/group_macro_source.h"
#include "macro/macro_users.h"
#include "platform/user/warning_service.h"
#include "profile/background_save.h"
#include "profile/product_description.h"
#include "profile/profile_settings.h"

namespace devero {

// One button of one profile.
struct ProfileButton {
  int profile = 0;
  int button = 0;
  bool operator==(const ProfileButton&) const = default;
};

// A group macro code after the library moved its macros: the code of the macro's new place, or
// kMissingMacroCode when the macro is gone. Codes that name no place a macro can have stay.
int32_t MovedMacroCode(int32_t code, const MacroMove& move);

// The product's buttons, in the four profiles, whose function is macro `macro` of group
// `group` (kAnyMacro: any macro of the group).
std::vector<ProfileButton> ButtonsPlaying(const ProfileSettings& settings,
                                          const ProductDescription& product, int group, int macro);
// The product's buttons whose group macro code names no macro of `groups`.
std::vector<ProfileButton> ButtonsWithMissingMacro(const ProfileSettings& settings,
                                                   const ProductDescription& product,
                                                   const GroupMacroSource& groups);

// The buttons of the profiles as users of the macro library of the language in force (the
// codes carry no language: the download and the window read them against that library). They
// are named in its questions, and follow their macros when groups or macros are deleted, in
// the record and in the product file at once, since the library on disk changed at once.
class ButtonMacros final : public MacroUsers {
 public:
  // "Profile 2: Back Button", as the window shows them.
  using ButtonName = std::function<std::u16string(ProfileButton)>;

  ButtonMacros(ProfileSettings& settings, const ProductDescription& product,
               BackgroundSave& background_save, std::filesystem::path product_file, ButtonName name)
      : settings_(settings),
        product_(product),
        background_save_(background_save),
        product_file_(std::move(product_file)),
        name_(std::move(name)) {}

  std::vector<std::u16string> UsersOf(int group, int macro) const override;
  void MacrosMoved(const MacroMove& move) override;

  // Before Apply saves and downloads: buttons whose macro no longer exists get no function, as
  // the download would give them, after one warning that names them. How many there were.
  int ClearMissingMacros(const GroupMacroSource& groups, WarningService& warnings);

 private:
  std::vector<std::u16string> Names(const std::vector<ProfileButton>& buttons) const;

  ProfileSettings& settings_;
  const ProductDescription& product_;
  BackgroundSave& background_save_;
  std::filesystem::path product_file_;
  ButtonName name_;
};

}  // namespace devero
