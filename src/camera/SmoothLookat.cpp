#include "camera/SmoothLookat.h"

#include "camera/CameraHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"

namespace rivora {

void SmoothLookat::awake() { myTransform = &transform(); }

void SmoothLookat::init() {
  rv::GameObject* bike = SceneLoader::playerMoto;
  if (!bike) {
    rv::Log::error("SmoothLookat: there is no player's bike to look at");
    return;
  }
  rv::Transform* point = bike->transform().find("cameraLookTarget");
  if (!point) {
    rv::Log::error("SmoothLookat: the player's bike \"", bike->name(),
                   "\" has no child \"cameraLookTarget\"; the camera looks at the bike's root instead");
    point = &bike->transform();
  }
  target = point;
  reset();
}

void SmoothLookat::reset() {
  if (target && myTransform) myTransform->lookAt(target->position());
}

void SmoothLookat::lateUpdate() {
  if (!target || !myTransform) return;
  const float dt = time().deltaTime;
  // The roll is the steering's alone: taken before the turn, which would otherwise level it by its own damping
  // every frame (and a roll smoothing rate of 0 must leave the roll where it is).
  const float rollBefore = myTransform->rotation().eulerRoll();
  const rv::Vector3 toTarget = target->position() - myTransform->position();
  if (smooth) {
    if (toTarget.sqrMagnitude() > 1e-8f) {
      wantedRotation = rv::Quaternion::lookRotation(toTarget);
      myTransform->setRotation(rv::Quaternion::slerp(myTransform->rotation(), wantedRotation, damping * dt));
    }
  } else {
    rv::Vector3 aim;
    if (cameraChild) {
      cameraChild->lookAt(target->position());
      aim = cameraChild->eulerAngles();
    } else {
      aim = rv::Quaternion::lookRotation(toTarget).eulerAngles();
    }
    myTransform->setEulerAngles({aim.x, aim.y, rollBefore});
  }

  const GameController* gc = GameController::instance;
  if (!gc || !gc->startRace) return;
  cameraAngle = myTransform->eulerAngles();
  currentAngleZ = rollBefore;
  const float steering = CameraHud::current ? CameraHud::current->steeringRatio() : 0.f;
  wantedAngleZ = gc->hasComplete ? 0.f : -maxAngleZ * steering;
  currentAngleZ = rv::MathUtil::lerpAngle(currentAngleZ, wantedAngleZ, dt * rotationSpeed);
  myTransform->setEulerAngles({cameraAngle.x, cameraAngle.y, currentAngleZ});
}

}  // namespace rivora
