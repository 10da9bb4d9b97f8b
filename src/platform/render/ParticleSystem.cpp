#include "platform/render/ParticleSystem.h"

namespace rv {

// The simulation (emission, motion, ageing) is being written; until it lands a system holds no particles.
void ParticleSystem::awake() {
  particles_.resize(static_cast<std::size_t>(maxParticles > 0 ? maxParticles : 0));
  if (playOnAwake) play();
}

void ParticleSystem::emit(int) {}

void ParticleSystem::update() {}

}  // namespace rv
