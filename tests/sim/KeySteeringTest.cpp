// The arrow keys on a bike at race speed: a short tap changes its heading by a few degrees, not off the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bike/BikeControl.h"
#include "platform/app/Application.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputEventSource.h"
#include "race/GameController.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// The throttle key held throughout; the right arrow held for the frames in [tapFrom, tapTo).
class TapSource final : public rv::InputEventSource {
 public:
  TapSource(int tapFrom, int tapTo) : tapFrom_(tapFrom), tapTo_(tapTo) {}
  void poll(std::vector<rv::InputEvent>& out) override {
    if (frame_ == 0) out.push_back(rv::InputEvent::keyDown(rv::Key::UpArrow));
    if (frame_ == tapFrom_) out.push_back(rv::InputEvent::keyDown(rv::Key::RightArrow));
    if (frame_ == tapTo_) out.push_back(rv::InputEvent::keyUp(rv::Key::RightArrow));
    ++frame_;
  }

 private:
  int tapFrom_, tapTo_, frame_ = 0;
};

float headingDegrees(const BikeControl& bike) {
  const rv::Vector3 f = bike.transform().forward();
  return std::atan2(f.x, f.z) * rv::MathUtil::RAD2DEG;
}

constexpr float RACE_SPEED = 70.f;       // BikeControl::speed units: 105 on the speedometer, 26 m/s
constexpr int TAP_FRAMES = 8;            // 0.16 s of 0.02 s frames
constexpr int WATCH_FRAMES = 75;         // 1.5 s
constexpr float MAX_TURN_DEGREES = 3.f;  // a nudge across a lane, not a turn off the road

TEST(KeySteering, ATapAtRaceSpeedTurnsTheBikeByAFewDegrees) {
  rv::test::TempDir save("rivora-keytap");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 3);
  RaceSim::Options o;
  o.track = 11;  // the drag strip: straight and flat
  RaceSim sim(*app, o);
  sim.begin();
  const auto bike = [] { return GameController::instance ? GameController::instance->playerMoto : nullptr; };
  while (!(bike() && sim.racing() && bike()->speed >= RACE_SPEED)) {
    sim.frame();
    ASSERT_LT(sim.simSeconds(), 60.0) << "the autopilot reached race speed on the strip";
  }
  TapSource tap(1, 1 + TAP_FRAMES);
  app->setInputSource(&tap);
  const float start = headingDegrees(*bike());
  const rv::Vector3 from = bike()->transform().position(), ahead = bike()->transform().forward();
  float widest = 0.f, aside = 0.f;
  for (int i = 0; i < WATCH_FRAMES; ++i) {
    sim.frame();
    widest = std::max(widest, std::fabs(rv::MathUtil::deltaAngle(start, headingDegrees(*bike()))));
    const rv::Vector3 d = bike()->transform().position() - from;
    aside = std::max(aside, std::fabs(d.x * ahead.z - d.z * ahead.x));  // m across the start heading
  }
  std::printf("a %d-frame tap at speed %.0f: heading changed by up to %.1f degrees, %.1f m aside\n", TAP_FRAMES,
              RACE_SPEED, widest, aside);
  EXPECT_LE(widest, MAX_TURN_DEGREES);
  EXPECT_GT(widest, 0.3f) << "the tap steers at all";
  app->setInputSource(nullptr);
}

}  // namespace
}  // namespace rivora
