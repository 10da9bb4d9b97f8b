// Platform on a phone and on the desktop: the screen's physical size from the display class, the display's density
// or the default; the display class's set-up; the three messages from the host and what they leave to the menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/DisplaySize.h"
#include "platform/device/ScriptedHost.h"
#include "services/Platform.h"

namespace rivora {
namespace {

// Puts scripted hosts and density queries under the static Platform class, then checks the values
// it works out and the handlers it calls. The size cases install host and query before
// Platform::init, while the message test sends through the host and runs an engine frame before it
// looks. Bridge, query, flags and handlers are all static, so the fixture clears them and puts the
// earlier handlers back.
const std::string DISPLAY = Platform::displayClass;

class PlatformDevice : public testing::Test {
 protected:
  void SetUp() override {
    Platform::reset();
    GlobalData::reset();
    kept = Platform::handlers;
    Platform::handlers = {};
    rv::HostBridge::setCurrent(&host);
  }
  void TearDown() override {
    rv::HostBridge::setCurrent(nullptr);
    rv::DisplaySize::setQuery({});
    Platform::handlers = kept;
    Platform::reset();
    GlobalData::reset();
  }
  rv::ScriptedHost host;
  Platform::Handlers kept;
};

TEST_F(PlatformDevice, TheScreenSizeIsTheDisplayClassesThenTheDensitysThenTheDefault) {
  struct Case {
    const char* name;
    bool displayClass;
    std::optional<rv::HostValue> width, height;
    std::optional<rv::DisplaySize::Centimetres> density;
    float cmWidth, cmHeight;
  };
  const rv::DisplaySize::Centimetres desk{34.5f, 19.4f};
  // Whole numbers must be accepted as well as floats. -2 and 0 are answers but not usable sizes,
  // so the density takes over, and the text "wide" with no density behind it ends at the default.
  // The desktop case with a density also scripts 14.4 by 6.5, but without the class those answers
  // must be ignored.
  const std::vector<Case> cases = {
      {"display class", true, 14.4f, 6.5f, desk, 14.4f, 6.5f},
      {"whole centimetres", true, 15, 7, std::nullopt, 15.f, 7.f},
      {"no answer: the density", true, std::nullopt, std::nullopt, desk, 34.5f, 19.4f},
      {"nonsense answer: the density", true, -2.f, 0.f, desk, 34.5f, 19.4f},
      {"desktop with a density", false, 14.4f, 6.5f, desk, 34.5f, 19.4f},
      {"desktop without a density", false, std::nullopt, std::nullopt, std::nullopt, 15.24f, 7.62f},
      {"nothing at all", true, std::string("wide"), std::nullopt, std::nullopt, 15.24f, 7.62f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::reset();
    rv::ScriptedHost phone;
    if (c.displayClass) phone.addClass(DISPLAY);
    if (c.width) phone.answer(DISPLAY, "GetScreenInchesWidth", *c.width);
    if (c.height) phone.answer(DISPLAY, "GetScreenInchesHeight", *c.height);
    rv::HostBridge::setCurrent(&phone);
    // The density is captured by value, because the query stays installed until TearDown, after
    // the list of cases is gone.
    rv::DisplaySize::setQuery([d = c.density] { return d; });
    Platform::init();
    EXPECT_EQ(Platform::displayBound(), c.displayClass);
    EXPECT_FLOAT_EQ(Platform::getScreenWidth(), c.cmWidth);
    EXPECT_FLOAT_EQ(Platform::getScreenHeight(), c.cmHeight);
    if (c.displayClass) {
      // The set-up call has to be the first one, ahead of any question about width or height.
      EXPECT_EQ(phone.callLines().front(), DISPLAY + ".InitScreenInches(activity:MainActivity)");
    }
    // phone ends with this round, so the bridge must stop pointing at it.
    rv::HostBridge::setCurrent(&host);
  }
}

TEST_F(PlatformDevice, OnTheDesktopInitAsksTheHostNothing) {
  Platform::init();
  Platform::init();
  EXPECT_FALSE(Platform::displayBound());
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(PlatformDevice, TheVideoButtonIsOnlyForOneOutsideATutorialStep) {
  bool tutorial = false;
  int refreshed = 0;
  Platform::handlers.tutorialStepRunning = [&tutorial] { return tutorial; };
  Platform::handlers.videoButtonChanged = [&refreshed] { ++refreshed; };
  struct Case {
    const char* state;
    bool tutorial, can;
  };
  // Just the exact text "1" switches the button on; "true" and the empty text count as off, and a
  // running tutorial step overrides even "1".
  for (const Case c : {Case{"1", false, true}, Case{"0", false, false}, Case{"", false, false},
                       Case{"true", false, false}, Case{"1", true, false}, Case{"0", true, false}}) {
    SCOPED_TRACE(std::string(c.state) + (c.tutorial ? " in a tutorial step" : ""));
    tutorial = c.tutorial;
    // Preset to the opposite of the expected value, so a call that leaves the flag alone fails.
    GlobalData::canPressVedioReward = !c.can;
    Platform::setVideoButton(c.state);
    EXPECT_EQ(GlobalData::canPressVedioReward, c.can);
  }
  // One refresh for each of the six calls, including those that switch the button off.
  EXPECT_EQ(refreshed, 6);
}

TEST_F(PlatformDevice, MessagesToThePlatformObjectRunTheirStepsInOrder) {
  rv::Engine engine;
  // The object is created as Holder yet receives messages sent to "Platform", because the
  // component renames its object.
  engine.createObject("Holder").addComponent<Platform>();
  std::vector<std::string> steps;
  Platform::handlers.payVideoReward = [&steps] { steps.push_back("pay"); };
  Platform::handlers.afterVideoReward = [&steps] { steps.push_back("notice"); };
  Platform::handlers.fullScreenSmallClosed = [&steps] { steps.push_back("exit layout"); };
  host.send("Platform", "videoReward");
  host.send("Platform", "onFullScreenSmallClosed");
  host.send("Platform", "setVideoButton", "1");
  host.send("Platform", "quitGame");  // not a message of Platform's: nothing runs
  engine.frame(0.02f);
  EXPECT_EQ(steps, (std::vector<std::string>{"pay", "notice", "exit layout"}));
  EXPECT_TRUE(GlobalData::canPressVedioReward);
}

}  // namespace
}  // namespace rivora
