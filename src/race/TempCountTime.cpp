#include "race/TempCountTime.h"

#include <cmath>
#include <cstdio>

#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UILabel.h"

namespace rivora {

namespace {

constexpr const char* ACCEL_LABEL = "0--100km/h Time: ";
constexpr const char* BRAKE_TIME_LABEL = "100--0km/h Time: ";
constexpr const char* BRAKE_DISTANCE_LABEL = "100--0km/h distance: ";

/// `value` with at least `digits` figures before the point (zero-padded) and `decimals` after it, rounded: the
/// overlay's "000", "0.00" and "00.00".
std::string fixed(float value, int digits, int decimals) {
  char text[32];
  const int width = digits + (decimals > 0 ? decimals + 1 : 0);
  std::snprintf(text, sizeof text, "%0*.*f", width, decimals, static_cast<double>(value));
  return text;
}

}  // namespace

void TempCountTime::init() {
  moto = nullptr;
  rv::GameObject* player = engine().find("playerMoto");
  if (!player) {
    rv::Log::error("TempCountTime on \"", gameObject().name(),
                   "\": no object named \"playerMoto\" in the scene; nothing is timed");
    return;
  }
  moto = player->getComponent<BikeControl>();
  if (!moto)
    rv::Log::error("TempCountTime on \"", gameObject().name(),
                   "\": \"playerMoto\" has no BikeControl; nothing is timed");
}

void TempCountTime::start() {
  init();
  openPanel();
}

void TempCountTime::openPanel() {
  if (!engine().hasResources() || !engine().hasRegistry()) return;
  auto prefab = engine().resources().load<rv::Prefab>(panelResource);
  if (!prefab) {
    rv::Log::error("TempCountTime: panel \"", panelResource, "\" is missing; the times are not shown");
    return;
  }
  // Its own UI root: a scene root, wherever the overlay's object sits.
  panel_ = prefab->instantiate(engine(), engine().registry());
  if (!panel_) return;
  const char* names[3] = {"addSpeedTimeUI", "brakeTimeUI", "brakeDisUI"};
  for (int i = 0; i < 3; ++i) {
    rv::Transform* t = panel_->transform().find(std::string("Box/") + names[i]);
    labels_[i] = t ? t->gameObject().getComponent<rv::UILabel>() : nullptr;
    if (!labels_[i])
      rv::Log::error("TempCountTime: panel \"", panelResource, "\" has no label \"Box/", names[i], "\"");
  }
  showTexts();
}

void TempCountTime::onDestroy() {
  if (panel_) engine().destroy(panel_);
  panel_ = nullptr;
  labels_[0] = labels_[1] = labels_[2] = nullptr;
}

void TempCountTime::update() {
  if (!moto || !engine().hasInput()) return;
  const float now = static_cast<float>(time().realtimeSinceStartup);
  timeAcceleration(now);
  timeBraking(now, time().deltaTime);
  showTexts();
}

void TempCountTime::showTexts() {
  const std::string* texts[3] = {&addSpeedTimeUI, &brakeTimeUI, &brakeDisUI};
  for (int i = 0; i < 3; ++i)
    if (labels_[i] && labels_[i]->text != *texts[i]) labels_[i]->text = *texts[i];
}

void TempCountTime::timeAcceleration(float now) {
  const rv::Input& in = engine().input();
  if (in.getKeyDown(rv::Key::W) && moto->speed < restSpeed) {
    addSpeedTime = 0.f;
    addSpeedTimeUI = std::string(ACCEL_LABEL) + fixed(addSpeedTime, 3, 0) + "s";
    startAddSpeed = true;
  }
  if (in.getKeyUp(rv::Key::W)) {
    startAddSpeed = false;
  } else if (startAddSpeed) {
    startAddTime = now;
    startAddSpeed = false;
    isAddSpeed = true;
  }
  if (in.getKey(rv::Key::W) && isAddSpeed && moto->speed >= targetSpeed) {
    isAddSpeed = false;
    addSpeedTime = now - startAddTime;
    addSpeedTimeUI = std::string(ACCEL_LABEL) + fixed(addSpeedTime, 1, 2) + "s";
  }
}

void TempCountTime::timeBraking(float now, float dt) {
  const rv::Input& in = engine().input();
  if (!in.getKey(rv::Key::S) && !in.getKey(rv::Key::Space)) {
    startBrake = false;
    isBrake = false;
    return;
  }
  // Every frame near speed 100 starts the run afresh, so it is timed from the last of them.
  if (std::fabs(moto->speed - targetSpeed) < restSpeed) {
    startBrake = true;
    brakeTime = 0.f;
    brakeDis = 0.f;
    brakeTimeUI = std::string(BRAKE_TIME_LABEL) + fixed(brakeTime, 1, 2) + "s";
  }
  if (startBrake) {
    // The time starts after this frame's motion, so the distance does too.
    startBrakeTime = now;
    startBrake = false;
    isBrake = true;
    return;
  }
  if (!isBrake) return;
  if (moto->myRigidbody) brakeDis += moto->myRigidbody->velocity().magnitude() * dt;
  if (moto->speed < restSpeed) {
    isBrake = false;
    brakeTime = now - startBrakeTime;
    brakeTimeUI = std::string(BRAKE_TIME_LABEL) + fixed(brakeTime, 3, 0) + "s";
    brakeDisUI = std::string(BRAKE_DISTANCE_LABEL) + fixed(brakeDis, 2, 2) + "m";
  }
}

}  // namespace rivora
