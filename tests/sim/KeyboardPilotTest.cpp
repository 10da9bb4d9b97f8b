// The keyboard pilot: which keys a wish presses, and that its hands act on the decision grid, 0.2 s late.
#include "sim/KeyboardPilot.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Application.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputEventSource.h"
#include "sim/Autopilot.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// keysFor() turns a wish into -1, 0 or 1 per axis; the rows sit on either side of the steering
// threshold, half of reach.
TEST(KeyboardPilot, AWishPressesAKeyWhenItIsFurtherOutThanHalfTheKeysReach) {
  struct Case {
    float steer, accel, reach;
    int steerKey, throttleKey;
  };
  // At reach 1 the steering threshold is 0.5, so 0.6 presses and 0.4 does not; at reach 0.3 it is
  // 0.15, so -0.2 presses left and 0.1 nothing. An accel of 0.4 presses nothing even at reach 0.3,
  // so reach does not scale the throttle.
  const Case cases[] = {{0.f, 1.f, 1.f, 0, 1},      {0.6f, 0.f, 1.f, 1, 0},   {0.4f, 0.f, 1.f, 0, 0},
                        {-0.2f, -1.f, 0.3f, -1, -1}, {0.1f, 0.4f, 0.3f, 0, 0}, {-0.1f, -0.4f, 0.3f, 0, 0}};
  for (const Case& c : cases) {
    const KeyboardPilot::Keys k = KeyboardPilot::keysFor(c.steer, c.accel, c.reach);
    EXPECT_EQ(k.steer, c.steerKey) << c.steer << " at reach " << c.reach;
    EXPECT_EQ(k.throttle, c.throttleKey) << c.accel;
  }
}

// Counts the polls and notes the ones with key events.
class Watch final : public rv::InputEventSource {
 public:
  explicit Watch(rv::InputEventSource& inner) : inner_(inner) {}
  void poll(std::vector<rv::InputEvent>& out) override {
    // `out` may already hold events, so the loop looks just at those the inner source appended.
    const std::size_t before = out.size();
    inner_.poll(out);
    for (std::size_t i = before; i < out.size(); ++i) {
      // One entry per event, so a poll with two events is listed twice; the first poll is number
      // 0.
      keyPolls.push_back(polls);
      if (out[i].type == rv::InputEvent::Type::KeyDown && out[i].key == rv::Key::UpArrow) ++throttlePresses;
      if (out[i].key == rv::Key::LeftArrow || out[i].key == rv::Key::RightArrow) ++steerEvents;
    }
    ++polls;
  }
  int polls = 0, throttlePresses = 0, steerEvents = 0;
  std::vector<int> keyPolls;

 private:
  rv::InputEventSource& inner_;
};

TEST(KeyboardPilot, ItsKeysChangeOnlyOnTheTenthOfASecondGridAFifthOfASecondAfterItDecided) {
  rv::test::TempDir save("rivora-keyboard-pilot");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 4);
  RaceSim::Options o;
  o.track = 0;
  o.player = RaceSim::Player::Idle;
  RaceSim sim(*app, o);
  sim.begin();
  Autopilot autopilot(app->engine());
  KeyboardPilot keys(app->engine(), autopilot);
  Watch watch(keys);
  app->setInputSource(&watch);
  while (sim.simSeconds() < 40.0) sim.frame();  // one fixed step of 0.02 s per frame: five frames per decision
  // `watch` dies before `app`, so the application must let go of the pointer first.
  app->setInputSource(nullptr);
  ASSERT_FALSE(watch.keyPolls.empty());
  for (const int p : watch.keyPolls) {
    // At 0.02 s a frame, 0.1 s is 5 polls and the 0.2 s delay is 10.
    EXPECT_EQ(p % 5, 0) << "poll " << p;
    EXPECT_GE(p, 10) << "nothing before the first decision has been acted on";
  }
  EXPECT_GE(watch.throttlePresses, 1);
  EXPECT_GT(watch.steerEvents, 4) << "it steers round the bends on the keys";
}

}  // namespace
}  // namespace rivora
