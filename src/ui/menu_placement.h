#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace devero::ui {

// Where a menu opens, and how it may move away from there when part of it would be off the
// screen.
struct MenuOpening {
  // The top-left corner its opener computed, and the menu's size.
  QPoint wanted;
  QSize size = {};
  // A menu that runs off the bottom opens upwards with its bottom edge at this y (a first-level
  // menu: the top of the control it opens from), when it fits there. Otherwise it moves up just
  // enough.
  std::optional<int> bottomWhenAbove = std::nullopt;
  // A menu that runs off the right edge opens to the left with its right edge at this x (a lower
  // level: its parent's left edge), when it fits there. Otherwise it moves left just enough.
  std::optional<int> rightWhenLeft = std::nullopt;
  // A lower level whose parent already opened to the left goes on to the left while it fits
  // there, as desktop cascades do, instead of covering the level above.
  bool preferLeft = false;
};

// The top-left corner that keeps the menu inside `available`, the available geometry of the
// screen that holds its control. A menu that fits stays where it was wanted. A menu larger than
// the screen keeps its top-left corner on it, so that its first rows can be reached.
QPoint PlaceMenu(const MenuOpening& opening, const QRect& available);

}  // namespace devero::ui
