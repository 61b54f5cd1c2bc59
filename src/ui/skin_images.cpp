/*
 * Keeps decoded skin pictures in four name-keyed maps: finished whole pictures, finished looks,
 * and futures for each of the two still being worked out on a worker. Every lookup stamps the file
 * by write time and size. A held entry is used only while its stamp matches, and a pending result
 * only when it was started for the same stamp. Prefetch and PrefetchLook queue work through
 * OnWorker, and the following Get or Look takes the result; when nothing matching is pending, they
 * decode on the calling thread. Looks are also tied to their normal picture's cacheKey, so a newly
 * decoded normal picture makes every look over it be worked out again.
 */
#include "ui/skin_images.h"

#include <QImageReader>
#include <mutex>

#include "ui/on_worker.h"

namespace devero::ui {

SkinImages::SkinImages(std::filesystem::path skin_directory)
    : directory_(std::move(skin_directory)) {}

// The same names now lead to other files, so nothing decoded from the old directory is kept.
void SkinImages::SetDirectory(std::filesystem::path skin_directory) {
  directory_ = std::move(skin_directory);
  ReleaseAll();
}

// Backslashes become slashes and leading separators are stripped, because joining an absolute path
// with / would replace the directory. Example: "\main_normal.jpg" becomes "main_normal.jpg" under
// `directory`.
std::filesystem::path SkinImages::Resolve(const std::filesystem::path& directory,
                                          std::string_view name) {
  std::string relative(name);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  while (!relative.empty() && relative.front() == '/')
    relative.erase(0, 1);
  return directory / relative;
}

QImage SkinImages::Decode(const std::filesystem::path& file) {
  // Set once, before any worker reads with it.
  static std::once_flag limit;
  std::call_once(limit, [] { QImageReader::setAllocationLimit(kAllocationLimitMb); });
  QImageReader reader(QString::fromStdString(file.string()));
  QImage image = reader.read();
  if (image.isNull()) return {};
  // One pixel layout for every copy: JPEG becomes RGB32, alpha pictures ARGB32.
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                       : QImage::Format_RGB32);
}

SkinImages::Stamp SkinImages::StampOf(std::string_view name) const {
  const std::filesystem::path file = Resolve(directory_, name);
  std::error_code ec;
  Stamp stamp;
  // A missing file sets ec, so present is false and size 0.
  stamp.time = std::filesystem::last_write_time(file, ec);
  stamp.present = !ec;
  stamp.size = stamp.present ? std::filesystem::file_size(file, ec) : 0;
  return stamp;
}

QImage SkinImages::DecodeNow(std::string_view name, const Stamp& stamp) {
  // The pending entry is removed whether or not it matches, so a decode of an older version is
  // never kept. When it matches, get() waits for the worker to finish.
  auto it = pending_.find(name);
  if (it != pending_.end()) {
    const PendingImage pending = std::move(it->second);
    pending_.erase(it);
    if (pending.stamp == stamp) return pending.result.get();
  }
  // A missing file gives a null image without any read.
  return stamp.present ? Decode(Resolve(directory_, name)) : QImage();
}

void SkinImages::Prefetch(std::string_view name) {
  const Stamp stamp = StampOf(name);
  // Nothing is queued for a missing file; the later lookup gives a null image.
  if (!stamp.present) return;
  const auto cached = cache_.find(name);
  if (cached != cache_.end() && cached->second.stamp == stamp) return;
  const auto pending = pending_.find(name);
  if (pending != pending_.end() && pending->second.stamp == stamp) return;
  const std::filesystem::path file = Resolve(directory_, name);
  // insert_or_assign replaces a pending decode started for an older stamp.
  pending_.insert_or_assign(std::string(name),
                            PendingImage{stamp, OnWorker<QImage>([file] { return Decode(file); })});
}

// Gives a future that a look's worker can wait on. It is ready at once when the cached picture is
// current. Otherwise it is the pending decode, or a ready null image when the file is missing and
// so nothing was queued.
std::shared_future<QImage> SkinImages::NormalFor(std::string_view normal_name) {
  const Stamp stamp = StampOf(normal_name);
  const auto cached = cache_.find(normal_name);
  if (cached != cache_.end() && cached->second.stamp == stamp) return Ready(cached->second.image);
  Prefetch(normal_name);
  const auto pending = pending_.find(normal_name);
  return pending != pending_.end() ? pending->second.result : Ready(QImage());
}

void SkinImages::PrefetchLook(std::string_view name, std::string_view normal_name) {
  const Stamp stamp = StampOf(name);
  if (!stamp.present) return;
  const auto cached = looks_.find(name);
  const auto normal = cache_.find(normal_name);
  // The held look still holds only while its own file is unchanged, the cached normal picture is
  // current, and that picture is the very image the look was worked out against.
  if (cached != looks_.end() && cached->second.stamp == stamp && normal != cache_.end() &&
      normal->second.stamp == StampOf(normal_name) &&
      cached->second.normal_key == normal->second.image.cacheKey())
    return;
  const auto pending = pending_looks_.find(name);
  if (pending != pending_looks_.end() && pending->second.stamp == stamp) return;
  // The normal picture is queued before the look, so the worker that waits for it never waits
  // for work queued behind its own.
  const std::shared_future<QImage> base = NormalFor(normal_name);
  const std::filesystem::path file = Resolve(directory_, name);
  pending_looks_.insert_or_assign(
      std::string(name), PendingLook{stamp, OnWorker<PrefetchedLook>([file, base] {
                                       PrefetchedLook look;
                                       // Blocks this worker until the normal picture's decode has
                                       // finished.
                                       look.normal = base.get();
                                       look.picture = StatePicture(Decode(file), look.normal);
                                       look.decoded = true;
                                       return look;
                                     })});
}

// Decodes on a miss or a changed stamp. The returned reference lives in cache_ and changes with
// the next Get, Release or ReleaseAll of that name.
const QImage& SkinImages::Get(std::string_view name) {
  const Stamp stamp = StampOf(name);
  auto it = cache_.find(name);
  if (it == cache_.end() || it->second.stamp != stamp) {
    QImage image = DecodeNow(name, stamp);
    it = cache_.insert_or_assign(std::string(name), Cached{stamp, std::move(image)}).first;
  }
  return it->second.image;
}

const StatePicture& SkinImages::Look(std::string_view name, std::string_view normal_name) {
  // The normal picture comes first, because its cacheKey decides whether the held look, or a
  // prefetched one, still applies.
  const QImage& normal = Get(normal_name);
  const Stamp stamp = StampOf(name);
  auto it = looks_.find(name);
  if (it != looks_.end() && it->second.stamp == stamp && it->second.normal_key == normal.cacheKey())
    return it->second.picture;
  StatePicture picture;
  bool ready = false;
  const auto pending = pending_looks_.find(name);
  if (pending != pending_looks_.end()) {
    const PendingLook look = std::move(pending->second);
    pending_looks_.erase(pending);
    if (look.stamp == stamp) {
      // Waits for the worker when it has not finished yet.
      PrefetchedLook done = look.result.get();
      // Worked out against another version of the normal picture, it would keep that version
      // alive beside the current one.
      ready = done.decoded && done.normal.cacheKey() == normal.cacheKey();
      if (ready) picture = std::move(done.picture);
    }
  }
  if (!ready)
    picture = StatePicture(stamp.present ? Decode(Resolve(directory_, name)) : QImage(), normal);
  it = looks_
           .insert_or_assign(std::string(name),
                             CachedLook{stamp, normal.cacheKey(), std::move(picture)})
           .first;
  return it->second.picture;
}

const QImage& SkinImages::Knob() {
  const QImage& source = Get(kKnobPicture);
  // The cacheKey changes only when Get decoded a new image, so the premultiplied copy is remade
  // just then.
  if (knob_key_ != source.cacheKey()) {
    knob_ = PremultiplyTruncating(source);
    knob_key_ = source.cacheKey();
  }
  return knob_;
}

void SkinImages::Release(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) cache_.erase(it);
  if (auto it = looks_.find(name); it != looks_.end()) looks_.erase(it);
  // A decode still running finishes on its worker; its result is dropped there.
  if (auto it = pending_.find(name); it != pending_.end()) pending_.erase(it);
  if (auto it = pending_looks_.find(name); it != pending_looks_.end()) pending_looks_.erase(it);
  // The knob is derived from this picture, so releasing the name drops the knob as well.
  if (name == kKnobPicture) {
    knob_ = QImage();
    knob_key_ = 0;
  }
}

void SkinImages::ReleaseAll() {
  cache_.clear();
  looks_.clear();
  pending_.clear();
  pending_looks_.clear();
  knob_ = QImage();
  knob_key_ = 0;
}

// Only finished pictures are counted; decodes still pending on workers are not.
qsizetype SkinImages::HeldBytes() const {
  qsizetype bytes = knob_.sizeInBytes();
  for (const auto& [name, cached] : cache_)
    bytes += cached.image.sizeInBytes();
  for (const auto& [name, look] : looks_)
    bytes += look.picture.HeldBytes();
  return bytes;
}

QImage PremultiplyTruncating(const QImage& image) {
  if (image.isNull()) return {};
  // Converting to ARGB32 first makes every pixel read as unpremultiplied QRgb, whatever the source
  // format. Example: red 200 at alpha 128 gives 200 * 128 / 255 = 100.
  QImage src = image.convertToFormat(QImage::Format_ARGB32);
  QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < src.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const int a = qAlpha(in[x]);
      o[x] = qRgba(qRed(in[x]) * a / 255, qGreen(in[x]) * a / 255, qBlue(in[x]) * a / 255, a);
    }
  }
  return out;
}

}  // namespace devero::ui
