#include "bike/FXManager.h"

#include "platform/render/ParticleSystem.h"

namespace rivora {

FXManager* FXManager::instance = nullptr;

void FXManager::awake() { instance = this; }

void FXManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void FXManager::play(ParticleType type) {
  if (!dustParticle) return;
  switch (type) {
    case ParticleType::BrakeDust:
    case ParticleType::SandDust:
      dustParticle->loop = true;
      dustParticle->play();
      (type == ParticleType::BrakeDust ? isPlayingBrakeDust : isPlayingSandDust) = true;
      break;
    case ParticleType::ChangeGearDust:
      // A running brake or sand effect is left alone: restarting it would cut its cycle short.
      if (isPlayingBrakeDust || isPlayingSandDust) break;
      dustParticle->loop = true;
      dustParticle->play();
      break;
    default: break;
  }
}

void FXManager::stop(ParticleType type) {
  if (!dustParticle) return;
  switch (type) {
    case ParticleType::SandDust:
      isPlayingSandDust = false;
      if (!isPlayingBrakeDust) dustParticle->stop();
      break;
    case ParticleType::BrakeDust:
      isPlayingBrakeDust = false;
      if (!isPlayingSandDust) dustParticle->stop();
      break;
    case ParticleType::ChangeGearDust:
      if (!isPlayingSandDust && !isPlayingBrakeDust) dustParticle->stop();
      break;
    default: break;
  }
}

void FXManager::stopAll() {
  isPlayingBrakeDust = false;
  isPlayingSandDust = false;
  for (ParticleType t : {ParticleType::BrakeDust, ParticleType::ChangeGearDust, ParticleType::SandDust}) stop(t);
}

void FXManager::disableDust() {
  if (dustParticle) dustParticle->stop();
}

void FXManager::reset() {
  isPlayingBrakeDust = false;
  isPlayingSandDust = false;
}

}  // namespace rivora
