// The host seam: messages queued from any thread and delivered by name on the next frame, the scripted host's
// calls, answers and replies, and the display's physical size from its density.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DesktopHost.h"
#include "platform/device/DisplaySize.h"
#include "platform/device/HostBridge.h"
#include "platform/device/Screen.h"
#include "platform/device/ScriptedHost.h"

namespace rv {
namespace {

/// Takes "hello" and "bye"; records what it got.
class Listener : public Behaviour<Listener>, public HostMessageReceiver {
 public:
  Listener() = default;
  Listener(const Listener&) = default;
  // Returning false tells the bridge that the method is not one of this receiver's, and nothing is
  // recorded. Otherwise the entry is the method and text joined, such as "hello:3".
  bool receiveHostMessage(std::string_view method, const std::string& text) override {
    if (method != "hello" && method != "bye") return false;
    got.push_back(std::string(method) + ":" + text);
    return true;
  }
  std::vector<std::string> got;
};

class HostBridgeTest : public testing::Test {
 protected:
  // The current bridge is process-wide state and points at a fixture member, so TearDown clears it
  // before that member is destroyed.
  void SetUp() override { HostBridge::setCurrent(&host); }
  void TearDown() override { HostBridge::setCurrent(nullptr); }
  ScriptedHost host;
  Engine engine;
};

TEST_F(HostBridgeTest, MessagesFromAnotherThreadWaitForTheNextFrameAndArriveInOrder) {
  GameObject& o = engine.createObject("Receiver");
  Listener* l = o.addComponent<Listener>();
  engine.dontDestroyOnLoad(o);
  std::thread sender([this] {
    for (int i = 0; i < 20; ++i) host.send("Receiver", "hello", std::to_string(i));
  });
  // Joining before the first look at the list means all twenty messages are queued by then, and
  // that the test itself does not read while the other thread runs.
  sender.join();
  EXPECT_TRUE(l->got.empty()) << "nothing is delivered off the main thread";
  engine.frame(0.02f);
  ASSERT_EQ(l->got.size(), 20u);
  // A single sender makes the expected order certain, and a single frame has to drain the whole
  // queue.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(l->got[i], "hello:" + std::to_string(i));
  EXPECT_EQ(host.queuedMessages(), 0u);
}

TEST_F(HostBridgeTest, MessagesForNoObjectOrAnUnknownMethodOrAPathAreDroppedAtDebugLevel) {
  GameObject& parent = engine.createObject("Outer");
  GameObject& o = engine.createObject("Receiver");
  // Nesting the receiver makes "Outer/Receiver" its true path, so that message is dropped for
  // being a path and not for a missing object. The bare name still finds it below its parent.
  o.transform().setParent(&parent.transform(), false);
  Listener* l = o.addComponent<Listener>();
  LogCapture log;
  host.send("Nobody", "hello", "x");
  host.send("Receiver", "Destroy", "x");   // not one of its messages: nothing runs
  host.send("Outer/Receiver", "hello", "x");  // a path is not a name
  host.send("Receiver", "bye", "ok");
  engine.frame(0.02f);
  EXPECT_EQ(l->got, std::vector<std::string>{"bye:ok"});
  EXPECT_EQ(log.count(LogLevel::Warning), 0) << log.text();
  // One line for each of the three dropped messages; the delivered "bye" adds none.
  EXPECT_EQ(log.countContaining("HostBridge:"), 3) << log.text();
}

TEST_F(HostBridgeTest, AFloodOrAnOverlongMessageIsDroppedOnPosting) {
  LogCapture log;
  // One character over the limit is refused here, while a text of exactly the limit is accepted
  // below, which fixes the bound as inclusive.
  EXPECT_FALSE(host.send("Receiver", "hello", std::string(HostBridge::maxTextLength + 1, 'x')));
  EXPECT_FALSE(host.send(std::string(HostBridge::maxNameLength + 1, 'o'), "hello"));
  EXPECT_FALSE(host.send("", "hello"));
  EXPECT_TRUE(host.send("Receiver", "hello", std::string(HostBridge::maxTextLength, 'x')));
  // Counting starts at 1 because the full-length message already holds the first place. No frame
  // runs in this test, so nothing drains and the loop ends with the queue exactly full.
  for (std::size_t i = 1; i < HostBridge::maxQueuedMessages; ++i) EXPECT_TRUE(host.send("Receiver", "hello"));
  EXPECT_FALSE(host.send("Receiver", "hello")) << "the queue is full";
  EXPECT_EQ(host.queuedMessages(), HostBridge::maxQueuedMessages);
  // One warning for each refusal: long text, long name, empty name and full queue.
  EXPECT_EQ(log.count(LogLevel::Warning), 4) << log.text();
}

TEST_F(HostBridgeTest, TheScriptedHostRecordsEveryCallAndAnswersOnlyForItsClasses) {
  host.addClass("com.example.Ads");
  host.answer("com.example.Ads", "ready", true);
  // The reply names the object, the method and the text, and it is queued when "show" is called,
  // not when it is set up here.
  host.replyTo("com.example.Ads", "show", {"Receiver", "hello", "1"});
  EXPECT_TRUE(host.hasClass("com.example.Ads"));
  EXPECT_FALSE(host.hasClass("com.example.Other"));
  EXPECT_EQ(host.callStatic("com.example.Ads", "ready", {}), HostValue(true));
  // A known class without an answer for the method gives an empty value, the same as an unknown
  // class does.
  EXPECT_EQ(host.callStatic("com.example.Ads", "other", {3, std::string("t")}), HostValue());
  EXPECT_EQ(host.callStatic("com.example.Other", "ready", {}), HostValue()) << "no class: no answer";
  EXPECT_EQ(host.queuedMessages(), 0u);
  host.callStatic("com.example.Ads", "show", {HostActivity{"Main"}, 2.5f});
  EXPECT_EQ(host.queuedMessages(), 1u) << "the reply waits for the next frame";
  // Calls to an unregistered class are recorded too. Strings appear in quotes and an activity with
  // its tag, so the two cannot be confused in the list.
  EXPECT_EQ(host.callLines(), (std::vector<std::string>{
                                  "com.example.Ads.ready()", "com.example.Ads.other(3, \"t\")",
                                  "com.example.Other.ready()", "com.example.Ads.show(activity:Main, 2.5)"}));
  // Filtered by class, so the "ready" sent to the other class does not appear a second time.
  EXPECT_EQ(host.methodsCalled("com.example.Ads"), (std::vector<std::string>{"ready", "other", "show"}));
}

TEST_F(HostBridgeTest, TheDesktopHasNoClassesNoActivityAndAnswersNothing) {
  // Clearing the current bridge brings back the desktop's own, which the address comparison below
  // tells apart from the scripted one.
  HostBridge::setCurrent(nullptr);
  HostBridge& desktop = HostBridge::current();
  EXPECT_NE(&desktop, &host);
  EXPECT_FALSE(desktop.hasClass("com.helper.display.DisplayHelper"));
  EXPECT_EQ(desktop.callStatic("com.helper.display.DisplayHelper", "GetScreenInchesWidth", {}), HostValue());
  EXPECT_FALSE(desktop.currentActivity());
}

TEST(DisplaySize, PixelsOverDensityInCentimetresAndNothingWithoutADensity) {
  struct Case {
    int width, height;
    float dpi;
    bool known;
    float cmWidth, cmHeight;
  };
  // Size is pixels / density * 2.54: 1920 / 96 is 20 inches, or 50.8 cm, and 2400 / 400 is 6
  // inches, or 15.24 cm. A density of zero or less, or a width of zero, gives no size at all.
  for (const Case c : {Case{1920, 1080, 96.f, true, 50.8f, 28.575f}, Case{2400, 1080, 400.f, true, 15.24f, 6.858f},
                       Case{1280, 720, 0.f, false, 0, 0}, Case{1280, 720, -3.f, false, 0, 0},
                       Case{0, 720, 96.f, false, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
    const auto cm = DisplaySize::fromPixels(c.width, c.height, c.dpi);
    ASSERT_EQ(cm.has_value(), c.known);
    // Rows without a size end here, since there is no value to read.
    if (!cm) continue;
    EXPECT_NEAR(cm->width, c.cmWidth, 1e-3f);
    EXPECT_NEAR(cm->height, c.cmHeight, 1e-3f);
  }
}

TEST(DisplaySize, TheBoundScreenAnswersUntilAQueryIsInjected) {
  Screen screen;
  EXPECT_EQ(screen.dpi, 0.f) << "a screen that was not told its density does not know it";
  // The binding is shared by the whole process and the screen is a local, so the earlier one is
  // kept and put back at the end.
  const Screen* before = DisplaySize::bound();
  DisplaySize::bind(&screen);
  EXPECT_FALSE(DisplaySize::query());
  // 254 dots per inch are 100 per centimetre, so 1000 by 500 pixels make 10 by 5 cm. The fields
  // are set after binding, so the query has to read the screen each time it is asked.
  screen.dpi = 254.f;
  screen.width = 1000;
  screen.height = 500;
  ASSERT_TRUE(DisplaySize::query());
  EXPECT_NEAR(DisplaySize::query()->width, 10.f, 1e-4f);
  // An injected query takes precedence over the bound screen, which would still answer 10; setting
  // an empty one lets the screen answer again.
  DisplaySize::setQuery([] { return DisplaySize::Centimetres{3.f, 2.f}; });
  EXPECT_EQ(DisplaySize::query()->width, 3.f);
  DisplaySize::setQuery({});
  EXPECT_NEAR(DisplaySize::query()->height, 5.f, 1e-4f);
  DisplaySize::bind(before);
}

}  // namespace
}  // namespace rv
