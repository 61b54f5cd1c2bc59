/*
 * Maps a page number to its skin picture names and lets one paint fetch each picture from
 * SkinImages only when first needed, keeping the pointer for later calls. Pages other than main,
 * advanced and macro take the lighting prefix and the only unavailable look. PrefetchPage starts
 * the same lookups early on worker threads.
 */
#include "ui/page_pictures.h"

#include "ui/main_window_paint.h"

namespace devero::ui {

const char* PageImagePrefix(int page) {
  switch (page) {
    case kMainPage:
      return "main";
    case kAdvancedPage:
      return "advanced";
    case kMacroPage:
      return "mac";
    default:
      return "led";
  }
}

PagePictureNames PicturesOfPage(int page) {
  // The advanced page, for example, gives "\advanced_normal.jpg", "\advanced_over.jpg" and
  // "\advanced_down.jpg".
  const std::string prefix = std::string("\\") + PageImagePrefix(page);
  PagePictureNames names{prefix + "_normal.jpg", prefix + "_over.jpg", prefix + "_down.jpg", {}};
  if (page != kMainPage && page != kAdvancedPage && page != kMacroPage)
    names.unavailable = "\\led_null.jpg";
  return names;
}

const QImage& PagePictures::normal() {
  if (normal_ == nullptr) normal_ = &images_.Get(names_.normal);
  return *normal_;
}

const StatePicture& PagePictures::over() {
  if (over_ == nullptr) over_ = &images_.Look(names_.over, names_.normal);
  return *over_;
}

const StatePicture& PagePictures::down() {
  if (down_ == nullptr) down_ = &images_.Look(names_.down, names_.normal);
  return *down_;
}

const StatePicture& PagePictures::unavailable() {
  // Pages without an unavailable name get one shared empty picture, so the caller always gets a
  // reference.
  static const StatePicture none;
  if (names_.unavailable.empty()) return none;
  if (unavailable_ == nullptr) unavailable_ = &images_.Look(names_.unavailable, names_.normal);
  return *unavailable_;
}

void PrefetchPage(SkinImages& images, int page, bool all) {
  const PagePictureNames names = PicturesOfPage(page);
  images.Prefetch(names.normal);
  images.PrefetchLook(names.down, names.normal);
  // The normal picture and down look are always prefetched; the over and unavailable looks only
  // with `all`.
  if (!all) return;
  images.PrefetchLook(names.over, names.normal);
  if (!names.unavailable.empty()) images.PrefetchLook(names.unavailable, names.normal);
}

}  // namespace devero::ui
