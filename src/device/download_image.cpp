/*
 * Predicts a settings download. It runs a SettingsDownload against a memory that only records
 * writes, then collects the written addresses as runs of consecutive bytes.
 */
#include "device/download_image.h"

#include "platform/pointer/no_pointer_settings.h"

namespace devero {

void RecordingMemory::Write(uint16_t address, const uint8_t* data, int length) {
  for (int i = 0; i < length; ++i) {
    // Addresses wrap past 0xFFFF, so a write across the end continues at 0.
    const size_t a = (size_t{address} + static_cast<size_t>(i)) & 0xFFFF;
    memory_[a] = data[i];
    written_.set(a);
  }
}

void RecordingMemory::Read(uint16_t address, uint8_t* data, int length) {
  if (reads_ != nullptr) {
    reads_->Read(address, data, length);
    return;
  }
  for (int i = 0; i < length; ++i)
    data[i] = 0;
}

std::vector<MemoryRange> RecordingMemory::WrittenRanges() const {
  std::vector<MemoryRange> ranges;
  for (size_t a = 0; a < memory_.size(); ++a) {
    if (!written_.test(a)) continue;
    // A new run starts whenever an address does not follow the previous run's last byte. Writes at
    // 5, 6 and 9 give the runs (5, two bytes) and (9, one byte).
    if (ranges.empty() || ranges.back().address + ranges.back().bytes.size() != a) {
      ranges.push_back({static_cast<uint16_t>(a), {}});
    }
    ranges.back().bytes.push_back(memory_[a]);
  }
  return ranges;
}

DownloadImage PredictDownload(const DownloadContext& ctx, WarningService& warnings,
                              uint16_t vendor_id, uint16_t regular_product_id,
                              DeviceMemory* mouse) {
  ProfileSettings settings = ctx.settings;
  // The copy of the context points at the local settings, so changes the download makes to them
  // never reach ctx.settings.
  DownloadContext copy{settings,      ctx.product,    ctx.product_variant,
                       ctx.built_ins, ctx.rapid_fire, ctx.groups};
  RecordingMemory memory(mouse);
  NoPointerSettings pointer;
  SettingsDownload download(memory, warnings, pointer, vendor_id, regular_product_id);
  DownloadImage image;
  image.result = download.Run(copy);
  image.ranges = memory.WrittenRanges();
  return image;
}

}  // namespace devero
