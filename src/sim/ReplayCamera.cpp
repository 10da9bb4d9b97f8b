/*
 * Gives a watched replay a second camera beside the race's own. create copies the chase camera's
 * look onto a new, disabled camera; show decides which of the two draws; follow places the new one
 * around the player's bike, at each switch and then in every late update.
 */
#include "sim/ReplayCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "race/SceneLoader.h"

namespace rivora {

ReplayCamera* ReplayCamera::create(rv::Engine& engine) {
  rv::Camera* chase = rv::Camera::main(engine);
  if (!chase) return nullptr;
  engine.setExecutionOrder(typeid(ReplayCamera), executionPriority);
  rv::GameObject& object = engine.createObject("ReplayCamera");
  rv::Camera* camera = object.addComponent<rv::Camera>();
  // The chase view's depth, culling and sky; a wider reach, as the top view looks at everything from far away.
  camera->depth = chase->depth;
  camera->cullingMask = chase->cullingMask;
  camera->clearFlags = chase->clearFlags;
  camera->backgroundColor = chase->backgroundColor;
  camera->nearClipPlane = 0.5f;
  camera->fieldOfView = 50.f;
  camera->farClipPlane = 2000.f;
  // Matches the initial view, Chase, in which the race's camera draws.
  camera->setEnabled(false);
  ReplayCamera* rc = object.addComponent<ReplayCamera>();
  rc->camera_ = camera;
  rc->chase_ = chase;
  return rc;
}

ReplayCamera::View ReplayCamera::next(View view) {
  switch (view) {
    case View::Chase: return View::Top;
    case View::Top: return View::Orbit;
    case View::Orbit: return View::Chase;
  }
  return View::Chase;
}

const char* ReplayCamera::nameOf(View view) {
  switch (view) {
    case View::Chase: return "chase";
    case View::Top: return "top";
    case View::Orbit: return "orbit";
  }
  return "";
}

void ReplayCamera::show(View v) {
  view = v;
  if (!camera_) return;
  camera_->setEnabled(view != View::Chase);
  // The race's chase camera only stops drawing; its object keeps following, so that it is where it would have
  // been when the view comes back to it.
  if (chase_) chase_->setEnabled(view == View::Chase);
  // Placed at once, so that a switch does not show the position left from an earlier view until
  // the next late update.
  follow();
}

void ReplayCamera::follow() {
  const rv::GameObject* bike = SceneLoader::playerMoto;
  if (!bike || view == View::Chase) return;
  const rv::Vector3 target = bike->transform().position() + rv::Vector3{0.f, 0.8f, 0.f};
  rv::Vector3 eye;
  if (view == View::Top) {
    // Only x and z of this are used, so the eye stays 70 m above the target however the bike
    // pitches.
    const rv::Vector3 back = bike->transform().forward() * -40.f;
    eye = target + rv::Vector3{back.x, 70.f, back.z};
  } else {
    // The limits are written back to the public fields, so a value pushed past them does not build
    // up: 95 becomes 85.
    pitch = std::clamp(pitch, 5.f, 85.f);
    distance = std::clamp(distance, 2.f, 60.f);
    // The half turn puts yaw 0 behind the bike: a heading of 90 gives 270, whose sine of -1 sets
    // the eye on the -x side.
    const float heading = bike->transform().eulerAngles().y + 180.f + yaw;
    const float p = pitch * rv::MathUtil::DEG2RAD, h = heading * rv::MathUtil::DEG2RAD;
    eye = target + rv::Vector3{std::sin(h) * std::cos(p), std::sin(p), std::cos(h) * std::cos(p)} * distance;
  }
  transform().setPositionAndRotation(eye, rv::Quaternion::lookRotation(target - eye, rv::Vector3{0.f, 1.f, 0.f}));
}

void ReplayCamera::lateUpdate() { follow(); }

}  // namespace rivora
