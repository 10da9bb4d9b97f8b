#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/resources/Material.h"

namespace rv {

/// A CPU particle effect drawn as camera-facing quads with `material` (dust, sparks, the win confetti).
///
/// Particles are born at the object's position inside the emitter shape and then live in world space. Their
/// randomness comes from the engine's cosmetic generator, so an effect never changes a race. Storage is reserved
/// for `maxParticles` when the component awakes: emitting and simulating allocate nothing.
class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  struct Burst {
    float time = 0.f;  ///< seconds after `play`
    int count = 0;
  };

  struct Particle {
    Vector3 position;
    Vector3 velocity;  ///< m/s
    Color color;           ///< now: `startColor` with its alpha faded by age towards `endAlphaScale`
    float size = 1.f;      ///< metres, now: `startSize` scaled by age towards `endSizeScale`
    float age = 0.f;       ///< seconds
    float lifetime = 1.f;  ///< seconds
  };

  // --- settings (prefab and scene fields) ---
  float duration = 5.f;  ///< one emission cycle, seconds
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1.f;  ///< seconds
  float startSpeed = 2.f;     ///< m/s along the emitter's direction
  float startSize = 0.5f;     ///< metres
  float endSizeScale = 1.f;   ///< size at death ÷ size at birth
  Color startColor = Color::white();
  float endAlphaScale = 0.f;   ///< alpha at death ÷ alpha at birth (fades out by default)
  float gravityModifier = 0.f;  ///< times the world gravity (9.81 m/s² down)
  float rateOverTime = 10.f;    ///< particles per second while emitting
  float coneAngle = 25.f;       ///< degrees between the emitter's forward axis and a particle's start direction
  float shapeRadius = 0.1f;     ///< metres: start positions lie inside this sphere
  int maxParticles = 256;
  std::vector<Burst> bursts;
  std::shared_ptr<Material> material;

  // --- control ---
  /// Starts (or restarts) an emission cycle; particles already alive carry on.
  void play() {
    playing_ = true;
    cycleTime_ = 0.f;
    nextBurst_ = 0;
  }
  /// Stops emitting; live particles finish their lives.
  void stop() { playing_ = false; }
  /// Stops and removes every particle at once.
  void clear() {
    playing_ = false;
    count_ = 0;
  }
  bool isPlaying() const { return playing_; }
  /// The emission switch: off keeps the system playing but emits nothing new.
  bool emissionEnabled = true;
  /// Emits `count` particles now (capped at `maxParticles` alive).
  void emit(int count);

  /// The live particles, oldest first.
  const Particle* particles() const { return particles_.data(); }
  int particleCount() const { return count_; }

  void awake() override;
  void update() override;
  std::string_view typeName() const override { return "ParticleSystem"; }

 private:
  std::vector<Particle> particles_;  // reserved for maxParticles; [0, count_) alive
  int count_ = 0;
  bool playing_ = false;
  float cycleTime_ = 0.f;     // seconds into the current cycle
  float emitCarry_ = 0.f;     // fractional particles owed by rateOverTime
  std::size_t nextBurst_ = 0;  // bursts of this cycle already fired, in time order (sorted in awake)

  static constexpr float minimumCycle = 0.01f;  // seconds: a zero duration would loop without end
  int capacity() const;
  void spawn(Particle& p, const Vector3& origin, const Quaternion& rotation);
  /// Ages and moves the live particles by dt seconds and drops the dead ones, keeping the oldest first.
  void simulate(float dt);
  /// Runs the emission cycle forward by dt seconds: rate emission, bursts, the end or restart of the cycle.
  void runCycle(float dt);
  void fireBursts(float upTo);
};

}  // namespace rv
