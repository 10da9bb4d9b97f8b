#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"

namespace rv {
namespace {

// 1/32 s frames: ages, cycle times and per-frame emission counts stay exact in binary.
constexpr float dt = 1.f / 32.f;

/// A system configured by `setup` before it awakes, with settings that keep particles alive and cycles long
/// unless a test says otherwise.
ParticleSystem& makeSystem(Engine& engine, const std::function<void(ParticleSystem&)>& setup) {
  engine.beginConstruction();
  GameObject& o = engine.createObject("fx");
  auto* ps = o.addComponent<ParticleSystem>();
  ps->startLifetime = 100.f;
  ps->duration = 100.f;
  ps->rateOverTime = 0.f;
  setup(*ps);
  engine.endConstruction();
  return *ps;
}

void frames(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.frame(dt);
}

TEST(ParticleSystem, RateEmitsOverTimeAndCarriesTheFraction) {
  struct Case {
    float rate;
    int frames;
    int expected;
  };
  const Case cases[] = {
      {8.f, 3, 0}, {8.f, 4, 1}, {8.f, 32, 8}, {100.f, 1, 3}, {100.f, 32, 100}, {2.f, 15, 0}, {2.f, 16, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << "/s for " << c.frames << " frames");
    Engine engine;
    ParticleSystem& ps = makeSystem(engine, [&](ParticleSystem& p) { p.rateOverTime = c.rate; });
    frames(engine, c.frames);
    EXPECT_EQ(ps.particleCount(), c.expected);
  }
}

TEST(ParticleSystem, NothingHappensWhileTimeIsStopped) {
  Engine engine;
  ParticleSystem& ps = makeSystem(engine, [](ParticleSystem& p) { p.rateOverTime = 32.f; });
  frames(engine, 4);
  ASSERT_EQ(ps.particleCount(), 4);
  const float age = ps.particles()[0].age;
  engine.time().timeScale = 0.f;
  frames(engine, 10);
  EXPECT_EQ(ps.particleCount(), 4);
  EXPECT_EQ(ps.particles()[0].age, age);
}

TEST(ParticleSystem, BurstsFireAtTheirTimesInEveryCycle) {
  Engine engine;
  ParticleSystem& ps = makeSystem(engine, [](ParticleSystem& p) {
    p.duration = 1.f;
    p.bursts = {{0.5f, 3}, {0.f, 2}};  // out of order on purpose
  });
  const struct {
    int frame;
    int count;
  } expected[] = {{1, 2}, {15, 2}, {16, 5}, {31, 5}, {32, 7}, {47, 7}, {48, 10}};
  int at = 0;
  for (const auto& e : expected) {
    frames(engine, e.frame - at);
    at = e.frame;
    EXPECT_EQ(ps.particleCount(), e.count) << "after frame " << e.frame;
  }
  EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystem, OneShotEndsAfterItsDurationAndALoopGoesOn) {
  struct Case {
    bool loop;
    int frames;
    int count;
    bool playing;
  };
  const Case cases[] = {
      {false, 15, 3, true}, {false, 16, 4, false}, {false, 40, 4, false},
      {true, 16, 4, true},  {true, 40, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.loop ? "loop" : "one shot") << ", " << c.frames << " frames");
    Engine engine;
    ParticleSystem& ps = makeSystem(engine, [&](ParticleSystem& p) {
      p.duration = 0.5f;  // 16 frames
      p.loop = c.loop;
      p.rateOverTime = 8.f;  // one every 4 frames
    });
    frames(engine, c.frames);
    EXPECT_EQ(ps.particleCount(), c.count);
    EXPECT_EQ(ps.isPlaying(), c.playing);
  }
}

TEST(ParticleSystem, EmissionOffEmitsNothingButEmitStillWorks) {
  Engine engine;
  ParticleSystem& ps = makeSystem(engine, [](ParticleSystem& p) {
    p.rateOverTime = 100.f;
    p.bursts = {{0.f, 5}};
    p.emissionEnabled = false;
  });
  frames(engine, 10);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());
  ps.emit(3);
  EXPECT_EQ(ps.particleCount(), 3);
  ps.emissionEnabled = true;
  frames(engine, 1);
  EXPECT_EQ(ps.particleCount(), 3 + 3);  // 100/s is 3.125 a frame; the burst of this cycle is past
}

TEST(ParticleSystem, StopLetsTheLiveParticlesDieOldestFirst) {
  Engine engine;
  ParticleSystem& ps = makeSystem(engine, [](ParticleSystem& p) {
    p.rateOverTime = 32.f;    // one a frame
    p.startLifetime = 0.25f;  // 8 frames
  });
  frames(engine, 20);
  ASSERT_EQ(ps.particleCount(), 8);
  for (int i = 1; i < ps.particleCount(); ++i) EXPECT_GT(ps.particles()[i - 1].age, ps.particles()[i].age);
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  for (int left = 7; left >= 0; --left) {
    frames(engine, 1);
    ASSERT_EQ(ps.particleCount(), left);
    if (left > 0) {
      EXPECT_FLOAT_EQ(ps.particles()[0].age, 7.f * dt);  // the oldest left is always the next to go
    }
  }
  ps.play();
  frames(engine, 3);
  EXPECT_EQ(ps.particleCount(), 3);
  ps.clear();
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystem, AliveParticlesAreCappedAndTheStorageNeverMoves) {
  Engine engine;
  ParticleSystem& ps = makeSystem(engine, [](ParticleSystem& p) {
    p.maxParticles = 5;
    p.bursts = {{0.f, 4}};
  });
  const ParticleSystem::Particle* storage = ps.particles();
  ps.emit(3);
  frames(engine, 1);
  EXPECT_EQ(ps.particleCount(), 5);
  ps.emit(10);
  EXPECT_EQ(ps.particleCount(), 5);
  // Raising the cap later cannot grow what awake reserved: emitting never allocates.
  ps.maxParticles = 50;
  ps.emit(10);
  EXPECT_EQ(ps.particleCount(), 5);

  ps.clear();
  ps.maxParticles = 5;
  ps.startLifetime = 0.1f;
  ps.rateOverTime = 200.f;
  ps.play();
  for (int i = 0; i < 100; ++i) {
    engine.frame(dt);
    ASSERT_LE(ps.particleCount(), 5);
  }
  EXPECT_EQ(ps.particles(), storage);
}

TEST(ParticleSystem, ParticlesFlyWithTheirSpeedAndFallWithGravity) {
  struct Case {
    float gravityModifier, speed, yaw;
    Vector3 direction;  // of the launch, in the world
  };
  const Case cases[] = {
      {0.f, 4.f, 0.f, {0, 0, 1}},
      {0.f, 4.f, 90.f, {1, 0, 0}},  // the emitter's forward axis, not the world's
      {1.f, 0.f, 0.f, {0, 0, 1}},
      {2.f, 3.f, -90.f, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "gravity x" << c.gravityModifier << ", yaw " << c.yaw);
    Engine engine;
    ParticleSystem& ps = makeSystem(engine, [&](ParticleSystem& p) {
      p.playOnAwake = false;
      p.shapeRadius = 0.f;
      p.coneAngle = 0.f;
      p.startSpeed = c.speed;
      p.gravityModifier = c.gravityModifier;
      p.transform().setPosition({1, 2, 3});
      p.transform().setRotation(Quaternion::euler(0, c.yaw, 0));
    });
    ps.emit(1);
    EXPECT_NEAR((ps.particles()[0].position - Vector3(1, 2, 3)).magnitude(), 0.f, 1e-5f);
    const int n = 16;
    frames(engine, n);
    const ParticleSystem::Particle& p = ps.particles()[0];
    const float g = 9.81f * c.gravityModifier;
    const float t = n * dt;
    // Velocity first, then position, each frame: the drop is g·dt²·n(n+1)/2.
    const Vector3 expected =
        Vector3(1, 2, 3) + c.direction * (c.speed * t) + Vector3(0, -g * dt * dt * n * (n + 1) / 2.f, 0);
    EXPECT_NEAR(p.velocity.y, -g * t, 1e-4f);
    EXPECT_NEAR((p.position - expected).magnitude(), 0.f, 1e-4f);
  }
}

TEST(ParticleSystem, StartPositionsAndDirectionsFillTheShapeAndCone) {
  Engine engine;
  const Vector3 origin{5, 0, -2};
  const Quaternion rotation = Quaternion::euler(0, 90, 0);  // forward is +x
  ParticleSystem& ps = makeSystem(engine, [&](ParticleSystem& p) {
    p.playOnAwake = false;
    p.shapeRadius = 0.5f;
    p.coneAngle = 30.f;
    p.startSpeed = 2.f;
    p.startSize = 0.25f;
    p.startColor = Color(1, 0.5f, 0, 0.75f);
    p.maxParticles = 400;
    p.transform().setPosition(origin);
    p.transform().setRotation(rotation);
  });
  ps.emit(400);
  ASSERT_EQ(ps.particleCount(), 400);
  const Vector3 forward = rotation * Vector3::forward();
  float widest = 0.f, farthest = 0.f;
  for (int i = 0; i < ps.particleCount(); ++i) {
    const ParticleSystem::Particle& p = ps.particles()[i];
    const float off = (p.position - origin).magnitude();
    const float speed = p.velocity.magnitude();
    const float angle = std::acos(std::clamp(Vector3::dot(p.velocity, forward) / speed, -1.f, 1.f)) * MathUtil::RAD2DEG;
    EXPECT_LE(off, 0.5f + 1e-5f);
    EXPECT_NEAR(speed, 2.f, 1e-4f);
    EXPECT_LE(angle, 30.f + 1e-3f);
    EXPECT_EQ(p.size, 0.25f);
    EXPECT_EQ(p.color, Color(1, 0.5f, 0, 0.75f));
    widest = std::max(widest, angle);
    farthest = std::max(farthest, off);
  }
  // Spread over the whole shape and cone, not all at the centre.
  EXPECT_GT(widest, 25.f);
  EXPECT_GT(farthest, 0.4f);
}

TEST(ParticleSystem, SizeAndAlphaFollowAge) {
  struct Case {
    int frames;
    float size, alpha;
  };
  const Case cases[] = {{0, 2.f, 0.8f}, {8, 1.75f, 0.6f}, {16, 1.5f, 0.4f}, {24, 1.25f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frames << " frames old");
    Engine engine;
    ParticleSystem& ps = makeSystem(engine, [](ParticleSystem& p) {
      p.playOnAwake = false;
      p.startLifetime = 1.f;
      p.startSize = 2.f;
      p.endSizeScale = 0.5f;
      p.startColor = Color(0.2f, 0.4f, 0.6f, 0.8f);
      p.endAlphaScale = 0.f;
    });
    ps.emit(1);
    frames(engine, c.frames);
    ASSERT_EQ(ps.particleCount(), 1);
    const ParticleSystem::Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.size, c.size, 1e-5f);
    EXPECT_NEAR(p.color.a, c.alpha, 1e-5f);
    EXPECT_EQ(p.color.r, 0.2f);
    EXPECT_EQ(p.color.b, 0.6f);
  }
}

TEST(ParticleSystem, DrawsOnlyFromTheCosmeticGenerator) {
  Engine withFx(7), without(7);
  ParticleSystem& ps = makeSystem(withFx, [](ParticleSystem& p) {
    p.rateOverTime = 100.f;
    p.shapeRadius = 1.f;
  });
  frames(withFx, 20);
  frames(without, 20);
  ASSERT_GT(ps.particleCount(), 0);
  EXPECT_EQ(withFx.random().nextU32(), without.random().nextU32());
  EXPECT_NE(withFx.cosmeticRandom().nextU32(), without.cosmeticRandom().nextU32());
}

}  // namespace
}  // namespace rv
