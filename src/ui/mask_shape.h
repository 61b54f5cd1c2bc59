#pragma once

#include <QRegion>
#include <QSize>
#include <filesystem>

namespace devero::ui {

// A window's shape from its mask picture: the region inside the window and the mask's size
// (empty when there is no usable mask).
struct MaskShape {
  QRegion region;
  QSize size;
};

// The shape of `mask`. It is kept between runs in `cache_directory` (none when empty), so that
// a start reads a few kilobytes instead of decoding the mask: an entry names the mask's path,
// size and time, and a mask that changed, or an entry that does not read back whole and in
// order, is worked out again. Safe on any thread.
MaskShape ShapeOfMask(const std::filesystem::path& mask,
                      const std::filesystem::path& cache_directory);

}  // namespace devero::ui
