// The header shared by the main window's four pages, and the bars around them.
#include <QPainter>

#include "layout_pages.h"
#include "layout_util.h"
#include "theme.h"
#include "ui/main_controls.h"

namespace skingen {
namespace {

// The header bar covers y 0 to 60 and the footer bar covers y 600 to kMainHeight; HeaderEntries
// places its controls inside these bands.
constexpr int kHeaderHeight = 60;
constexpr int kFooterTop = 600;

// Draws the logo: a mouse outline 20x30 at (26, 15) with a 2-pixel accent pen, a stroke down its
// centre (x = 26 + 10) from y 17 to 25, then letter-spaced text from x 56, centred vertically in
// the header.
void PaintLogo(QPainter& p) {
  // save and restore keep the antialiasing, pen, brush and font from carrying over into drawing
  // after the logo.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF mouse(26, 15, 20, 30);
  p.setPen(QPen(color::kAccent, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(MouseBody(mouse));
  p.drawLine(QPointF(36, 17), QPointF(36, 25));
  QFont font = PictureFont(19, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(font);
  p.setPen(color::kText);
  p.drawText(QRectF(56, 0, 140, kHeaderHeight), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("DEVERO"));
  p.restore();
}

}  // namespace

// Builds the controls shared by the four pages. The 30-pixel icon buttons sit at y 15, centred in
// the 60-pixel header, on a 32 pitch from 858 to 954. The four 124-wide tabs are 4 apart (212,
// 340, 468, 596). The footer buttons sit at y 612 inside the footer band.
std::vector<Entry> HeaderEntries() {
  using M = devero::ui::MainControl;
  std::vector<Entry> h;
  h.push_back(
      E(M::kMinimise, {922, 15, 30, 30}, Look::kIconButton, "", "", "minimise", Glyph::kMinimise));
  h.push_back(E(M::kClose, {954, 15, 30, 30}, Look::kIconButton, "", "", "close", Glyph::kClose));
  h.push_back(E(M::kToTray, {890, 15, 30, 30}, Look::kIconButton, "", "", "to_tray", Glyph::kTray));
  h.push_back(E(M::kApply, {820, 610, 156, 40}, Look::kPrimary, "Apply", "应用", "apply"));
  // The two language buttons (740 to 788 and 790 to 838) fit inside the rounded frame PaintFrame
  // draws from 738 to 840, on either side of its divider at 789.
  h.push_back(E(M::kChinese, {740, 17, 48, 26}, Look::kLanguage, "中文", "中文", "chinese"));
  h.push_back(E(M::kEnglish, {790, 17, 48, 26}, Look::kLanguage, "EN", "EN", "english"));
  h.push_back(
      E(M::kMainTab, {212, 0, 124, kHeaderHeight}, Look::kTab, "Buttons", "按键设置", "tab_main"));
  h.push_back(E(M::kAdvancedTab, {340, 0, 124, kHeaderHeight}, Look::kTab, "Performance",
                "性能设置", "tab_advanced"));
  h.push_back(
      E(M::kMacroTab, {468, 0, 124, kHeaderHeight}, Look::kTab, "Macros", "宏管理", "tab_macro"));
  h.push_back(E(M::kLightingTab, {596, 0, 124, kHeaderHeight}, Look::kTab, "Lighting", "灯光效果",
                "tab_lighting"));
  h.push_back(E(M::kProfile, {24, 612, 144, 36}, Look::kProfile, "Profile", "配置", "profile"));
  h.push_back(E(M::kImport, {184, 612, 100, 36}, Look::kButton, "Import", "导入配置", "import"));
  h.push_back(E(M::kExport, {292, 612, 100, 36}, Look::kButton, "Export", "导出配置", "export"));
  h.push_back(E(M::kReset, {400, 612, 100, 36}, Look::kButton, "Reset", "恢复出厂", "reset"));
  h.push_back(E(M::kSupport, {858, 15, 30, 30}, Look::kIconButton, "", "", "help", Glyph::kHelp));
  return h;
}

// What every page shares: window, header bar with the logo, footer bar.
void PaintFrame(QPainter& p) {
  // Paints in layers: the window, then the header bar with its line at y 60, then the footer bar
  // with its line at 600, then the hairline, logo and language frame on top.
  p.fillRect(QRect(0, 0, kMainWidth, kMainHeight), color::kWindow);
  p.fillRect(QRect(0, 0, kMainWidth, kHeaderHeight), color::kBar);
  p.fillRect(QRect(0, kHeaderHeight, kMainWidth, 1), color::kLine);
  p.fillRect(QRect(0, kFooterTop, kMainWidth, kMainHeight - kFooterTop), color::kBar);
  p.fillRect(QRect(0, kFooterTop, kMainWidth, 1), color::kLine);
  // A hairline of the accent along the top edge.
  QLinearGradient g(0, 0, kMainWidth, 0);
  g.setColorAt(0, QColor(0, 0, 0, 0));
  g.setColorAt(0.5, color::kAccent);
  g.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRect(0, 0, kMainWidth, 2), g);
  PaintLogo(p);
  // The language switch sits in one rounded frame.
  Box(p, QRectF(738, 15, 102, 30), 7, QColor(0x18, 0x1B, 0x21), color::kLine);
  p.fillRect(QRect(789, 21, 1, 18), color::kLine);
}

}  // namespace skingen
