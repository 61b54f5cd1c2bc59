/*
 * Packs one button's settings into the bytes the mouse stores for it. SlotByte combines a device
 * function code with the reaction fields. BuildButtonEntry fills the entry's bytes from the report
 * rate, the macro's repeat mode, the step count, the key, the consumer usage and the address.
 */
#include "device/button_entry.h"

#include "device/function_codes.h"
#include "keys/key_codes.h"
#include "macro/macro_record.h"

namespace devero {
namespace {

// (value mod 256) for any int, as the entry's index arithmetic wants.
int Mod256(int64_t value) {
  // Adding 256 before the second modulo keeps negative values in 0..255; -5 gives (-5 + 256) % 256
  // = 251.
  return static_cast<int>(((value % 256) + 256) % 256);
}

}  // namespace

uint8_t SlotByte(uint8_t device_function_code, int32_t reaction_enable, int32_t reaction_type) {
  // The reaction is enable + 2 × type, and multiplying it by 32 places it above the low five bits.
  // Code 13 with enable 1 and type 1 gives 13 + 3 × 32 = 109.
  const uint32_t reaction =
      static_cast<uint32_t>(reaction_enable) + 2u * static_cast<uint32_t>(reaction_type);
  return static_cast<uint8_t>((device_function_code + reaction * 32u) & 0xFFu);
}

ButtonEntry BuildButtonEntry(const ButtonEntryInput& in) {
  ButtonEntry e{};
  // Device codes that HasButtonEntry rejects get an all-zero entry.
  if (!HasButtonEntry(in.device_function_code)) return e;
  const bool media = in.code >= kFirstMediaCode && in.code <= kLastMediaCode;
  // Media codes ignore the macro's repeat mode and step count.
  const uint8_t mode = (in.macro != nullptr && !media) ? in.macro->repeatMode : 0;
  // The mouse keeps no play flags for its two extra slots.
  const bool flags = in.device_slot != 13 && in.device_slot != 14;
  // The low two bits of the mode choose which flags bytes 1, 6 and 7 carry; the mode bits 4 and 8
  // add further flags.
  const int low = mode & 3;
  const uint16_t steps = media ? 0 : in.encoded_step_count;

  e[0] = in.report_rate_code;
  // The step count is split: its low seven bits go to byte 1 and its bits 7 to 12 to byte 7, so
  // 200 gives 72 and 1.
  e[1] = static_cast<uint8_t>((flags && low == 2 ? 0x80 : 0) | (steps & 0x7F));
  e[2] = KeyboardKeyToDeviceKey(Mod256(static_cast<int64_t>(in.code) - 70));
  const uint16_t usage = ConsumerUsage(Mod256(static_cast<int64_t>(in.code) - kFirstMediaCode));
  e[3] = static_cast<uint8_t>(usage & 0xFF);
  e[4] = static_cast<uint8_t>(usage >> 8);
  // The address is split the same way: its low byte goes to byte 5 and its bits 8 to 13 to byte 6.
  e[5] = static_cast<uint8_t>(in.address & 0xFF);
  e[6] = static_cast<uint8_t>((flags && low == 1 ? 0x80 : 0) |
                              (flags && (low == 0 || low == 3) && (mode & 4) ? 0x40 : 0) |
                              ((in.address >> 8) & 0x3F));
  e[7] = static_cast<uint8_t>((flags && (low == 1 || low == 2) && (mode & 8) ? 0x40 : 0) |
                              ((steps >> 7) & 0x3F));
  if (!media && in.macro != nullptr) {
    e[8] = static_cast<uint8_t>((in.macro->reservedBytes[0] * 128 + in.macro->reservedBytes[1]) &
                                0xFF);
  }
  return e;
}

}  // namespace devero
