#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "device/device_memory.h"
#include "device/settings_download.h"
#include "platform/user/warning_service.h"

namespace devero {

// A run of consecutive memory addresses and their bytes.
struct MemoryRange {
  uint16_t address = 0;
  std::vector<uint8_t> bytes;

  bool operator==(const MemoryRange&) const = default;
};

// A mouse memory that only keeps what is written to it: the last byte written to each address.
// Reads go to `reads` when given, else answer 0. (The download reads byte 118 only, and a
// download that is not stopped writes it again later.)
class RecordingMemory final : public DeviceMemory {
 public:
  explicit RecordingMemory(DeviceMemory* reads = nullptr) : reads_(reads) {}

  void OpeningGet() override {}
  void Write(uint16_t address, const uint8_t* data, int length) override;
  void Read(uint16_t address, uint8_t* data, int length) override;
  void Apply() override {}

  // Every written address in order, in runs of consecutive addresses.
  std::vector<MemoryRange> WrittenRanges() const;

 private:
  DeviceMemory* reads_;
  std::vector<uint8_t> memory_ = std::vector<uint8_t>(65536);
  std::bitset<65536> written_;
};

struct DownloadImage {
  SettingsDownload::Result result = SettingsDownload::Result::kDone;
  // What the mouse holds after the download, where the download writes.
  std::vector<MemoryRange> ranges;
};

// What a download of `ctx`'s settings by a download object of its own would leave in the
// mouse's memory. The settings are copied: the codes the download clears stay in `ctx`.
// Warnings the download shows (macros that do not fit, faulty lighting steps) go to
// `warnings`. The download's one read goes to `mouse` when given.
DownloadImage PredictDownload(const DownloadContext& ctx, WarningService& warnings,
                              uint16_t vendor_id, uint16_t regular_product_id,
                              DeviceMemory* mouse = nullptr);

}  // namespace devero
