#pragma once

#include <QImage>
#include <QRect>
#include <vector>

namespace devero::testing {

// What a skinned window is drawn from.
struct WindowLooks {
  // The normal picture first, then the over and down pictures that a control may be copied from.
  // The window shows their top-left part.
  std::vector<QImage> pictures;
  // The window's shape, as its mask gives it (pixels lighter than 100 in every channel are
  // outside); null for a rectangular window.
  QImage mask;
  // Where the window may draw texts or colours over its pictures: its controls, or a menu's
  // rows. Within each, the box of the pixels that no picture explains and that are clearly
  // lighter than the darkest picture there, and a margin of 2 around
  // them, are left out of the comparison.
  std::vector<QRect> textCells;
  // Areas left out entirely: child windows drawn by the toolkit.
  std::vector<QRect> free;
};

// How much of a window the screen shows as its pictures.
struct ScreenMatch {
  int window = 0;     // pixels of the window's shape
  int offScreen = 0;  // of them, outside the screen
  int telling = 0;    // outside texts and free areas, where the pictures differ from the screen
                      // before
  int matching = 0;   // of those, the pixels that show one of the pictures

  double share() const { return telling == 0 ? 0.0 : static_cast<double>(matching) / telling; }
  // The whole window is on the screen, it changed a fair part of what was there, and at least
  // `min_share` of the pixels that tell it apart show its pictures.
  bool Shows(double min_share = 0.98) const {
    return window > 0 && offScreen == 0 && telling * 10 >= window && share() >= min_share;
  }
};

// Compares the window standing at `where` (screen coordinates; its size may be less than the
// pictures') in `after` with its pictures; `before` is the screen before it was shown or
// changed, so that what it had in common with the window tells nothing. The window copies its
// pictures one to one, so a channel may differ by 2 only: the skin's dark colours lie close.
// `mismatches`, when given, becomes a copy of `after` with the pixels that do not match in red.
ScreenMatch CompareWindow(const QImage& before, const QImage& after, const QRect& where,
                          const WindowLooks& looks, QImage* mismatches = nullptr);

}  // namespace devero::testing
