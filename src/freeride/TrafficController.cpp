/*
 * Puts the simulated traffic into the scene and counts the player's close passes. Starting parses
 * the lane graph, builds the flow on it and spawns the vehicles; each fixed step then hands the
 * flow fresh obstacles, advances it, and copies every pose to its game object. A vehicle has the
 * same index in `bodies_` as in the flow, and that is the only link between the two. If the graph
 * can't be loaded, the flow stays null and the fixed step does nothing.
 */
#include "freeride/TrafficController.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "freeride/TrafficCar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"
#include "race/SceneLoader.h"

namespace rivora {

TrafficController* TrafficController::instance = nullptr;

namespace {
constexpr float kBikeRadius = 1.2f;      // m: a bike and its rider, as an obstacle
constexpr float kNearMissRelease = 4.f;  // m: a pass is over once the bike is this far from the vehicle
}  // namespace

// The counters, the flow and the vehicle lists are left at their defaults, because they belong to
// the original's own spawned cars.
TrafficController::TrafficController(const TrafficController& other)
    : rv::Behaviour<TrafficController>(other),
      carCount(other.carCount),
      roadGraph(other.roadGraph),
      carPrefabs(other.carPrefabs),
      nearMissDistance(other.nearMissDistance),
      nearMissSpeed(other.nearMissSpeed) {}

void TrafficController::awake() { instance = this; }

void TrafficController::onDestroy() {
  // A controller that woke later may have taken over `instance`; destroying the earlier one must
  // not clear it.
  if (instance == this) instance = nullptr;
}

void TrafficController::watch(rv::Transform& obstacle) {
  if (std::find(watched_.begin(), watched_.end(), &obstacle) == watched_.end()) watched_.push_back(&obstacle);
}

void TrafficController::touchedByPlayer(TrafficCar& car) {
  // Counts every reported contact, so one pass can add several. The flag set below keeps that pass
  // from also counting as a near miss.
  ++collisions;
  for (Body& b : bodies_)
    if (b.car == &car) b.touched = true;
}

void TrafficController::start() {
  if (!engine().hasResources() || !engine().hasRegistry() || roadGraph.empty()) return;
  std::shared_ptr<rv::TextAsset> text = engine().resources().load<rv::TextAsset>(roadGraph);
  if (!text) {
    rv::Log::error("traffic: no road graph \"", roadGraph, "\"");
    return;
  }
  std::string error;
  std::optional<RoadGraph> g = RoadGraph::parse(text->text(), error);
  if (!g) {
    rv::Log::error("traffic: ", roadGraph, ": ", error);
    return;
  }
  graph_ = std::make_unique<RoadGraph>(std::move(*g));
  flow_ = std::make_unique<TrafficFlow>(*graph_);
  spawn();
}

void TrafficController::spawn() {
  std::vector<std::shared_ptr<rv::Prefab>> prefabs;
  for (const std::string& p : carPrefabs)
    if (std::shared_ptr<rv::Prefab> prefab = engine().resources().load<rv::Prefab>(p)) prefabs.push_back(prefab);
  if (prefabs.empty() || carCount <= 0) return;
  rv::Random& random = engine().random();
  const std::size_t count = static_cast<std::size_t>(carCount);
  flow_->reserve(count);
  bodies_.reserve(count);
  cars_.reserve(count);
  watched_.reserve(watched_.size() + 1);
  // None starts where the bike does: on the player's bike, on the map's spawn points, on what is watched.
  flow_->clearObstacles();
  // These obstacles serve the spawning only: the first fixed step clears them, so cars drive over
  // the spawn points freely later.
  if (SceneLoader::playerMoto) flow_->addObstacle({SceneLoader::playerMoto->transform().position(), kBikeRadius});
  if (const rv::Transform* spawns = transform().find("spawnPoints"))
    for (const auto& s : spawns->children()) flow_->addObstacle({s->position(), kBikeRadius});
  for (rv::Transform* t : watched_) flow_->addObstacle({t->position(), kBikeRadius});
  for (std::size_t i = 0; i < count; ++i) {
    const rv::Prefab& prefab = *prefabs[static_cast<std::size_t>(random.range(0, static_cast<int>(prefabs.size())))];
    rv::GameObject* o = prefab.instantiate(engine(), engine().registry(), &transform());
    if (!o) continue;
    TrafficCar* car = o->getComponent<TrafficCar>();
    // A refused spawn adds nothing to the flow, so dropping the object and adding no `Body` keeps
    // the indices in step. The map may end up with fewer than `carCount` vehicles.
    if (!car || !flow_->spawn(random, car->length, car->width, car->speedFactor)) {
      engine().destroy(o);
      continue;
    }
    car->controller = this;
    bodies_.push_back({car, o->getComponent<rv::Rigidbody>(), false, false});
    cars_.push_back(car);
    place(bodies_.size() - 1);
  }
}

void TrafficController::place(std::size_t index) {
  rv::Vector3 position, forward;
  flow_->pose(index, position, forward);
  const rv::Quaternion rotation = rv::Quaternion::lookRotation(forward);
  Body& b = bodies_[index];
  b.car->speed = flow_->vehicles()[index].speed;
  // Physics moves the body only once it is in the world and the car has started. Before that, as
  // right after spawning, the transform is set directly.
  if (b.body && b.body->inWorld() && b.car->started()) {
    b.body->movePosition(position);
    b.body->moveRotation(rotation);
  } else {
    b.car->transform().setPositionAndRotation(position, rotation);
  }
}

// Works in two stages: a close pass at speed marks the vehicle, and leaving it beyond
// `kNearMissRelease` counts the pass. With the default 1.5 m, a bike wavering between 1.4 and 2 m
// still makes one near miss, not several.
void TrafficController::countNearMiss(Body& b, std::size_t index, const rv::Vector3& bike, float bikeSpeed) {
  rv::Vector3 position, forward;
  flow_->pose(index, position, forward);
  // The bike's distance from the vehicle's footprint, on the ground plane.
  const float fx = forward.x, fz = forward.z, fl = std::sqrt(fx * fx + fz * fz);
  // A forward direction with no ground component falls back to +z, which avoids dividing by zero.
  const float ax = fl > 0.f ? fx / fl : 0.f, az = fl > 0.f ? fz / fl : 1.f;
  const float dx = bike.x - position.x, dz = bike.z - position.z;
  const float along = std::fabs(dx * ax + dz * az), aside = std::fabs(-dx * az + dz * ax);
  // Beyond the half length and half width, what is left is the distance to the box. For a 4.4 by
  // 1.8 m car, a bike 3 m along and 1.5 m aside leaves 0.8 and 0.6, so 1 m.
  const float ex = std::max(along - 0.5f * b.car->length, 0.f), ez = std::max(aside - 0.5f * b.car->width, 0.f);
  const float distance = std::sqrt(ex * ex + ez * ez);
  // The height check keeps a bike on a bridge from passing close to a car below it.
  if (!b.close && distance < nearMissDistance && bikeSpeed >= nearMissSpeed && std::fabs(bike.y - position.y) < 3.f) {
    b.close = true;
  } else if (b.close && distance > kNearMissRelease) {
    if (!b.touched) ++nearMisses;
    b.close = false;
    b.touched = false;
  }
}

void TrafficController::fixedUpdate() {
  if (!flow_ || bodies_.empty()) return;
  flow_->clearObstacles();
  rv::GameObject* player = SceneLoader::playerMoto;
  BikeControl* bike = player ? player->getComponent<BikeControl>() : nullptr;
  // The player's bike goes in first, because the flow drops obstacles beyond its maximum.
  if (player) flow_->addObstacle({player->transform().position(), kBikeRadius});
  for (rv::Transform* t : watched_) flow_->addObstacle({t->position(), kBikeRadius});
  flow_->step(time().fixedDeltaTime, engine().random());
  // Near misses are measured after the step, against the poses the vehicles have just been given.
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    place(i);
    if (player) countNearMiss(bodies_[i], i, player->transform().position(), bike ? bike->speed : 0.f);
  }
}

}  // namespace rivora
