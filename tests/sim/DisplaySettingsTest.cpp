/*
 * Writes window settings into a temporary directory, reads them back through
 * DisplaySettings::window and compares each result with a table row. A second part reads a
 * directory that does not exist yet, to pin the defaults and show that reading creates nothing.
 * The store has to be saved before the window settings are read, since the directory is all the
 * two share.
 */
#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "platform/prefs/PlainPrefs.h"
#include "sim/DisplaySettings.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

TEST(DisplaySettings, TheWindowOpensAsTheSettingsAsk) {
  struct Case {
    int mode;
    const char* resolution;
    int vsync;
    bool fullscreen, exclusive;
    int width, height;
  };
  const Case cases[] = {
      {GameSettings::Window, "", 1, false, false, 1280, 720},  // the defaults: the game's own window
      {GameSettings::Window, "1600x900", 0, false, false, 1600, 900},
      {GameSettings::Borderless, "", 1, true, false, 1280, 720},
      {GameSettings::Borderless, "1920x1080", 1, true, false, 1920, 1080},
      {GameSettings::Fullscreen, "1920x1080", 1, true, true, 1920, 1080},
      {GameSettings::Fullscreen, "", 1, true, false, 1280, 720},  // no mode to switch to: borderless
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.resolution);
    rv::test::TempDir dir("rivora-display");
    {
      // The block ends the store's life before the read below, so the values can only come from
      // what save() wrote.
      rv::PlainPrefs store(dir.path());
      GameSettings::setInt(store, GameSettings::WINDOW_MODE, c.mode);
      GameSettings::setText(store, GameSettings::RESOLUTION, c.resolution);
      GameSettings::setInt(store, GameSettings::VSYNC, c.vsync);
      ASSERT_TRUE(store.save());
    }
    const RaceView::Settings s = DisplaySettings::window(dir.path());
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.exclusive, c.exclusive);
    EXPECT_EQ(s.vsync, c.vsync != 0);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
  }
  // No settings file at all (a first start), and none is made by reading.
  rv::test::TempDir empty("rivora-display");
  // The "save" subdirectory is not created here, so finding it afterwards would mean that reading
  // had made it.
  const RaceView::Settings s = DisplaySettings::window(empty.path() / "save");
  EXPECT_FALSE(s.fullscreen);
  EXPECT_TRUE(s.vsync);
  EXPECT_FALSE(std::filesystem::exists(empty.path() / "save"));
}

}  // namespace
}  // namespace rivora
