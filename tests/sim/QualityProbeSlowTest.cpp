#include <gtest/gtest.h>

#include <memory>

#include "core/GameSettings.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlainPrefs.h"
#include "sim/QualityProbe.h"
#include "sim/RaceView.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// The measurement itself, on this machine's offscreen GL: a choice is stored with the driver, and a second start
// on the same driver measures nothing; a quality chosen by hand is never measured over.
TEST(QualityProbeSlow, TheFirstStartMeasuresAndStoresTheChoiceWithItsDriver) {
  rv::test::TempDir save("rivora-probe");
  auto app = test::gameApplication(save.path(), 7);
  RaceView::Settings vs;
  vs.offscreen = true;
  std::unique_ptr<RaceView> view = RaceView::open(*app, vs);
  if (!view) GTEST_SKIP() << "no offscreen GL context here";
  rv::CommandContext context{*app, {}, nullptr, nullptr, [](rv::Application& a) { registerGame(a); }};
  rv::LogCapture quiet;
  const std::optional<AutoQuality::Choice> first = QualityProbe::runIfDue(context, *view);
  ASSERT_TRUE(first);
  EXPECT_GT(first->frameSeconds, 0.f) << "a race was drawn and timed";
  {
    const rv::PlainPrefs stored(save.path(), "settings.json", rv::PrefsStore::Access::ReadOnly);
    EXPECT_EQ(GameSettings::getInt(&stored, GameSettings::AUTO_PRESET), first->preset);
    EXPECT_EQ(GameSettings::getInt(&stored, GameSettings::AUTO_RENDER_SCALE), static_cast<int>(first->scale * 100.f + 0.5f));
    EXPECT_FALSE(GameSettings::getText(&stored, GameSettings::AUTO_DRIVER).empty());
  }
  EXPECT_FALSE(QualityProbe::runIfDue(context, *view)) << "the same driver: not again";
  {
    rv::PlainPrefs store(save.path());
    GameSettings::setText(store, GameSettings::AUTO_DRIVER, "another driver");
    GameSettings::setInt(store, GameSettings::QUALITY, GameSettings::Medium);
    ASSERT_TRUE(store.save());
  }
  EXPECT_FALSE(QualityProbe::runIfDue(context, *view)) << "a preset chosen by hand is kept";
}

}  // namespace
}  // namespace rivora
