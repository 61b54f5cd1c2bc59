#pragma once

#include <QImage>
#include <string>

#include "ui/skin_images.h"
#include "ui/state_picture.h"

namespace devero::ui {

// The pictures of one page of the main window by skin name. The lighting page also has the
// look of its controls when a mode cannot use them ("\led_null.jpg"); the others have none.
struct PagePictureNames {
  std::string normal;
  std::string over;
  std::string down;
  std::string unavailable;
};
PagePictureNames PicturesOfPage(int page);

// The image name prefix of a page: "main", "advanced", "mac", "led".
const char* PageImagePrefix(int page);

// One paint's view of a page's pictures: each is looked up when the paint first needs it, once.
class PagePictures {
 public:
  PagePictures(SkinImages& images, int page) : images_(images), names_(PicturesOfPage(page)) {}

  const QImage& normal();
  const StatePicture& over();
  const StatePicture& down();
  const StatePicture& unavailable();
  const QImage& knob() { return images_.Knob(); }

 private:
  SkinImages& images_;
  PagePictureNames names_;
  const QImage* normal_ = nullptr;
  const StatePicture* over_ = nullptr;
  const StatePicture* down_ = nullptr;
  const StatePicture* unavailable_ = nullptr;
};

// Starts decoding a page's normal picture and down look on worker threads; with `all` also
// its over and unavailable looks.
void PrefetchPage(SkinImages& images, int page, bool all);

}  // namespace devero::ui
