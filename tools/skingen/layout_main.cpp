// The main window: its four pages' pictures and its four skin description files.
#include <QPainter>

#include "layout_pages.h"
#include "layout_util.h"
#include "ui/advanced_controls.h"
#include "ui/lighting_controls.h"
#include "ui/macro_controls.h"
#include "ui/main_controls.h"

namespace skingen {
namespace {

using devero::ui::AdvancedControl;
using devero::ui::LightingControl;
using devero::ui::MacroControl;
using devero::ui::MacroDisplay;
using devero::ui::MacroEditBox;
using devero::ui::MainControl;

// "EDIT" and "MACRODISPLAY" rectangles are child windows, not controls.
Entry Rect(int key, QRect r, const char* name) {
  // Every child rectangle is a kChild entry with empty English and Chinese text, so only the key,
  // the rectangle and the name differ between them.
  return E(key, r, Look::kChild, "", "", name);
}

// Keys 100 to 103 appear only in the "mac" picture set. The skin_mac tables place the same four
// rectangles under the MacroDisplay and MacroEditBox keys instead.
std::vector<Entry> MacroChildren() {
  return {Rect(100, kGroupList, "group_list"), Rect(101, kStepList, "step_list"),
          Rect(102, kLightList, "lighting_list"), Rect(103, kCountEdit, "repeat_count_edit")};
}

}  // namespace

// Builds four picture sets and four skin files from the same entry lists. The pictures and the
// BUTTONPOS tables therefore share each control's key and rectangle.
void AddMainWindow(Skin& skin, int buttons) {
  const std::vector<Entry> header = HeaderEntries();
  const std::vector<Entry> main_page = MainPageEntries(buttons);
  const std::vector<Entry> advanced = AdvancedEntries();
  const std::vector<Entry> lighting = LightingEntries();
  const std::vector<Entry> macro = MacroEntries();

  // Every page is prefixed with the header entries. header_count records how many leading entries
  // belong to the header, since Concat puts them first.
  auto page = [&](const char* prefix, std::vector<Entry> entries,
                  std::function<void(QPainter&)> background) {
    ImageSet set;
    set.prefix = QString::fromLatin1(prefix);
    set.size = QSize(kMainWidth, kMainHeight);
    set.corner_radius = 14;
    set.write_mask = false;  // one mask for the four pages
    set.paint_background = std::move(background);
    set.entries = Concat(header, entries);
    set.header_count = header.size();
    return set;
  };
  skin.image_sets.push_back(
      page("main", main_page, [buttons](QPainter& p) { PaintMainPage(p, buttons); }));
  // This must follow the first push_back, so that back() is the "main" set. That makes "main" the
  // only set that writes the mask.
  skin.image_sets.back().write_mask = true;
  skin.image_sets.push_back(page("advanced", advanced, PaintAdvancedPage));
  // The macro picture gets the child rectangles appended so that they are laid out with the page.
  // The skin_mac BUTTONPOS table below takes the macro entries alone.
  skin.image_sets.push_back(page("mac", Concat(macro, MacroChildren()), PaintMacroPage));
  skin.image_sets.push_back(page("led", lighting, PaintLightingPage));

  SkinFile main_file{
      QStringLiteral("INI_EN/skin_main_en.ini"), QStringLiteral("INI_CN/skin_main.ini"), {}};
  // Only this file's BUTTONPOS table includes the header entries. The other three files list their
  // page's entries without them.
  main_file.tables.push_back(
      MakeTable("BUTTONPOS", 0, MainControl::kCount, Concat(header, main_page)));
  std::vector<Entry> names;
  // Keys run from 1 to 47 inclusive, matching the 1..47 range given to FUN_STRING below. Each
  // entry is a label holding both language names of one function.
  for (int n = 1; n <= 47; ++n) {
    Entry e;
    e.key = n;
    e.look = Look::kLabel;
    e.en = FunctionName(n, Language::kEnglish);
    e.cn = FunctionName(n, Language::kChinese);
    names.push_back(e);
  }
  main_file.tables.push_back(MakeTable("FUN_STRING", 1, 47, names));
  // This EDIT table is passed no entries at all.
  main_file.tables.push_back(MakeTable("EDIT", 0, 4, {}));
  skin.files.push_back(main_file);

  skin.files.push_back({QStringLiteral("INI_EN/skin_advance_en.ini"),
                        QStringLiteral("INI_CN/skin_advance.ini"),
                        {MakeTable("BUTTONPOS", 0, AdvancedControl::kCount, advanced)}});
  skin.files.push_back({QStringLiteral("INI_EN/skin_color_en.ini"),
                        QStringLiteral("INI_CN/skin_color.ini"),
                        {MakeTable("BUTTONPOS", 0, LightingControl::kCount, lighting)}});
  skin.files.push_back(
      {QStringLiteral("INI_EN/skin_mac_en.ini"),
       QStringLiteral("INI_CN/skin_mac.ini"),
       {MakeTable("BUTTONPOS", 0, MacroControl::kCount, macro),
        MakeTable("EDIT", 0, 3, {Rect(MacroEditBox::kRepeatCount, kCountEdit, "repeat_count")}),
        MakeTable("MACRODISPLAY", 1, 3,
                  {Rect(MacroDisplay::kGroupList, kGroupList, "group_list"),
                   Rect(MacroDisplay::kStepList, kStepList, "step_list"),
                   Rect(MacroDisplay::kLightingList, kLightList, "lighting_list")})}});
}

}  // namespace skingen
