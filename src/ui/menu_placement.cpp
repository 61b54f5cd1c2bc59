#include "ui/menu_placement.h"

#include <algorithm>
#include <cstdint>

namespace devero::ui {
namespace {

// One axis in 64 bits: skin files may put a control anywhere in 32 bits.
// `start`, `length`: the wanted span; [low, high): the screen; `flipped_end`: where the far edge
// goes when the menu opens the other way.
int64_t PlaceOnAxis(int64_t start, int64_t length, int64_t low, int64_t high,
                    std::optional<int> flipped_end, bool prefer_flipped) {
  const auto fits = [&](int64_t s) { return s >= low && s + length <= high; };
  if (flipped_end) {
    const int64_t flipped = int64_t{*flipped_end} - length;
    if ((prefer_flipped || !fits(start)) && fits(flipped)) return flipped;
  }
  if (start + length > high) start = high - length;
  return std::max(start, low);
}

}  // namespace

QPoint PlaceMenu(const MenuOpening& opening, const QRect& available) {
  const QPoint& w = opening.wanted;
  if (available.isEmpty()) return w;
  const int64_t x = PlaceOnAxis(w.x(), opening.size.width(), available.x(),
                                int64_t{available.x()} + available.width(), opening.rightWhenLeft,
                                opening.preferLeft);
  const int64_t y =
      PlaceOnAxis(w.y(), opening.size.height(), available.y(),
                  int64_t{available.y()} + available.height(), opening.bottomWhenAbove, false);
  return QPoint(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace devero::ui
