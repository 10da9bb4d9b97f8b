/*
 * Runs a table of cases through a bike's wheel effects. Each case builds its own engine, test bike
 * and particle system, sets the ground table, speed and driver input, then calls onGround once and
 * offGround once. The result is read from the particle system's emission flag and start colour,
 * and no engine frame is run in between, so what is seen comes from those two calls.
 */
#include "bike/BikeEffects.h"

#include <gtest/gtest.h>

#include <string>

#include "BikeTestRig.h"
#include "bike/BikeControl.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace rivora {
namespace {

constexpr int FRONT = 0, REAR = 1;

// Dust on sand, none of its own on the road: which way a wheel's dust goes on the ground, by surface, speed, the
// driver's brake and throttle and the tyre's sideways slip.
TEST(BikeEffectsTest, AWheelsDustFollowsTheSurfaceTheSpeedTheBrakeAndTheSlip) {
  const rv::Color sandColour{0.8f, 0.7f, 0.4f, 1.f}, roadColour{0.3f, 0.3f, 0.3f, 1.f};
  const struct {
    const char* what;
    const char* tag;
    float speed;
    bool brake;
    float accel, slip;
    int wheel;
    // Emission flag before onGround and expected after it. Rolling on the road starts true, so
    // false proves a switch-off; the front wheel braking on the road starts and ends true, so it
    // proves the flag was left alone.
    bool before, after;
  } cases[] = {
      {"rolling on sand", "Sand", 20.f, false, 1.f, 0.f, FRONT, false, true},
      {"rolling on the road", "Road", 20.f, false, 1.f, 0.2f, REAR, true, false},
      {"braking on the road: the rear wheel", "Road", 20.f, true, 1.f, 0.f, REAR, false, true},
      {"braking on the road: the front wheel as it was", "Road", 20.f, true, 1.f, 0.f, FRONT, true, true},
      {"braking at a standstill", "Road", 0.5f, true, 0.f, 0.f, REAR, true, false},
      {"sliding on the front wheel as it was", "Road", 20.f, false, 0.f, 0.8f, FRONT, false, false},
      {"sliding on the rear wheel", "Road", 20.f, false, 0.f, 0.8f, REAR, false, true},
      {"the brake control, any wheel", "Road", 20.f, false, -1.f, 0.7f, FRONT, false, true},
      {"braking on sand", "Sand", 20.f, true, 1.f, 0.f, REAR, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rv::Engine engine;
    biketest::TestBike b = biketest::testBike(engine);
    BikeControl& bike = *b.control;
    bike.bikeSetting.hitGround = {{"Sand", true, "", "", sandColour}, {"Road", false, "", "", roadColour}};
    bike.speed = c.speed;
    bike.setDriverInput({.accel = c.accel, .brake = c.brake});
    rv::GameObject& dust = engine.createObject("WheelParticle");
    auto* ps = dust.addComponent<rv::ParticleSystem>();
    ps->emissionEnabled = c.before;
    bike.effects.Particle[static_cast<std::size_t>(c.wheel)] = &dust;

    bike.effects.onGround(bike, c.wheel, c.tag, c.slip, biketest::DT);
    EXPECT_EQ(ps->emissionEnabled, c.after);
    // The colour follows the tag even where the dust ends up off. Red alone tells the surfaces
    // apart: 0.8 against 0.3.
    EXPECT_EQ(ps->startColor.r, std::string(c.tag) == "Sand" ? sandColour.r : roadColour.r);
    if (c.after && !c.before) {
      EXPECT_TRUE(ps->isPlaying()) << "dust that comes on plays";
    }

    bike.effects.offGround(c.wheel);
    EXPECT_FALSE(ps->emissionEnabled) << "off the ground: no dust";
  }
}

}  // namespace
}  // namespace rivora
