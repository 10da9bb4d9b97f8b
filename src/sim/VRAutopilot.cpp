#include "sim/VRAutopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputEvent.h"
#include "vr/VRAiPool.h"
#include "vr/VRCameraController.h"
#include "vr/VRCoinPool.h"
#include "vr/VRGameController.h"
#include "vr/VROilPool.h"

namespace rivora {

void VRAutopilot::look(View& view) const {
  view.cars.clear();
  view.prizes.clear();
  const VRCameraController* rig = VRCameraController::instance;
  if (!rig) return;
  const rv::Vector3 p = rig->transform().position();
  view.riderX = p.x;
  view.speed = rig->currentSpeed;
  view.lateral = rig->moveDirection.x * rig->currentSpeed;
  view.laneX = rig->roadPos;
  if (VRGameController::instance) view.trafficSpeed = VRGameController::instance->aiMoveSpeed;
  // Room for every pooled object from the first look on: the lists never grow (and allocate) during a ride.
  if (VRAiPool::instance) view.cars.reserve(VRAiPool::instance->carList.size());
  view.prizes.reserve((VRCoinPool::instance ? VRCoinPool::instance->coinList.size() : 0) +
                      (VROilPool::instance ? VROilPool::instance->oilList.size() : 0));
  if (const VRAiPool* cars = VRAiPool::instance)
    for (const rv::GameObject* car : cars->usingList) {
      const rv::Vector3 c = car->transform().position();
      view.cars.push_back({c.x, c.z - p.z, car->transform().forward().z < 0.f});
    }
  auto prizes = [&](const std::vector<rv::GameObject*>& list) {
    for (const rv::GameObject* o : list) {
      const rv::Vector3 c = o->transform().position();
      view.prizes.push_back({c.x, c.z - p.z, false});
    }
  };
  if (VRCoinPool::instance) prizes(VRCoinPool::instance->usingList);
  if (VROilPool::instance) prizes(VROilPool::instance->usingList);
}

namespace {

// One plan of the rider: ride towards lane `first`, and from `switchAt` seconds on (never when negative) towards
// lane `second`. Played forward against the cars as they drive, it says how long the rider stays clear, s (the
// horizon when it does all the way).
float clearFor(const VRAutopilot::View& view, float firstX, float secondX, float switchAt) {
  constexpr float step = 0.1f;  // s
  float x = view.riderX, lateral = view.lateral;
  for (float t = step; t <= VRAutopilot::planSeconds + 1e-3f; t += step) {
    const float target = switchAt >= 0.f && t > switchAt ? secondX : firstX;
    // The keys as keyFor presses them: a held key swings the sideways speed up at about laneAccel; a released one
    // lets the heading ease back straight (the rig's turn blend, 10 per second).
    const int key = VRAutopilot::keyFor(x, lateral, target);
    if (key != 0)
      lateral += static_cast<float>(key) * VRAutopilot::laneAccel * step;
    else
      lateral -= lateral * std::min(1.f, 10.f * step);
    x += lateral * step;
    for (const VRAutopilot::Thing& car : view.cars) {
      const float closing = view.speed + (car.oncoming ? view.trafficSpeed : -view.trafficSpeed);
      const float z = car.z - closing * t;
      if (std::abs(z) < VRAutopilot::carReach && std::abs(car.x - x) < VRAutopilot::carHalfWidth) return t - step;
    }
  }
  return VRAutopilot::planSeconds;
}

}  // namespace

int VRAutopilot::chooseLane(const View& view) {
  // The prizes ahead in each lane, nearer ones worth more.
  std::array<float, 4> prize{};
  for (std::size_t lane = 0; lane < 4; ++lane)
    for (const Thing& t : view.prizes)
      if (std::abs(t.x - view.laneX[lane]) < 1.f && t.z > 2.f && t.z < sightDistance)
        prize[lane] += 1.f - t.z / (2.f * sightDistance);
  // Each lane to ride to now is worth the best plan that starts with it: riding there, or there and then on to
  // another lane after a while, so that a lane that is open now but closes with no way out scores low.
  static constexpr std::array<float, 5> switchTimes{-1.f, 0.5f, 1.f, 2.f, 3.f};
  std::size_t best = 0;
  float bestValue = -1e30f;
  for (std::size_t lane = 0; lane < 4; ++lane) {
    float value = -1e30f;
    // The prizes count only in a lane the rider can stay in: one it would have to leave again wins none.
    const float stays = clearFor(view, view.laneX[lane], view.laneX[lane], -1.f) >= planSeconds ? 1.f : 0.f;
    for (std::size_t then = 0; then < 4; ++then)
      for (float at : switchTimes) {
        if (then == lane && at >= 0.f) continue;
        if (then != lane && at < 0.f) continue;
        const float clear = clearFor(view, view.laneX[lane], view.laneX[then], at);
        // A lane whose cars come towards the rider fills again soonest: ending a plan there is worth less.
        const float ends = view.laneOncoming[then] ? -20.f : 0.f;
        value = std::max(value, clear * 100.f + ends + (then == lane ? 5.f : 0.f));
      }
    value += prize[lane] * 30.f * stays - std::abs(view.laneX[lane] - view.riderX) * 0.5f;
    // Keeping to the lane chosen before, unless another is clearly better, so that the rider commits to a way out.
    if (static_cast<int>(lane) == view.lane) value += keepBonus;
    if (value > bestValue) {
      bestValue = value;
      best = lane;
    }
  }
  return static_cast<int>(best);
}

int VRAutopilot::keyFor(const View& view, float targetX) { return keyFor(view.riderX, view.lateral, targetX); }

int VRAutopilot::keyFor(float riderX, float lateral, float targetX) {
  // The sideways speed wanted: towards the lane, easing off as it gets there (at most 7 units/s).
  const float want = std::clamp((targetX - riderX) * 1.6f, -7.f, 7.f);
  const float error = want - lateral;
  if (error > 0.4f) return 1;
  if (error < -0.4f) return -1;
  return 0;
}

void VRAutopilot::poll(std::vector<rv::InputEvent>& out) {
  const VRCameraController* rig = VRCameraController::instance;
  int key = 0;
  if (rig && !rig->hasStop && !rig->isPlayCrashAnim) {
    look(view_);
    const int lane = chooseLane(view_);
    view_.lane = lane;
    key = keyFor(view_, view_.laneX[static_cast<std::size_t>(lane)]);
  }
  if (key == held_) return;
  if (held_ < 0) out.push_back(rv::InputEvent::keyUp(rv::Key::A));
  if (held_ > 0) out.push_back(rv::InputEvent::keyUp(rv::Key::D));
  if (key < 0) out.push_back(rv::InputEvent::keyDown(rv::Key::A));
  if (key > 0) out.push_back(rv::InputEvent::keyDown(rv::Key::D));
  held_ = key;
}

}  // namespace rivora
