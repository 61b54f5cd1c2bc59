/*
 * Turns pointer events on the main window into changes of the view and settings, and into signals.
 * Each move or press first runs four hit tests that update the view's hover indexes. A button-down
 * then goes to the handler of the current page, which may toggle DPI stages, start a slider drag,
 * open a menu or emit a request; a button-up acts on the header controls. A drag, once started,
 * takes every later move until the button goes up, or until the pointer leaves without the button
 * down. All state lives in the context's view and settings, except the drag mode.
 */
#include "app/window_clicks.h"

#include "ui/advanced_controls.h"
#include "ui/function_assignment.h"
#include "ui/hit_test.h"
#include "ui/lighting_controls.h"
#include "ui/macro_controls.h"
#include "ui/main_controls.h"
#include "ui/menu_kind.h"
#include "ui/skin_painter.h"

namespace devero {

using ui::AdvancedControl;
using ui::kNoEntry;
using ui::LightingControl;
using ui::MacroControl;
using ui::MainControl;
using ui::SliderMode;

namespace {

// A linear search of a short literal list, used for the sets of lighting modes in which a control
// responds.
bool In(int v, std::initializer_list<int> list) {
  for (int x : list) {
    if (x == v) return true;
  }
  return false;
}

}  // namespace

// Out-of-range stages are ignored, and switching a stage on needs no further checks.
void ToggleDpiStage(ProfileSettings& s, int stage) {
  if (stage < 0 || stage >= kDpiStageCount) return;
  auto& enabled = s.dpiStageEnabled;
  if (enabled[stage] == 0) {
    enabled[stage] = 1;
    return;
  }
  enabled[stage] = 0;
  // The current stage was switched off, so the loop walks forward with wrap-around to the next
  // enabled stage. Its last try lands on `stage` itself, which is now off, so when no other stage
  // is on, the stage is switched back on and stays current.
  if (stage == s.dpiLevel) {
    int candidate = s.dpiLevel;
    for (int tries = 0; tries < kDpiStageCount; ++tries) {
      // With stages 0..N-1, the next candidate after stage N-1 is 0, and the next after stage 1 is
      // 2.
      candidate = candidate >= kDpiStageCount - 1 ? 0 : candidate + 1;
      if (enabled[candidate] != 0) {
        s.dpiLevel = candidate;
        return;
      }
    }
    s.dpiLevel = stage;
    enabled[stage] = 1;
    return;
  }
  // A product file may name no valid stage: the last enabled stage still stays on.
  bool any = false;
  for (uint8_t e : enabled)
    any = any || e != 0;
  // When every stage ended up off, the stage just switched off comes back. It becomes the level
  // only when dpiLevel is outside the stage range.
  if (!any) {
    enabled[stage] = 1;
    if (s.dpiLevel < 0 || s.dpiLevel >= kDpiStageCount) s.dpiLevel = stage;
  }
}

// The colour slots and their toggles are one contiguous range, checked first. Every other entry
// has its own set of modes, and an entry not listed never responds. For example, in mode 2 only
// the mode entry and the brightness slider respond.
bool LightingClickAvailable(int c, int mode) {
  using L = LightingControl;
  if (c >= L::kFirstColour && c <= L::kLastColourToggle) return In(mode, {1, 3, 4, 5});
  switch (c) {
    case L::kMode:
      return true;
    case L::kBrightnessSlider:
      return In(mode, {2, 3, 4, 5});
    case L::kSpeedSlider:
      return !In(mode, {2, 9, 12, 13});
    case L::kSymmetry:
      return In(mode, {3, 4, 5, 7});
    case L::Direction(0):
    case L::Direction(1):
      return In(mode, {3, 4, 5, 7, 10});
    case L::Direction(2):
      return In(mode, {3, 4, 5});
    case L::Direction(3):
      return mode == 3;
    default:
      return false;
  }
}

bool MainWindowClicks::UpdateHover(int x, int y) {
  ui::MainViewState& v = ctx_.View();
  const ui::MainWindowSkin& skin = ctx_.Skin();
  // Off the main page only the first kHeaderEntries main entries are tested, so entries of the
  // main page cannot be hovered elsewhere.
  const int main_count = v.page == ui::kMainPage ? ui::kMainEntries : ui::kHeaderEntries;
  int* indexes[4] = {&v.hoverMain, &v.hoverLighting, &v.hoverAdvanced, &v.hoverMacro};
  const int hits[4] = {ui::HitTest(skin.main, main_count, x, y),
                       ui::HitTest(skin.lighting, LightingControl::kClickable, x, y),
                       ui::HitTest(skin.advanced, ui::kAdvancedEntries, x, y),
                       ui::HitTest(skin.macro, ui::kMacroEntries, x, y)};
  bool changed = false;
  bool now = false;
  // Every index that differs from its new hit is overwritten.
  for (int t = 0; t < 4; ++t) {
    if (*indexes[t] == hits[t]) continue;
    *indexes[t] = hits[t];
    changed = true;
    // The macro table's changes wait for the next paint: its page holds child windows.
    now = now || t != 3;
  }
  // One invalidation covers all the changes. An immediate repaint happens unless the macro index
  // alone changed.
  if (changed) {
    ctx_.InvalidatePage();
    if (now) ctx_.RepaintNow();
  }
  return changed;
}

void MainWindowClicks::OnPointerMove(int x, int y) {
  // While a drag is active the hover indexes stay frozen, and only the slider follows x.
  if (drag_ != SliderMode::kNone) {
    Drag(x);
    return;
  }
  UpdateHover(x, y);
}

void MainWindowClicks::OnPointerLeave(bool left_button_down) {
  // With the button still down the drag survives, so a drag that leaves the window and comes back
  // carries on.
  if (!left_button_down) drag_ = SliderMode::kNone;
}

bool MainWindowClicks::CloseMenus() {
  if (!ctx_.MenuOpen()) return false;
  ctx_.View().profileMenuOpen = false;
  ctx_.CloseMenu();
  ctx_.InvalidatePage();
  return true;
}

// Like CloseMenus, but it uses HideMenu instead of CloseMenu, so the menus are not destroyed.
void MainWindowClicks::OnDialogOpening() {
  if (!ctx_.MenuOpen()) return;
  ctx_.View().profileMenuOpen = false;
  ctx_.HideMenu();
  ctx_.InvalidatePage();
}

bool MainWindowClicks::RecordingBlocks() {
  if (!ctx_.Recording()) return false;
  const ui::MainViewState& v = ctx_.View();
  // Stop, minimise and close stay available while recording.
  if (v.hoverMacro == MacroControl::kRecord || v.hoverMain == MainControl::kMinimise ||
      v.hoverMain == MainControl::kClose)
    return false;
  if (v.hoverMain == kNoEntry && v.hoverMacro == kNoEntry) return false;
  ctx_.Warnings().ShowWarning(kRecordingWarning);
  return true;
}

bool MainWindowClicks::AllHoversEmpty() const {
  const ui::MainViewState& v = ctx_.View();
  return v.hoverMain == kNoEntry && v.hoverAdvanced == kNoEntry && v.hoverMacro == kNoEntry &&
         v.hoverLighting == kNoEntry;
}

// Gives the entry's bottom-left corner on the screen plus the offsets. For example, a window at
// (100, 50) and an entry at x 10, y 20, height 30, with no offsets, give (110, 100).
QPoint MainWindowClicks::BelowEntry(const ui::SkinEntry& e, int dx, int dy) const {
  const QPoint top_left = ctx_.WindowTopLeft();
  return QPoint(top_left.x() + e.x + dx, top_left.y() + e.y + e.height + dy);
}

QRect MainWindowClicks::OnScreen(const ui::SkinEntry& e) const {
  return ui::EntryRect(e).translated(ctx_.WindowTopLeft());
}

void MainWindowClicks::StartDrag(SliderMode mode, int x) {
  // The mode is set first because Drag reads it. The first Drag applies the pressed position at
  // once, so a click without movement already sets a value.
  drag_ = mode;
  Drag(x);
}

void MainWindowClicks::Drag(int x) {
  // The slider's skin entry comes from the table its spec names.
  const ui::SliderSpec& spec = ui::SliderSpecFor(drag_);
  const ui::MainWindowSkin& skin = ctx_.Skin();
  const ui::SkinEntry& e = spec.table == ui::SliderSpec::Table::kAdvanced
                               ? skin.advanced[static_cast<size_t>(spec.entry)]
                               : skin.lighting[static_cast<size_t>(spec.entry)];
  // The DPI slider uses a fixed width rather than the width of its entry.
  const int64_t width = drag_ == SliderMode::kDpiValue ? ui::kDpiSliderWidth : e.width;
  const int level = ui::SliderValue(true, x, e.x, width, spec.steps);
  ui::StoreSliderLevel(drag_, level, ctx_.Settings());
  ctx_.InvalidateAll();
}

void MainWindowClicks::OnButtonDown(int x, int y) {
  // The order matters. The hover is refreshed so the click acts on the current position.
  // Macro-page edits end before anything else. The recording check can swallow the click before
  // anything changes. Menus close before a page handler may open a new one.
  UpdateHover(x, y);
  ui::MainViewState& v = ctx_.View();
  if (v.page == ui::kMacroPage) Q_EMIT listEditsEnding();
  if (RecordingBlocks()) return;
  // The pressed state is shown only when the pointer is over some entry.
  if (!AllHoversEmpty()) {
    v.pressed = true;
    ctx_.InvalidatePage();
  }
  CloseMenus();
  bool go_on = true;
  switch (v.page) {
    case ui::kMainPage:
      go_on = MainPage(x);
      break;
    case ui::kAdvancedPage:
      AdvancedPage(x);
      break;
    case ui::kMacroPage:
      MacroPage();
      break;
    default:
      LightingPage(x);
      break;
  }
  // A false from MainPage (the left-click warning) skips the header and profile menus and the
  // repaint.
  if (!go_on) return;
  const auto& main = ctx_.Skin().main;
  // These two menus are checked on every page, because the header entries are hit-tested on all
  // pages.
  if (v.hoverMain == MainControl::kHeaderMenu) {
    const ui::SkinEntry& e = main[MainControl::kHeaderMenu];
    ctx_.OpenMenu(ui::MenuKind::kHeader, BelowEntry(e, 0, 0), OnScreen(e), e.width + 80, 360);
  }
  if (v.hoverMain == MainControl::kProfile) {
    v.profileMenuOpen = true;
    const ui::SkinEntry& e = main[MainControl::kProfile];
    ctx_.OpenMenu(ui::MenuKind::kProfile, BelowEntry(e, 0, -134), OnScreen(e), e.width, 360);
  }
  // The advanced and lighting pages repaint fully; the other pages repaint through the page
  // region.
  if (v.page == ui::kAdvancedPage || v.page == ui::kLightingPage) {
    ctx_.InvalidateAll();
  } else {
    ctx_.InvalidatePage();
  }
  ctx_.RepaintNow();
}

bool MainWindowClicks::MainPage(int) {
  ui::MainViewState& v = ctx_.View();
  const int h = v.hoverMain;
  const int n = ctx_.Product().keyNum;
  const int button = MainControl::ButtonOfField(h, n);
  // Tabs after the main tab request their page; the main tab itself does nothing here, since this
  // is already the main page.
  if (h > MainControl::kMainTab && h <= MainControl::kLastTab) {
    Q_EMIT pageRequested(MainControl::PageOfTab(h));
  } else if (button >= 0) {
    // A button's function menu opens only while some other button still has left click; otherwise
    // a warning ends the click.
    if (!ui::OtherButtonHasLeftClick(ctx_.Settings(), ctx_.Product(), button)) {
      ctx_.Warnings().ShowWarning(kLeftClickWarning);
      return false;
    }
    const ui::SkinEntry& e = ctx_.Skin().main[static_cast<size_t>(h)];
    ctx_.OpenFunctionMenu(h, BelowEntry(e, 1, 0), OnScreen(e), e.width + 1, 405);
  } else if (h >= MainControl::kFirstDpiStageSwitch && h <= MainControl::kLastDpiStageSwitch) {
    ToggleDpiStage(ctx_.Settings(), h - MainControl::kFirstDpiStageSwitch);
  } else if (h == kNoEntry) {
    Q_EMIT windowMoveRequested();
  }
  return true;
}

void MainWindowClicks::AdvancedPage(int x) {
  const ui::MainViewState& v = ctx_.View();
  ProfileSettings& s = ctx_.Settings();
  const int m = v.hoverMain;
  const int a = v.hoverAdvanced;
  using A = AdvancedControl;
  if (MainControl::IsTab(m) && m != MainControl::kAdvancedTab) {
    Q_EMIT pageRequested(MainControl::PageOfTab(m));
  } else if (A::In(a, A::kFirstStageSwitch, A::kLastStageSwitch)) {
    ToggleDpiStage(s, a - A::kFirstStageSwitch);
  } else if (A::In(a, A::kFirstStageCard, A::kLastStageCard)) {
    const int stage = a - A::kFirstStageCard;
    // A stage card selects its stage only when that stage is enabled, so dpiLevel keeps naming an
    // enabled stage.
    if (s.dpiStageEnabled[static_cast<size_t>(stage)] != 0) s.dpiLevel = stage;
  } else if (A::In(a, A::kFirstStageColour, A::kLastStageColour)) {
    if (const auto rgb = ctx_.ChooseColour())
      s.SetDpiStageColorFromRgb(a - A::kFirstStageColour, *rgb);
    // The repaint happens whether or not the colour dialog was cancelled.
    ctx_.InvalidateAll();
  } else if (a == A::kDpiSlider) {
    StartDrag(SliderMode::kDpiValue, x);
  } else if (a == A::kPointerSpeedSlider) {
    StartDrag(SliderMode::kDpiSpeed, x);
  } else if (a == A::kScrollSpeedSlider) {
    StartDrag(SliderMode::kWheelSpeed, x);
  } else if (a == A::kRapidFireSlider) {
    StartDrag(SliderMode::kFireTime, x);
  } else if (A::In(a, A::kFirstReportRate, A::kLastReportRate)) {
    // The long and short rows of report rates both map their offset in the row to usbSpeed, then
    // derive the rate code.
    s.usbSpeed = static_cast<uint8_t>(a - A::kFirstReportRate);
    s.DeriveReportRateCode();
  } else if (A::In(a, A::kFirstShortReportRate, A::kLastShortReportRate)) {
    s.usbSpeed = static_cast<uint8_t>(a - A::kFirstShortReportRate);
    s.DeriveReportRateCode();
  } else if (a == kNoEntry && m == kNoEntry) {
    Q_EMIT windowMoveRequested();
  }
}

void MainWindowClicks::MacroPage() {
  const ui::MainViewState& v = ctx_.View();
  const int m = v.hoverMain;
  if (MainControl::IsTab(m) && m != MainControl::kMacroTab) {
    Q_EMIT pageRequested(MainControl::PageOfTab(m));
  } else if (v.hoverMacro != kNoEntry) {
    Q_EMIT macroEntryPressed(v.hoverMacro);
  } else if (m == kNoEntry) {
    Q_EMIT windowMoveRequested();
  }
}

void MainWindowClicks::LightingPage(int x) {
  const ui::MainViewState& v = ctx_.View();
  ProfileSettings& s = ctx_.Settings();
  const int m = v.hoverMain;
  const int c = v.hoverLighting;
  const int mode = s.ledType;
  if (MainControl::IsTab(m) && m != MainControl::kLightingTab) {
    Q_EMIT pageRequested(MainControl::PageOfTab(m));
  } else if (c == kNoEntry) {
    if (m == kNoEntry) Q_EMIT windowMoveRequested();
  } else if (!LightingClickAvailable(c, mode)) {
    // Not available in this mode.
  } else if (c <= LightingControl::kLastColour) {
    const int slot = c - LightingControl::kFirstColour;
    // The colour dialog opens only when user colours are on and this slot's cycle flag is set.
    if (s.ledUserColorEnable != 0 && s.cycleColorEnable[static_cast<size_t>(slot)] != 0) {
      if (const auto rgb = ctx_.ChooseColour()) s.SetUserColorFromRgb(slot, *rgb);
    }
  } else if (c <= LightingControl::kLastColourToggle) {
    int32_t& flag =
        s.cycleColorEnable[static_cast<size_t>(c - LightingControl::kFirstColourToggle)];
    int on = 0;
    for (int32_t f : s.cycleColorEnable)
      on += f != 0;
    // A toggle can always be switched on, but only switched off while at least two are on, so one
    // colour stays in the cycle. With flags 1, 0, 0, clicking the first toggle leaves it on.
    if (flag == 0) {
      flag = 1;
    } else if (on >= 2) {
      flag = 0;
    }
    s.DeriveCycleColorMaskFromFlags();
  } else if (c == LightingControl::kMode) {
    const ui::SkinEntry& e = ctx_.Skin().lighting[LightingControl::kMode];
    ctx_.OpenMenu(ui::MenuKind::kLightingMode, BelowEntry(e, 0, 0), OnScreen(e), e.width, 405);
  } else if (c == LightingControl::kSpeedSlider) {
    StartDrag(SliderMode::kLedCycleTime, x);
  } else if (c == LightingControl::kBrightnessSlider) {
    StartDrag(SliderMode::kLedBrightness, x);
  } else if (c == LightingControl::kSymmetry) {
    // The symmetry value flips between 0 and 1.
    s.ledFeatureSymmetry = s.ledFeatureSymmetry == 0 ? 1 : 0;
  } else if (c >= LightingControl::kFirstDirection && c <= LightingControl::kLastDirection) {
    s.ledFeatureDirection = c - LightingControl::kFirstDirection;
  }
  ctx_.InvalidateAll();
}

void MainWindowClicks::OnButtonUp(int x, int y) {
  // The header actions fire on release, after the same hover and recording checks as the press.
  UpdateHover(x, y);
  if (RecordingBlocks()) return;
  ui::MainViewState& v = ctx_.View();
  v.pressed = false;
  switch (v.hoverMain) {
    // Minimise, close and tray clear the hover first, so the control is not drawn hovered
    // afterwards.
    case MainControl::kMinimise:
      v.hoverMain = kNoEntry;
      Q_EMIT minimiseRequested();
      break;
    case MainControl::kClose:
      v.hoverMain = kNoEntry;
      // Close returns here, before the repaint and the reset of the drag mode below.
      Q_EMIT closeRequested();
      return;
    case MainControl::kToTray:
      v.hoverMain = kNoEntry;
      Q_EMIT hideToTrayRequested();
      break;
    case MainControl::kApply:
      Q_EMIT applyRequested();
      break;
    case MainControl::kChinese:
      Q_EMIT languageRequested(0);
      break;
    case MainControl::kEnglish:
      Q_EMIT languageRequested(1);
      break;
    case MainControl::kImport:
      Q_EMIT importRequested();
      break;
    case MainControl::kExport:
      Q_EMIT exportRequested();
      break;
    case MainControl::kReset:
      Q_EMIT resetRequested();
      break;
    case MainControl::kSupport:
      Q_EMIT supportPageRequested();
      break;
    default:
      break;
  }
  if (v.page == ui::kAdvancedPage || v.page == ui::kLightingPage) {
    ctx_.InvalidateAll();
  } else {
    ctx_.InvalidatePage();
  }
  // Releasing the button ends any drag.
  drag_ = SliderMode::kNone;
}

}  // namespace devero
