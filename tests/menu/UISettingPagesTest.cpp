#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "menu/UISettingPages.h"
#include "platform/app/WindowRequest.h"
#include "platform/prefs/PlainPrefs.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

TEST(UISettingPages, TheArrowsStepEachKindOfSettingAndOnlyTheWindowsAskTheWindowToChange) {
  struct Case {
    const char* key;
    int direction;
    const char* shown;  // after the step
    bool asksWindow;
  };
  // In order, on one store: each step starts where the one before left its key.
  const Case cases[] = {
      {"masterVolume", 1, "100", false},  // already at its top
      {"masterVolume", -1, "95", false},
      {"steerSensitivity", 1, "125", false},
      {"windowMode", -1, "fullscreen", true},  // round from the first choice to the last
      {"windowMode", 1, "window", true},
      {"resolution", -1, "3840x2160", true},  // the list of common sizes, round
      {"resolution", 1, "desktop", true},
      {"vsync", 1, "off", true},
      {"quality", 1, "low", false},  // after auto: round to the first
      {"quality", -1, "auto (high)", false},
      {"autoPreset", -1, "high", false},  // written by the game only
      {"palette", 1, "contrast", false},
  };
  rv::test::TempDir dir("rivora-pages");
  rv::PlainPrefs store(dir.path());
  GameData::attach(nullptr, &store);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.direction));
    const unsigned before = rv::WindowRequest::current().serial;
    UISettingPages::stepSetting(c.key, c.direction);
    EXPECT_EQ(UISettingPages::shownValue(c.key), c.shown);
    EXPECT_EQ(rv::WindowRequest::current().serial != before, c.asksWindow);
  }
  GameData::reset();
}

}  // namespace
}  // namespace rivora
