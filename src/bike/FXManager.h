#pragma once
#include "bike/ParticleType.h"
#include "platform/core/Component.h"

namespace rv {
class ParticleSystem;
}

namespace rivora {

/// The race scene's one shared dust effect. Brake dust and sand dust each hold the effect on through a flag, so
/// that stopping one leaves it running for the other; the short gear-change puff never interrupts either.
class FXManager : public rv::Behaviour<FXManager> {
 public:
  static FXManager* instance;

  FXManager() = default;
  FXManager(const FXManager&) = default;

  rv::ParticleSystem* dustParticle = nullptr;  ///< from the scene; every operation does nothing without it
  bool isPlayingBrakeDust = false;
  bool isPlayingSandDust = false;

  void play(ParticleType type);
  void stop(ParticleType type);
  /// Both flags cleared and the effect stopped.
  void stopAll();
  /// Stops the effect and leaves the flags (a crash cuts the dust at once).
  void disableDust();
  /// Clears both flags and leaves the effect as it is.
  void reset();

  void awake() override;
  void onDestroy() override;
};

}  // namespace rivora
