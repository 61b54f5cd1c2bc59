#pragma once

namespace devero {

// Base size of the text font for a display scale (horizontal DPI / 96); the font is drawn at
// base + 10 tenths of a point.
int FontBaseForScale(float scale);
int FontTenthsOfPointForScale(float scale);

}  // namespace devero
