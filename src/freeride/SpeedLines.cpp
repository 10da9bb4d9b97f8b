/*
 * Drives the streaks from the speed of the player's bike. Waking finds the renderer and gives it a
 * material of its own; each update works out the opacity, then touches colour and rotation only
 * while something shows.
 */
#include "freeride/SpeedLines.h"

#include <algorithm>
#include <memory>

#include "bike/BikeControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "race/SceneLoader.h"

namespace rivora {

float SpeedLines::alphaAt(float speed) const {
  // Without a rising range the division below could be by zero, so the opacity becomes a step at
  // `fullSpeed`.
  if (fullSpeed <= minSpeed) return speed >= fullSpeed ? maxAlpha : 0.f;
  return maxAlpha * std::clamp((speed - minSpeed) / (fullSpeed - minSpeed), 0.f, 1.f);
}

void SpeedLines::awake() {
  renderer_ = lines ? lines->gameObject().getComponent<rv::MeshRenderer>() : nullptr;
  // A material of its own: the fade must not reach the shared asset (a reloaded scene starts clear again).
  if (renderer_ && !renderer_->materials.empty() && renderer_->materials[0])
    renderer_->materials[0] = std::make_shared<rv::Material>(*renderer_->materials[0]);
  if (renderer_) renderer_->setEnabled(false);
}

void SpeedLines::update() {
  const BikeControl* bike =
      SceneLoader::playerMoto ? SceneLoader::playerMoto->getComponent<BikeControl>() : nullptr;
  alpha_ = bike && !bike->crash ? alphaAt(bike->speed) : 0.f;
  if (!renderer_) return;
  renderer_->setEnabled(alpha_ > 0.f);
  if (alpha_ <= 0.f) return;
  if (!renderer_->materials.empty() && renderer_->materials[0]) {
    rv::Color c = renderer_->materials[0]->color();
    c.a = alpha_;
    renderer_->materials[0]->setColor(c);
  }
  // Halving a count of 0..7 holds each angle for two drawn frames: 0, 0, 90, 90, up to 270
  // degrees.
  frame_ = (frame_ + 1) % 8;
  lines->setLocalRotation(rv::Quaternion::euler(0.f, 0.f, 90.f * static_cast<float>(frame_ / 2)));
}

}  // namespace rivora
