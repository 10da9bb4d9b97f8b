// The device's memory as the game's device check reads it: SDL's system memory, the GL driver's graphics memory
// when it reports any, and both replaceable.
#include <gtest/gtest.h>

#include <optional>

#include "platform/device/DeviceMemory.h"
#include "platform/render/GlMemoryInfo.h"

namespace rv {
namespace {

class DeviceMemoryTest : public testing::Test {
 protected:
  void TearDown() override {
    DeviceMemory::setSystemQuery({});
    DeviceMemory::setGraphicsQuery({});
  }
};

TEST_F(DeviceMemoryTest, TheDevicesOwnAnswersAreSdlsRamAndNoGraphicsMemoryWithoutAGlContext) {
  EXPECT_GT(DeviceMemory::systemMB(), 0) << "SDL knows the machine's memory";
  EXPECT_EQ(GlMemoryInfo::queryMB(), std::nullopt) << "no context is current in a bare test";
  EXPECT_EQ(DeviceMemory::graphicsMB(), std::nullopt);
}

TEST_F(DeviceMemoryTest, ReplacedQueriesAnswerUntilClearedAgain) {
  const int own = DeviceMemory::systemMB();
  DeviceMemory::setSystemQuery([] { return 256; });
  DeviceMemory::setGraphicsQuery([] { return std::optional<int>(2048); });
  EXPECT_EQ(DeviceMemory::systemMB(), 256);
  EXPECT_EQ(DeviceMemory::graphicsMB(), 2048);
  DeviceMemory::setSystemQuery({});
  DeviceMemory::setGraphicsQuery({});
  EXPECT_EQ(DeviceMemory::systemMB(), own);
  EXPECT_EQ(DeviceMemory::graphicsMB(), std::nullopt);
}

}  // namespace
}  // namespace rv
