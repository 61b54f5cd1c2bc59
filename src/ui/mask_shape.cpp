/*
 * Works out a window's shape, its region and size, from a mask picture, and caches the result in
 * one small binary file per mask path so a later run can skip decoding. ShapeOfMask builds a Key
 * from the mask's path, byte size, write time and the Qt runtime version string. It first tries
 * the cached entry through Parse, and on any mismatch or malformed entry it decodes the mask,
 * builds the region and writes a fresh entry with Serialize. Writer and Reader are the
 * length-checked byte codecs both directions share. InRegionOrder checks that read-back rectangles
 * come in the order a region keeps them.
 */
#include "ui/mask_shape.h"

#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/file_ops.h"
#include "ui/mask_region.h"
#include "ui/skin_images.h"

namespace devero::ui {
namespace {

// Every entry starts with these eight bytes, and anything else is rejected before further reading.
constexpr char kMagic[8] = {'D', 'V', 'S', 'H', 'A', 'P', 'E', '1'};
// A mask larger than a screen is not a window's: nothing to read back.
constexpr uint32_t kLargestSide = 1 << 15;

// What the entry must match: the mask file as it is now and the decoder's version.
struct Key {
  std::string path;
  int64_t size = 0;
  // The raw tick count of the file's last write time, compared exactly.
  int64_t time = 0;
  // The Qt runtime version string, so a different Qt runtime makes old entries miss.
  std::string decoder;
};

std::optional<Key> KeyOf(const std::filesystem::path& mask) {
  // Any error reading the time or size gives no key, and ShapeOfMask then returns an empty shape
  // without touching the cache.
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(mask, ec);
  if (ec) return std::nullopt;
  const auto size = std::filesystem::file_size(mask, ec);
  if (ec) return std::nullopt;
  return Key{mask.string(), static_cast<int64_t>(size),
             static_cast<int64_t>(time.time_since_epoch().count()), qVersion()};
}

// One entry per mask path (FNV-1a of the path).
std::filesystem::path EntryFile(const std::filesystem::path& directory, const std::string& path) {
  // Uses the FNV-1a offset basis and prime, and the file name is "shape-" plus 16 hex digits. Two
  // paths with the same hash share one file, and Parse's path comparison rejects the other path's
  // entry.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "shape-%016llx", static_cast<unsigned long long>(hash));
  return directory / name;
}

class Writer {
 public:
  template <typename T>
  void Put(T value) {
    // Stores the value's raw bytes in the machine's own byte order, so an entry reads back
    // correctly only where that order matches.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Put(const std::string& text) {
    // A string is stored as a 32-bit length followed by its bytes.
    Put(static_cast<uint32_t>(text.size()));
    bytes += text;
  }
  std::string bytes;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    // at_ never passes the end, so the subtraction cannot wrap. A short read returns false and
    // leaves the position unchanged.
    if (bytes_.size() - at_ < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool Get(std::string& text) {
    uint32_t length = 0;
    // A stored length longer than the bytes that remain fails the read, and no bytes are taken.
    if (!Get(length) || bytes_.size() - at_ < length) return false;
    text.assign(bytes_.substr(at_, length));
    at_ += length;
    return true;
  }
  // Parse uses this to reject entries with trailing bytes.
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

std::string Serialize(const Key& key, const MaskShape& shape) {
  Writer w;
  w.bytes.append(kMagic, sizeof kMagic);
  w.Put(key.path);
  w.Put(key.size);
  w.Put(key.time);
  w.Put(key.decoder);
  w.Put(static_cast<uint32_t>(shape.size.width()));
  w.Put(static_cast<uint32_t>(shape.size.height()));
  // Writes the rectangle count, then each rectangle as x, y, width and height. Iterating the
  // region yields its own band order, which Parse checks when reading back.
  w.Put(static_cast<uint32_t>(shape.region.rectCount()));
  for (const QRect& r : shape.region) {
    w.Put(static_cast<int32_t>(r.x()));
    w.Put(static_cast<int32_t>(r.y()));
    w.Put(static_cast<int32_t>(r.width()));
    w.Put(static_cast<int32_t>(r.height()));
  }
  return std::move(w.bytes);
}

// Rectangles as a region keeps them: bands top to bottom, each band's rectangles of one top and
// height, left to right without touching. They are inside the mask already.
bool InRegionOrder(const std::vector<QRect>& rects) {
  for (size_t i = 1; i < rects.size(); ++i) {
    const QRect& r = rects[i];
    const QRect& p = rects[i - 1];
    const bool same_band = r.top() == p.top();
    // Within a band, the next rectangle needs the same height and a gap. With (0,0,10,5) first,
    // (12,0,4,5) passes but (10,0,4,5) fails because 10 <= 9 + 1. A new band must start below the
    // previous bottom: after a top of 0 and height 5, top 5 passes.
    if (same_band ? (r.height() != p.height() || r.left() <= p.right() + 1) : r.top() <= p.bottom())
      return false;
  }
  return true;
}

std::optional<MaskShape> Parse(std::string_view bytes, const Key& key) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return std::nullopt;
  Reader r(bytes.substr(sizeof kMagic));
  Key stored;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t count = 0;
  if (!r.Get(stored.path) || !r.Get(stored.size) || !r.Get(stored.time) || !r.Get(stored.decoder) ||
      !r.Get(width) || !r.Get(height) || !r.Get(count))
    return std::nullopt;
  // Each rectangle covers at least one pixel, so count cannot exceed width * height. This also
  // bounds the reserve below.
  if (stored.path != key.path || stored.size != key.size || stored.time != key.time ||
      stored.decoder != key.decoder || width == 0 || height == 0 || width > kLargestSide ||
      height > kLargestSide || count > width * height)
    return std::nullopt;
  std::vector<QRect> rects;
  rects.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    int32_t x = 0, y = 0, w = 0, h = 0;
    if (!r.Get(x) || !r.Get(y) || !r.Get(w) || !r.Get(h)) return std::nullopt;
    // Checked before it becomes a rectangle, whose corners must not overflow.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || int64_t{x} + w > width || int64_t{y} + h > height)
      return std::nullopt;
    rects.emplace_back(x, y, w, h);
  }
  const QSize size(static_cast<int>(width), static_cast<int>(height));
  // Trailing bytes, or rectangles out of region order, reject the whole entry.
  if (!r.AtEnd() || !InRegionOrder(rects)) return std::nullopt;
  MaskShape shape{QRegion(), size};
  // setRects takes the rectangles as they are. A count of zero leaves the region empty while
  // keeping the size.
  if (!rects.empty()) shape.region.setRects(rects.data(), static_cast<int>(rects.size()));
  return shape;
}

}  // namespace

MaskShape ShapeOfMask(const std::filesystem::path& mask,
                      const std::filesystem::path& cache_directory) {
  const std::optional<Key> key = KeyOf(mask);
  // A mask whose time or size cannot be read yields the default shape with an empty size.
  if (!key) return {};
  const std::filesystem::path entry =
      cache_directory.empty() ? std::filesystem::path() : EntryFile(cache_directory, key->path);
  if (!entry.empty()) {
    if (const auto bytes = fs::ReadWholeFile(entry)) {
      if (auto shape = Parse(*bytes, *key)) return *std::move(shape);
    }
  }
  const QImage picture = SkinImages::Decode(mask);
  MaskShape shape{RegionFromMask(picture), picture.size()};
  // A failed decode gives an empty size and is not cached, so the next call decodes again.
  if (!entry.empty() && !shape.size.isEmpty()) {
    std::error_code ec;
    std::filesystem::create_directories(cache_directory, ec);
    // Without a cache the next start works the shape out again; nothing else depends on it.
    fs::WriteFileAtomically(entry, Serialize(*key, shape));
  }
  return shape;
}

}  // namespace devero::ui
