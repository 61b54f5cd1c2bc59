#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "app/library_edit_context.h"
#include "app/macro_library_presenter.h"
#include "macro/lighting_list.h"
#include "macro/macro_editor.h"
#include "macro/macro_library.h"
#include "macro/macro_recorder.h"
#include "macro/macro_state.h"
#include "macro/step_list.h"
#include "paths/runtime_paths.h"
#include "platform/clock/clock.h"
#include "platform/user/warning_service.h"
#include "ui/function_menus.h"
#include "ui/macro_page_widgets.h"
#include "ui/skin_tables.h"
#include "ui/x11_keyboard_grab.h"

class QWidget;

namespace devero {

inline constexpr char16_t kSelectMacroWarning[] = u" Please select a macro";
inline constexpr char16_t kGrabRefusedWarning[] =
    u"The keyboard could not be captured (another program holds it, or the desktop does not "
    u"allow it): only keys typed into this window are recorded.";

// What the macro page works with besides its own objects. Everything outlives the page.
struct MacroPageDeps {
  // The page's child windows: built before the library, which fills them.
  ui::MacroPageWidgets& page;
  MacroState& macros;
  MacroLibraryPresenter& library;
  const RuntimePaths& paths;
  WarningService& warnings;
  Clock& clock;
  const ui::MainWindowSkin& skin;
  ui::SkinImages& images;
  ui::FunctionMenus& menus;
  const ui::MenuContext& menu_context;
  QWidget& window;
  // The window's invalidation of the macro page, and its label font.
  std::function<void()> repaint;
  std::function<QFont()> font;
  std::function<QString()> title;
};

// The library ends a recording when its rows change, while the recorder comes with the macro
// page, which is built on the library: the library holds the relay, the page is set into it.
class RecordingRelay final : public RecordingControl {
 public:
  void Set(RecordingControl* target) { target_ = target; }
  bool IsRecording() const override { return target_ != nullptr && target_->IsRecording(); }
  void EndRecording() override {
    if (target_ != nullptr) target_->EndRecording();
  }

 private:
  RecordingControl* target_ = nullptr;
};

// The macro page: its child windows, the recorder, the step editor, and the clicks on its own
// entries.
class MacroPageController final : public RecordingControl {
 public:
  explicit MacroPageController(const MacroPageDeps& deps);
  ~MacroPageController() override;
  MacroPageController(const MacroPageController&) = delete;
  MacroPageController& operator=(const MacroPageController&) = delete;

  // Entering the page creates its lists and fills them; leaving takes them away.
  void Enter();
  void Leave();
  bool shown() const { return page_.created(); }
  void EndEdits() { page_.EndEdits(); }
  void SetLanguage(int language_is_english);
  // A click on one of the page's own entries (macro table).
  void ButtonDown(int entry);
  // The program ends: open dialogs end with result 0.
  void CloseDialogs();

  // The menus' choices that belong to the page.
  void MenuAction(ui::MenuKind kind, int item);
  void MoreOptions(int item);
  void LightingModeChoice(int row);
  void LightingColourChoice(int row);

  std::optional<int> SelectedMacroRepeatMode() const;

  // RecordingControl.
  bool IsRecording() const override { return recorder_.recording(); }
  void EndRecording() override { recorder_.End(); }

 private:
  int SelectedRow() const;
  const GroupListRow* Row(int row) const;
  void MakeSelectedRowCurrent();
  void RightRelease(ui::MacroList list, int row, QPoint global);
  bool LightingStepSelected();
  void OpenMenuAt(ui::MenuKind kind, QPoint global, QPoint pointer);

  MacroPageDeps deps_;
  ui::MacroPageWidgets& page_;
  StepList step_list_;
  LightingList lighting_list_;
  LibraryEditContext edit_context_;
  ui::X11KeyboardGrab grab_;
  MacroRecorder recorder_;
  MacroEditor editor_;
  QPointer<QDialog> gun_;
};

}  // namespace devero
