/*
 * Maps display scales to font base sizes; any scale not exactly listed gets 30.
 */
#include "ui/font_scale.h"

namespace devero {

int FontBaseForScale(float scale) {
  if (scale == 1.0f) return 87;
  if (scale == 1.25f) return 63;
  if (scale == 1.5f) return 53;
  if (scale == 1.75f || scale == 2.0f) return 43;
  return 30;
}

int FontTenthsOfPointForScale(float scale) {
  return FontBaseForScale(scale) + 10;
}

}  // namespace devero
