#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"

namespace rv {
namespace {
constexpr float gravity = 9.81f;  // m/s², down
}

void ParticleSystem::awake() {
  // All the storage a system will ever use: emitting and simulating only move particles within it.
  particles_.resize(static_cast<std::size_t>(std::max(maxParticles, 0)));
  count_ = 0;
  std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
  if (playOnAwake) play();
}

int ParticleSystem::capacity() const { return std::min(static_cast<int>(particles_.size()), std::max(maxParticles, 0)); }

void ParticleSystem::emit(int count) {
  const int n = std::min(count, capacity() - count_);
  if (n <= 0) return;
  const Transform& t = transform();
  const Vector3 origin = t.position();
  const Quaternion rotation = t.rotation();
  for (int i = 0; i < n; ++i) spawn(particles_[static_cast<std::size_t>(count_++)], origin, rotation);
}

void ParticleSystem::spawn(Particle& p, const Vector3& origin, const Quaternion& rotation) {
  Random& rng = engine().cosmeticRandom();
  p.position = origin + rng.insideUnitSphere() * std::max(shapeRadius, 0.f);
  // Uniform over the cap of the unit sphere within coneAngle of the emitter's forward (+z) axis.
  const float cosMax = std::cos(MathUtil::clamp(coneAngle, 0.f, 180.f) * MathUtil::DEG2RAD);
  const float cosTheta = MathUtil::lerp(1.f, cosMax, rng.value());
  const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
  const float phi = rng.range(0.f, 2.f * MathUtil::PI);
  const Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  p.velocity = rotation * local * startSpeed;
  p.color = startColor;
  p.size = startSize;
  p.age = 0.f;
  p.lifetime = startLifetime;
}

void ParticleSystem::update() {
  const float dt = time().deltaTime;
  if (!(dt > 0.f)) return;  // paused: nothing ages, nothing is emitted
  simulate(dt);
  if (playing_) runCycle(dt);
}

void ParticleSystem::simulate(float dt) {
  const Vector3 fall{0.f, -gravity * gravityModifier * dt, 0.f};
  int alive = 0;
  for (int i = 0; i < count_; ++i) {
    Particle p = particles_[static_cast<std::size_t>(i)];
    p.age += dt;
    if (!(p.age < p.lifetime)) continue;
    p.velocity += fall;
    p.position += p.velocity * dt;
    const float life = p.age / p.lifetime;
    p.size = startSize * MathUtil::lerp(1.f, endSizeScale, life);
    p.color = startColor;
    p.color.a = startColor.a * MathUtil::lerp(1.f, endAlphaScale, life);
    // Compacting in place keeps birth order, so the list stays oldest first.
    particles_[static_cast<std::size_t>(alive++)] = p;
  }
  count_ = alive;
}

void ParticleSystem::runCycle(float dt) {
  const float cycle = std::max(duration, minimumCycle);
  float left = dt;
  for (;;) {
    // A duration shortened while playing can leave the cycle past its end: it ends now.
    const float remaining = std::max(0.f, cycle - cycleTime_);
    const bool ends = left >= remaining;
    const float step = ends ? remaining : left;
    if (emissionEnabled && rateOverTime > 0.f) {
      // The fraction of a particle owed is carried, so a rate below the frame rate still comes out right.
      emitCarry_ += rateOverTime * step;
      const float whole = std::floor(emitCarry_);
      emitCarry_ -= whole;
      emit(static_cast<int>(whole));
    } else {
      emitCarry_ = 0.f;
    }
    cycleTime_ = ends ? cycle : cycleTime_ + step;
    fireBursts(cycleTime_);
    if (!ends) return;
    if (!loop) {
      playing_ = false;
      return;
    }
    left -= remaining;
    cycleTime_ = 0.f;
    nextBurst_ = 0;
  }
}

void ParticleSystem::fireBursts(float upTo) {
  for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= upTo; ++nextBurst_) {
    if (emissionEnabled) emit(bursts[nextBurst_].count);
  }
}

}  // namespace rv
