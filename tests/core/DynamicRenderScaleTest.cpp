#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CoreTestSupport.h"
#include "core/AutoQuality.h"
#include "core/DynamicRenderScale.h"
#include "core/GameSettings.h"
#include "platform/prefs/PlainPrefs.h"

namespace rivora {
namespace {

// A machine whose frame time grows with the pixels drawn: `fixed` s of work whatever the scale, `perPixel` s at
// full scale for the pixels.
struct ScriptedGpu {
  float fixed, perPixel;
  float at(float scale) const { return fixed + perPixel * scale * scale; }
};

TEST(DynamicRenderScale, ASlowMachineSettlesUnderTheTargetAndFastFramesBringTheScaleBack) {
  DynamicRenderScale d;
  const ScriptedGpu slow{0.005f, 0.02f};  // 25 ms at full scale
  float scale = d.scale();
  for (int i = 0; i < 600; ++i) scale = d.frame(slow.at(scale));
  EXPECT_LT(slow.at(scale), DynamicRenderScale::defaultTarget) << "settled at scale " << scale;
  EXPECT_GT(scale, 0.6f);
  // Settled: it stays there.
  const float settled = scale;
  for (int i = 0; i < 300; ++i) scale = d.frame(slow.at(scale));
  EXPECT_NEAR(scale, settled, DynamicRenderScale::step + 1e-4f);
  // The frames get fast again (the busy part of the track is behind): back to the player's own scale.
  const ScriptedGpu fast{0.004f, 0.004f};
  for (int i = 0; i < 600; ++i) scale = d.frame(fast.at(scale));
  EXPECT_FLOAT_EQ(scale, 1.f);
}

TEST(DynamicRenderScale, NeverBelowItsFloorNorAboveItsCeilingAndOneSlowFrameChangesNothing) {
  DynamicRenderScale d(0.9f, 0.6f);
  float scale = d.scale();
  EXPECT_FLOAT_EQ(scale, 0.9f);
  for (int i = 0; i < 600; ++i) scale = d.frame(0.1f);  // hopeless: 10 fps whatever the scale
  EXPECT_FLOAT_EQ(scale, 0.6f);
  for (int i = 0; i < 600; ++i) scale = d.frame(0.002f);
  EXPECT_FLOAT_EQ(scale, 0.9f);
  // A hitch of one frame among fast ones, and frames that were not measured.
  DynamicRenderScale steady;
  for (int i = 0; i < 100; ++i) steady.frame(i == 50 ? 0.2f : 0.008f);
  for (int i = 0; i < 100; ++i) steady.frame(0.f);
  EXPECT_FLOAT_EQ(steady.scale(), 1.f);
  // A ceiling below the floor: the ceiling wins.
  DynamicRenderScale low(0.5f, 0.6f);
  for (int i = 0; i < 100; ++i) low.frame(0.1f);
  EXPECT_FLOAT_EQ(low.scale(), 0.5f);
}

TEST(AutoQuality, AScriptedMeasurementPicksTheBestPresetAndScaleThatHold60Fps) {
  struct Case {
    std::vector<float> presetCost;  // seconds at full scale, per preset low, medium, high; pixels half of it
    int preset;
    float scale;
  };
  const Case cases[] = {
      {{0.004f, 0.006f, 0.010f}, GameSettings::High, 1.f},
      {{0.008f, 0.012f, 0.019f}, GameSettings::High, 0.7f},  // at 0.85: 9.5 + 9.5 × 0.7225 = 16.4 ms, over 15
      {{0.008f, 0.012f, 0.024f}, GameSettings::Medium, 1.f},
      {{0.016f, 0.024f, 0.030f}, GameSettings::Low, 0.85f},
      {{0.040f, 0.060f, 0.090f}, GameSettings::Low, 0.7f},  // nothing holds it: the lightest
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, float>> asked;
    const AutoQuality::Choice choice = AutoQuality::choose([&](int preset, float scale) {
      asked.emplace_back(preset, scale);
      const float full = c.presetCost[static_cast<std::size_t>(preset)];
      return full * 0.5f + full * 0.5f * scale * scale;
    });
    EXPECT_EQ(choice.preset, c.preset) << c.presetCost[2];
    EXPECT_FLOAT_EQ(choice.scale, c.scale) << c.presetCost[2];
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), std::make_pair(int{GameSettings::High}, 1.f)) << "the best is tried first";
  }
}

TEST(AutoQuality, TheChoiceIsStoredWithItsDriverAndMeasuredAgainOnAnotherOne) {
  coretest::TempDir dir;
  rv::PlainPrefs store(dir.path());
  EXPECT_TRUE(AutoQuality::needsMeasuring(&store, "llvmpipe")) << "the first start";
  AutoQuality::store(store, {GameSettings::Medium, 0.85f, 0.012f}, "llvmpipe");
  EXPECT_FALSE(AutoQuality::needsMeasuring(&store, "llvmpipe"));
  EXPECT_TRUE(AutoQuality::needsMeasuring(&store, "NVIDIA GeForce"));
  EXPECT_EQ(GameSettings::getInt(&store, GameSettings::AUTO_PRESET), GameSettings::Medium);
  EXPECT_EQ(GameSettings::getInt(&store, GameSettings::AUTO_RENDER_SCALE), 85);
}

}  // namespace
}  // namespace rivora
