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

int VRAutopilot::chooseLane(const View& view) {
  // Per lane: the seconds until a car there reaches the rider (0 for one beside it), and the prizes ahead in it.
  std::array<float, 4> freeFor{}, prize{};
  for (std::size_t lane = 0; lane < 4; ++lane) {
    const float x = view.laneX[lane];
    freeFor[lane] = safeSeconds;
    for (const Thing& car : view.cars) {
      if (std::abs(car.x - x) > 3.2f) continue;
      const float closing = view.speed + (car.oncoming ? view.trafficSpeed : -view.trafficSpeed);
      float meet;
      if (std::abs(car.z) < carReach)
        meet = 0.f;
      else if (car.z < 0.f)  // behind: only a car catching the rider up comes
        meet = closing < -0.1f ? (-car.z - carReach) / -closing : safeSeconds;
      else
        meet = closing > 0.1f ? (car.z - carReach) / closing : safeSeconds;
      freeFor[lane] = std::min(freeFor[lane], meet);
    }
    for (const Thing& t : view.prizes)
      if (std::abs(t.x - x) < 1.f && t.z > 2.f && t.z < sightDistance) prize[lane] += 1.f - t.z / (2.f * sightDistance);
  }
  // The rider's own lane: the nearest centre.
  std::size_t here = 0;
  for (std::size_t lane = 1; lane < 4; ++lane)
    if (std::abs(view.laneX[lane] - view.riderX) < std::abs(view.laneX[here] - view.riderX)) here = lane;
  std::size_t best = here;
  float bestValue = -1e30f;
  for (std::size_t lane = 0; lane < 4; ++lane) {
    // How safe the way there is: each lane passed, and the one aimed for, must stay free until the rider is
    // through it (about a second a lane); the way's margin is the smallest left over.
    float margin = freeFor[lane];
    const int step = lane > here ? 1 : -1;
    for (int k = static_cast<int>(here); k != static_cast<int>(lane); k += step) {
      const std::size_t next = static_cast<std::size_t>(k + step);
      const float through = std::abs(view.laneX[next] - view.riderX) / laneSpeed + 0.5f;
      if (freeFor[next] < safeSeconds) margin = std::min(margin, freeFor[next] - through);
    }
    const float value = std::min(margin, safeSeconds) * 100.f + prize[lane] * 30.f -
                        std::abs(view.laneX[lane] - view.riderX) * 0.5f;
    if (value > bestValue) {
      bestValue = value;
      best = lane;
    }
  }
  return static_cast<int>(best);
}

int VRAutopilot::keyFor(const View& view, float targetX) {
  // The sideways speed wanted: towards the lane, easing off as it gets there (at most 7 units/s).
  const float want = std::clamp((targetX - view.riderX) * 1.6f, -7.f, 7.f);
  const float error = want - view.lateral;
  if (error > 0.4f) return 1;
  if (error < -0.4f) return -1;
  return 0;
}

void VRAutopilot::poll(std::vector<rv::InputEvent>& out) {
  const VRCameraController* rig = VRCameraController::instance;
  int key = 0;
  if (rig && !rig->hasStop && !rig->isPlayCrashAnim) {
    look(view_);
    key = keyFor(view_, view_.laneX[static_cast<std::size_t>(chooseLane(view_))]);
  }
  if (key == held_) return;
  if (held_ < 0) out.push_back(rv::InputEvent::keyUp(rv::Key::A));
  if (held_ > 0) out.push_back(rv::InputEvent::keyUp(rv::Key::D));
  if (key < 0) out.push_back(rv::InputEvent::keyDown(rv::Key::A));
  if (key > 0) out.push_back(rv::InputEvent::keyDown(rv::Key::D));
  held_ = key;
}

}  // namespace rivora
