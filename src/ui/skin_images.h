#pragma once

#include <QImage>
#include <QString>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <string_view>

#include "ui/state_picture.h"

namespace devero::ui {

// The skin's pictures by name ("\main_normal.jpg" or "/main_normal.jpg"), decoded when first
// asked for (or beforehand on worker threads, when told what comes next) and kept while the
// file stays the same: its size and time are checked on every lookup. A missing, unreadable or
// oversized picture gives a null image, which draws nothing.
class SkinImages {
 public:
  // Pictures whose decoded size would pass this many megabytes are refused.
  static constexpr int kAllocationLimitMb = 128;

  explicit SkinImages(std::filesystem::path skin_directory);
  SkinImages(const SkinImages&) = delete;
  SkinImages& operator=(const SkinImages&) = delete;

  const std::filesystem::path& directory() const { return directory_; }
  void SetDirectory(std::filesystem::path skin_directory);

  // Starts decoding on a worker thread; the lookup that follows takes the result.
  void Prefetch(std::string_view name);
  // The same for a look of a window (over, down, unavailable), worked out against its normal
  // picture there too.
  void PrefetchLook(std::string_view name, std::string_view normal_name);

  const QImage& Get(std::string_view name);
  // A look of a window, held as what differs from `normal_name`'s picture.
  const StatePicture& Look(std::string_view name, std::string_view normal_name);
  // The slider knob ("\\moveRect.png"), premultiplied for alpha blending.
  static constexpr char kKnobPicture[] = "\\moveRect.png";
  const QImage& Knob();

  // Forgets a decoded picture (whole or look); the next lookup decodes it again.
  void Release(std::string_view name);
  void ReleaseAll();
  // Bytes of decoded pixels held.
  qsizetype HeldBytes() const;

  static std::filesystem::path Resolve(const std::filesystem::path& directory,
                                       std::string_view name);
  static QImage Decode(const std::filesystem::path& file);

 private:
  // What tells one version of a file from the next.
  struct Stamp {
    std::filesystem::file_time_type time{};
    uintmax_t size = 0;
    bool present = false;
    bool operator==(const Stamp&) const = default;
  };
  struct Cached {
    Stamp stamp;
    QImage image;
  };
  struct CachedLook {
    Stamp stamp;
    qint64 normal_key = 0;
    StatePicture picture;
  };
  // A look worked out on a worker thread against the normal picture it names.
  struct PrefetchedLook {
    QImage normal;
    StatePicture picture;
    bool decoded = false;  // false when the worker failed
  };
  struct PendingImage {
    Stamp stamp;
    std::shared_future<QImage> result;
  };
  struct PendingLook {
    Stamp stamp;
    std::shared_future<PrefetchedLook> result;
  };

  Stamp StampOf(std::string_view name) const;
  // The picture as the file now is: the prefetched one when it was decoded from this version.
  QImage DecodeNow(std::string_view name, const Stamp& stamp);
  std::shared_future<QImage> NormalFor(std::string_view normal_name);

  std::filesystem::path directory_;
  std::map<std::string, Cached, std::less<>> cache_;
  std::map<std::string, CachedLook, std::less<>> looks_;
  std::map<std::string, PendingImage, std::less<>> pending_;
  std::map<std::string, PendingLook, std::less<>> pending_looks_;
  QImage knob_;
  qint64 knob_key_ = 0;
};

// Premultiplies red, green and blue by alpha (component * alpha / 255, truncated).
QImage PremultiplyTruncating(const QImage& image);

}  // namespace devero::ui
