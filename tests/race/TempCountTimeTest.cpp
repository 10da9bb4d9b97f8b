// The development overlay's stopwatch: 0 to 100 on W, 100 to 0 on S or space, over a bike whose speed the test sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/app/Application.h"
#include "platform/ui/UILabel.h"
#include "race/TempCountTime.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

constexpr float DT = 0.02f;
constexpr float SPEED_PER_METRE_PER_SECOND = 2.7f;

/// The player's bike, floating without gravity so that its body keeps the speed the test gives it, and the overlay.
/// Frame 0 (the overlay finding the bike) has run; the keys are scripted by frame from 1 on.
class Overlay {
 public:
  Overlay() {
    engine.setInput(&input);
    engine.onInput = [this] {
      events_.clear();
      keys.poll(events_);
      input.update(engine.time().unscaledDeltaTime, events_);
    };
    {
      rv::LogCapture log;  // the bare bike reports its missing wheels: it never drives, its speed is ours
      rv::GameObject& moto = engine.createObject("playerMoto");
      body = moto.addComponent<rv::Rigidbody>();
      body->setUseGravity(false);
      moto.addComponent<rv::BoxCollider>();
      bike = moto.addComponent<BikeControl>();
    }
    overlay = engine.createObject("overlay").addComponent<TempCountTime>();
    engine.frame(DT);
  }

  /// One frame with the bike at `speed` (BikeControl units), its body moving forwards to match.
  void frame(float speed) {
    bike->speed = speed;
    body->setVelocity({0.f, 0.f, speed / SPEED_PER_METRE_PER_SECOND});
    engine.frame(DT);
  }
  std::int64_t next() const { return keys.frame(); }

  rv::Engine engine;
  rv::Input input;
  rv::ScriptedInputSource keys;
  rv::Rigidbody* body = nullptr;
  BikeControl* bike = nullptr;
  TempCountTime* overlay = nullptr;

 private:
  std::vector<rv::InputEvent> events_;
};

TEST(TempCountTime, FindsThePlayersBikeOrReportsItsAbsence) {
  Overlay o;
  EXPECT_EQ(o.overlay->moto, o.bike);

  rv::Engine engine;
  rv::Input input;
  engine.setInput(&input);
  rv::LogCapture log;
  TempCountTime* alone = engine.createObject("overlay").addComponent<TempCountTime>();
  engine.frame(DT);
  engine.frame(DT);
  EXPECT_EQ(alone->moto, nullptr);
  EXPECT_EQ(log.countContaining("playerMoto"), 1);
}

TEST(TempCountTime, TimesRestTo100FromTheFrameWGoesDown) {
  Overlay o;
  o.keys.pressKey(o.next(), rv::Key::W);
  o.frame(0.f);
  EXPECT_TRUE(o.overlay->isAddSpeed);
  EXPECT_EQ(o.overlay->addSpeedTimeUI, "0--100km/h Time: 000s");
  // 2 units a frame: 98 after 49 more frames, 100 at the 50th.
  for (int i = 1; i < 50; ++i) o.frame(2.f * static_cast<float>(i));
  EXPECT_TRUE(o.overlay->isAddSpeed) << "still short of 100";
  o.frame(100.f);
  EXPECT_FALSE(o.overlay->isAddSpeed);
  EXPECT_NEAR(o.overlay->addSpeedTime, 50 * DT, 1e-4f);
  EXPECT_EQ(o.overlay->addSpeedTimeUI, "0--100km/h Time: 1.00s");
  o.frame(120.f);
  EXPECT_NEAR(o.overlay->addSpeedTime, 50 * DT, 1e-4f) << "the time is taken once";
}

TEST(TempCountTime, TakesNoAccelerationTimeUnlessWGoesDownAtRestAndStaysDownTo100) {
  struct Case {
    const char* what;
    float speedAtPress;
    bool tap;    // up in the frame it went down
    bool letGo;  // released at speed 50
    const char* label;
  };
  const Case cases[] = {
      {"rolling at 3 already", 3.f, false, false, ""},
      {"tapped", 0.f, true, false, "0--100km/h Time: 000s"},
      {"let go before 100", 0.f, false, true, "0--100km/h Time: 000s"},
  };
  for (const Case& c : cases) {
    Overlay o;
    o.keys.pressKey(o.next(), rv::Key::W);
    if (c.tap) o.keys.releaseKey(o.next(), rv::Key::W);
    o.frame(c.speedAtPress);
    if (c.letGo) {
      o.frame(50.f);
      o.keys.releaseKey(o.next(), rv::Key::W);
    }
    for (float s = 60.f; s <= 120.f; s += 10.f) o.frame(s);
    EXPECT_EQ(o.overlay->addSpeedTime, 0.f) << c.what;
    EXPECT_EQ(o.overlay->addSpeedTimeUI, c.label) << c.what;
  }
}

TEST(TempCountTime, TimesAndMeasuresTheStopFromTheLastFrameNear100WhileABrakeKeyIsHeld) {
  for (rv::Key key : {rv::Key::S, rv::Key::Space}) {
    Overlay o;
    o.keys.pressKey(o.next(), key);
    // 110 down to 0, one unit a frame: 98 is the last frame within 3 of 100, 2 the first below 3.
    for (int s = 110; s >= 98; --s) o.frame(static_cast<float>(s));
    EXPECT_TRUE(o.overlay->isBrake);
    EXPECT_EQ(o.overlay->brakeDis, 0.f);
    EXPECT_EQ(o.overlay->brakeTimeUI, "100--0km/h Time: 0.00s");
    for (int s = 97; s >= 2; --s) o.frame(static_cast<float>(s));
    EXPECT_FALSE(o.overlay->isBrake);
    const float metres = (97.f + 2.f) * 96.f / 2.f / SPEED_PER_METRE_PER_SECOND * DT;  // frames 97..2
    EXPECT_NEAR(o.overlay->brakeTime, 96 * DT, 1e-4f) << rv::keyName(key);
    EXPECT_NEAR(o.overlay->brakeDis, metres, 1e-3f) << rv::keyName(key);
    EXPECT_EQ(o.overlay->brakeTimeUI, "100--0km/h Time: 002s");
    EXPECT_EQ(o.overlay->brakeDisUI, "100--0km/h distance: 35.20m");
  }
}

TEST(TempCountTime, LettingGoOfTheBrakeOrNeverHoldingItMeasuresNothing) {
  Overlay held;
  held.keys.pressKey(held.next(), rv::Key::S);
  for (int s = 101; s >= 60; --s) held.frame(static_cast<float>(s));
  EXPECT_TRUE(held.overlay->isBrake);
  held.keys.releaseKey(held.next(), rv::Key::S);
  held.frame(59.f);
  EXPECT_FALSE(held.overlay->isBrake);
  for (int s = 58; s >= 0; --s) held.frame(static_cast<float>(s));
  EXPECT_EQ(held.overlay->brakeTime, 0.f);
  EXPECT_EQ(held.overlay->brakeDisUI, "");

  Overlay coasting;
  for (int s = 101; s >= 0; --s) coasting.frame(static_cast<float>(s));
  EXPECT_FALSE(coasting.overlay->isBrake);
  EXPECT_EQ(coasting.overlay->brakeTimeUI, "");
}

TEST(TempCountTime, ShowsItsThreeTextsOnTheLabelsOfItsPanel) {
  rv::test::TempDir dir{"rivora-tct"};
  auto app = test::gameApplication(dir.path());
  rv::ScriptedInputSource keys;
  app->setInputSource(&keys);
  rv::Engine& engine = app->engine();
  BikeControl* bike = nullptr;
  rv::Rigidbody* body = nullptr;
  {
    rv::LogCapture log;  // the bare bike reports its missing wheels
    rv::GameObject& moto = engine.createObject("playerMoto");
    body = moto.addComponent<rv::Rigidbody>();
    body->setUseGravity(false);
    moto.addComponent<rv::BoxCollider>();
    bike = moto.addComponent<BikeControl>();
  }
  rv::GameObject& holder = engine.createObject("overlay");
  TempCountTime* overlay = holder.addComponent<TempCountTime>();
  engine.frame(DT);
  ASSERT_NE(overlay->addSpeedLabel(), nullptr);
  ASSERT_NE(overlay->brakeTimeLabel(), nullptr);
  ASSERT_NE(overlay->brakeDistanceLabel(), nullptr);
  auto frame = [&](float speed) {
    bike->speed = speed;
    body->setVelocity({0.f, 0.f, speed / SPEED_PER_METRE_PER_SECOND});
    engine.frame(DT);
  };
  auto shown = [&] {
    return std::vector<std::string>{overlay->addSpeedLabel()->text, overlay->brakeTimeLabel()->text,
                                    overlay->brakeDistanceLabel()->text};
  };
  auto kept = [&] { return std::vector<std::string>{overlay->addSpeedTimeUI, overlay->brakeTimeUI, overlay->brakeDisUI}; };

  keys.pressKey(keys.frame(), rv::Key::W);
  frame(0.f);
  EXPECT_EQ(overlay->addSpeedLabel()->text, "0--100km/h Time: 000s");
  frame(50.f);
  frame(100.f);
  keys.releaseKey(keys.frame(), rv::Key::W);
  keys.pressKey(keys.frame(), rv::Key::S);
  frame(100.f);
  EXPECT_EQ(overlay->brakeTimeLabel()->text, "100--0km/h Time: 0.00s");
  for (float s = 90.f; s > 0.f; s -= 10.f) frame(s);
  frame(0.f);
  EXPECT_FALSE(overlay->isBrake) << "the stop was measured";
  EXPECT_EQ(shown(), kept());
  EXPECT_NE(overlay->brakeDisUI, "");

  engine.destroy(&holder);
  engine.frame(DT);
  EXPECT_EQ(engine.find("TempCountTime"), nullptr) << "the panel goes with the overlay";
}

}  // namespace
}  // namespace rivora
