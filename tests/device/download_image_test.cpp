#include "device/download_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/pointer/no_pointer_settings.h"
#include "support/fake_device_memory.h"
#include "support/fake_warnings.h"

namespace devero {
namespace {

using testing::FakeDeviceMemory;
using testing::FakeWarnings;

constexpr uint16_t kVendor = 0x1209;
constexpr uint16_t kProduct = 0x0001;

class OneGroup : public GroupMacroSource {
 public:
  int GroupCount() const override { return 1; }
  int GroupMacroCount(int g) const override { return g == 0 ? static_cast<int>(macros.size()) : 0; }
  MacroRecord GroupMacro(int g, int k) const override {
    return g == 0 && k >= 0 && k < GroupMacroCount(0) ? macros[static_cast<size_t>(k)]
                                                      : MacroRecord{};
  }
  std::vector<MacroRecord> macros;
};

MacroRecord KeyMacro(int steps, uint16_t delay) {
  MacroRecord m;
  m.repeatCount = 1;
  for (int i = 0; i < steps; ++i) {
    m.stepAction[i] = (i % 2 == 0) ? kActionPress : kActionRelease;
    m.stepCode[i] = static_cast<uint8_t>(0x04 + i);
    m.stepDelay[i] = delay;
  }
  m.stepCount = static_cast<uint16_t>(steps);
  return m;
}

struct Inputs {
  ProductDescription product;
  ProfileSettings settings;
  BuiltInMacroTable built_ins;
  RapidFireTable rapid_fire;
  OneGroup group;
};

void Factory(Inputs& s) {
  s.product.keyNum = 7;
  for (int i = 0; i < 7; ++i)
    s.product.keyMap[i] = static_cast<uint8_t>(i + 1);
  for (int p = 0; p < kProfileCount; ++p) {
    s.settings.buttonFunction[p] = {1, 2, 3, 4, 5, 16, 17, 0, 0};
    for (int j = 0; j < kSlotCount; ++j)
      s.settings.buttonLedReactEnable[p][j] = 1;
  }
  s.settings.dpiStageValue = {1, 3, 5, 7, 11, 16};
  s.settings.dpiStageEnabled = {1, 1, 1, 1, 1, 1};
  s.settings.cycleColorEnable = {1, 1, 1, 1, 1, 1, 1};
  s.settings.usbSpeed = 2;
  s.settings.DeriveReportRateCode();
  s.built_ins.builtInMacroCount = 13;
  for (int i = 0; i < 13; ++i)
    s.built_ins.slots[static_cast<size_t>(i)] = KeyMacro(2 + i, 10);
  s.group.macros = {KeyMacro(4, 20), KeyMacro(40, 300)};
}

struct Case {
  std::string name;
  int variant;
  std::function<void(Inputs&)> change;
  SettingsDownload::Result result;
};

class PredictDownloadTest : public ::testing::TestWithParam<Case> {};

// The prediction leaves exactly the bytes a real download leaves, at exactly its addresses.
TEST_P(PredictDownloadTest, MatchesWhatTheDownloadWrites) {
  const Case& c = GetParam();
  Inputs s;
  Factory(s);
  c.change(s);
  const ProfileSettings before = s.settings;
  DownloadContext ctx{s.settings, s.product, c.variant, s.built_ins, s.rapid_fire, s.group};
  FakeDeviceMemory mouse;
  mouse.memory.fill(0xEE);  // a stopped download leaves part of byte 118 as it found it
  FakeWarnings predicted_warnings;
  const DownloadImage image = PredictDownload(ctx, predicted_warnings, kVendor, kProduct, &mouse);
  EXPECT_EQ(image.result, c.result);
  // The caller's settings keep the codes the download clears, and the mouse was only read.
  EXPECT_EQ(s.settings.buttonFunction, before.buttonFunction);
  ASSERT_EQ(mouse.ops.size(), 1u);
  EXPECT_EQ(mouse.ops[0].kind, 'R');
  mouse.ops.clear();

  FakeWarnings warnings;
  NoPointerSettings pointer;
  SettingsDownload download(mouse, warnings, pointer, kVendor, kProduct);
  EXPECT_EQ(download.Run(ctx), c.result);
  EXPECT_EQ(predicted_warnings.warnings, warnings.warnings);

  size_t predicted = 0;
  for (const MemoryRange& r : image.ranges) {
    EXPECT_EQ(mouse.Bytes(r.address, static_cast<int>(r.bytes.size())), r.bytes) << r.address;
    predicted += r.bytes.size();
  }
  size_t written = 0;
  for (uint32_t a = 0; a < 65536; ++a)
    written += mouse.Written(static_cast<uint16_t>(a)) ? 1 : 0;
  EXPECT_EQ(predicted, written);
  ASSERT_FALSE(image.ranges.empty());
  for (size_t i = 1; i < image.ranges.size(); ++i) {
    const MemoryRange& prev = image.ranges[i - 1];
    EXPECT_GT(image.ranges[i].address, prev.address + prev.bytes.size()) << "runs are merged";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, PredictDownloadTest,
    ::testing::Values(Case{"NoMacros", 1, [](Inputs&) {}, SettingsDownload::Result::kDone},
                      Case{"IdentityBlock", 0, [](Inputs&) {}, SettingsDownload::Result::kDone},
                      Case{"MacrosPlaced", 1,
                           [](Inputs& s) {
                             s.settings.buttonFunction[0][3] = 33;   // a built-in macro
                             s.settings.buttonFunction[1][3] = 256;  // a group macro on two buttons
                             s.settings.buttonFunction[2][4] = 256;
                             s.settings.buttonFunction[3][4] =
                                 257;  // long delays: extra delay records
                             s.settings.buttonFunction[3][5] = 25;  // a media key
                             s.settings.buttonMacro[3][5] = 1;
                             s.settings.buttonFunction[3][6] = 1000;  // no such group: cleared
                           },
                           SettingsDownload::Result::kDone},
                      Case{"MacrosDoNotFit", 1,
                           [](Inputs& s) {
                             MacroRecord huge = KeyMacro(275, 10000);
                             s.group.macros = {huge, huge};
                             s.settings.buttonFunction[0][3] = 256;
                             s.settings.buttonFunction[0][4] = 257;
                           },
                           SettingsDownload::Result::kStopped}),
    [](const auto& info) { return info.param.name; });

TEST(RecordingMemory, KeepsTheLastWriteOfEachAddressInRuns) {
  RecordingMemory memory;
  const uint8_t first[] = {1, 2, 3, 4};
  const uint8_t second[] = {9, 8};
  const uint8_t far[] = {7};
  memory.Write(10, first, 4);
  memory.Write(12, second, 2);
  memory.Write(14, second, 1);
  memory.Write(0xFFFF, far, 1);
  uint8_t read[2] = {5, 5};
  memory.Read(10, read, 2);
  EXPECT_EQ(read[0], 0);
  EXPECT_EQ(read[1], 0);
  FakeDeviceMemory mouse;
  mouse.memory[11] = 0x42;
  RecordingMemory reading(&mouse);
  reading.Read(10, read, 2);
  EXPECT_EQ(read[1], 0x42);
  EXPECT_TRUE(reading.WrittenRanges().empty());
  EXPECT_EQ(memory.WrittenRanges(),
            (std::vector<MemoryRange>{{10, {1, 2, 9, 8, 9}}, {0xFFFF, {7}}}));
}

}  // namespace
}  // namespace devero
