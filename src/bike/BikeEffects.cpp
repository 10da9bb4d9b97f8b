/*
 * Turns a wheel's ground contact into dust, tyre sound and skid marks, and fades the brake lights.
 * onGround first has particle() fill the wheel's slot in Particle, then picks clip and colour from
 * the surface table, and last sets emission and volume from speed, slip and controls. The private
 * setters read the same slot and do nothing while it is empty, so sound still works on a bike
 * without the effect.
 */
#include "bike/BikeEffects.h"

#include <cmath>

#include "bike/BikeControl.h"
#include "bike/SoundBikeControl.h"
#include "bike/WheelSkidmarks.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/LensFlare.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Prefab.h"

namespace rivora {

using rv::MathUtil;

void BikeEffects::onGround(BikeControl& bike, int wheel, const std::string& groundTag, float sidewaysSlip, float dt) {
  particle(bike, wheel);
  SoundBikeControl* sound = bike.bikeSoundControl;
  const bool brake = bike.driverInput().brake;
  const float accel = bike.driverInput().accel;
  const float speed = bike.speed;
  const float side = std::fabs(sidewaysSlip);
  bool dusty = false;
  // Every matching surface applies; the last one wins.
  for (const BikeControl::HitGround& g : bike.bikeSetting.hitGround) {
    if (g.tag != groundTag) continue;
    dusty = g.grounded;
    // The ground clip is set only while the wheel's sound is not playing, so it never replaces a
    // clip that still plays; the brake clip is set regardless.
    if ((brake || side > 0.5f) && speed > 1.f) {
      if (sound) sound->SetWheelClip(wheel, g.brakeSound);
    } else if (sound && !sound->GetWheelSoundPlaying(wheel)) {
      sound->SetWheelClip(wheel, g.groundSound);
    }
    setColor(wheel, g.brakeColor);
  }
  // The order of the branches matters: loose ground raises dust without any skid, so it is tested
  // before the quiet case, which would otherwise switch it off. A front wheel braking above speed
  // 1 with accel at 0 or more matches no branch and keeps its last emission and volume.
  if (dusty && speed > 5.f && !brake && groundTag != "Road") {
    setEmission(wheel, true);
    if (sound) sound->SetWheelVolSound(wheel, 0.5f);
  } else if ((!brake && side <= 0.6f) || speed <= 1.f) {
    setEmission(wheel, false);
    // Fades out instead of cutting off: with dt 0.02 the factor is 0.2, so a volume of 0.5 drops
    // to 0.4 in one step.
    if (sound) sound->SetWheelVolSound(wheel, MathUtil::lerp(sound->GetWheelVolSound(wheel), 0.f, dt * 10.f));
  } else if (accel < 0.f || ((brake || side > 0.6f) && wheel == BikeControl::rearWheel)) {
    setEmission(wheel, true);
    if (sound) sound->SetWheelVolSound(wheel, MathUtil::clamp(speed / 60.f, 0.f, 1.f));
  }
}

void BikeEffects::offGround(int wheel) {
  if (Particle[static_cast<std::size_t>(wheel)]) setEmission(wheel, false);
}

void BikeEffects::setSkidMarks(const rv::WheelCollider* collider, bool on) {
  if (auto* marks = collider ? collider->gameObject().getComponent<WheelSkidmarks>() : nullptr) marks->setEnabled(on);
}

void BikeEffects::driveBrakeLights(const std::vector<rv::Transform*>& lights, float target) {
  // The step is per call, not per second: from 0 towards 1 the brightness goes 0.01, 0.0199 and so
  // on, about 63 % after 100 calls.
  for (rv::Transform* light : lights)
    if (auto* flare = light->gameObject().getComponent<rv::LensFlare>())
      flare->brightness = MathUtil::lerp(flare->brightness, target, 0.01f);
}

// At the wheel's position, unturned, named "WheelParticle" and parented to the bike.
rv::GameObject* BikeEffects::particle(BikeControl& bike, int wheel) {
  // A reference, so that the new instance is stored in the slot and later calls return it at once.
  rv::GameObject*& slot = Particle[static_cast<std::size_t>(wheel)];
  std::shared_ptr<rv::Prefab>& effect = bike.bikeParticles.brakeParticlePrefab;
  if (slot || !effect) return slot;
  rv::Engine& engine = bike.engine();
  slot = effect->instantiate(engine, engine.registry());
  if (!slot) {
    effect.reset();  // reported by the instantiation
    return nullptr;
  }
  slot->setName("WheelParticle");
  slot->transform().setPositionAndRotation(bike.wheels[static_cast<std::size_t>(wheel)].wheel->position(),
                                           rv::Quaternion::identity());
  slot->transform().setParent(&bike.transform());
  return slot;
}

void BikeEffects::setEmission(int wheel, bool on) {
  rv::GameObject* p = Particle[static_cast<std::size_t>(wheel)];
  if (auto* ps = p ? p->getComponent<rv::ParticleSystem>() : nullptr) {
    ps->emissionEnabled = on;
    // Called on every step of a skid, so a system that already plays is not started again.
    // Switching off only ends emission; the system itself is not stopped here.
    if (on && !ps->isPlaying()) ps->play();
  }
}

void BikeEffects::setColor(int wheel, const rv::Color& color) {
  rv::GameObject* p = Particle[static_cast<std::size_t>(wheel)];
  if (auto* ps = p ? p->getComponent<rv::ParticleSystem>() : nullptr) ps->startColor = color;
}

}  // namespace rivora
