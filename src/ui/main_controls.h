#pragma once

// The main window's table ("BUTTONPOS" of skin_main): the header 0..19, drawn and hit on every
// page, then the main page's controls. No Qt: the skin generator writes the same entries.

namespace devero::ui {

struct MainControl {
  enum Entry : int {
    kMinimise = 0,
    kClose = 1,
    kToTray = 2,
    kApply = 3,
    kChinese = 4,
    kEnglish = 5,
    // The tabs of pages 0 to 3, in page order.
    kMainTab = 6,
    kAdvancedTab = 7,
    kMacroTab = 8,
    kLightingTab = 9,
    kProfile = 10,
    kImport = 14,
    kExport = 15,
    kReset = 16,
    kHeaderMenu = 17,
    kSupport = 19,

    // Main page: button k's function field is kFirstFunctionField + k, its name
    // kFirstButtonName + k.
    kFirstFunctionField = 20,
    kButtonHeading = 29,
    kFunctionHeading = 30,
    kHint = 31,
    kFirstButtonName = 35,
    // Switches of DPI stages 0..2.
    kFirstDpiStageSwitch = 47,
    kLastDpiStageSwitch = 49,
  };

  // Entries of the table, and of its header.
  static constexpr int kCount = 50;
  static constexpr int kHeaderCount = 20;

  static constexpr int kFirstTab = kMainTab;
  static constexpr int kLastTab = kLightingTab;

  // The tab of a page (0..3) and the page of a tab entry.
  static constexpr int TabOfPage(int page) { return kFirstTab + page; }
  static constexpr int PageOfTab(int entry) { return entry - kFirstTab; }
  static constexpr bool IsTab(int entry) { return entry >= kFirstTab && entry <= kLastTab; }

  static constexpr int FunctionField(int button) { return kFirstFunctionField + button; }
  static constexpr int ButtonName(int button) { return kFirstButtonName + button; }
  // The button of a function field or name entry among `buttons` buttons; -1 for other entries.
  static constexpr int ButtonOfField(int entry, int buttons) {
    return entry >= kFirstFunctionField && entry < kFirstFunctionField + buttons
               ? entry - kFirstFunctionField
               : -1;
  }
  static constexpr int ButtonOfName(int entry, int buttons) {
    return entry >= kFirstButtonName && entry < kFirstButtonName + buttons
               ? entry - kFirstButtonName
               : -1;
  }
};

}  // namespace devero::ui
