#pragma once
#include <memory>
#include <string>
#include <vector>

#include "freeride/RoadGraph.h"
#include "freeride/TrafficFlow.h"
#include "platform/core/Component.h"

namespace rv {
class Rigidbody;
class Transform;
}  // namespace rv

namespace rivora {

class TrafficCar;

/// The free-ride map's traffic: spawns `carCount` vehicles from `carPrefabs` on the map's lane graph
/// (`roadGraph`, a text resource), drives them every fixed step with TrafficFlow and moves their kinematic bodies
/// there. The player's bike (and anything added with `watch`) is an obstacle they stop for. Which vehicle, where it
/// starts and which way it turns come from the engine's gameplay generator, so a seeded ride has the same traffic.
/// Keeps the figures a ride reports: near misses (the player's bike passing within `nearMissDistance` of a
/// vehicle at speed without touching it) and collisions (the bike touching one).
class TrafficController : public rv::Behaviour<TrafficController> {
 public:
  static TrafficController* instance;

  int carCount = 12;                    ///< vehicles on the map (scene value)
  std::string roadGraph;                ///< the lane graph's text resource
  std::vector<std::string> carPrefabs;  ///< the vehicles' prefabs, picked at random for each
  float nearMissDistance = 1.5f;        ///< metres between the bike and a vehicle's body
  float nearMissSpeed = 30.f;           ///< the bike's speed (its own unit) from which a close pass counts

  int nearMisses = 0;
  int collisions = 0;

  TrafficController() = default;
  /// A copy has the same settings and no traffic yet: it spawns its own when it starts.
  TrafficController(const TrafficController& other);

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;

  /// Also stop for this object (besides the player's bike); the transform must outlive the controller.
  void watch(rv::Transform& obstacle);
  /// A vehicle reports the player's bike touching it.
  void touchedByPlayer(TrafficCar& car);

  const TrafficFlow* flow() const { return flow_.get(); }
  const std::vector<TrafficCar*>& cars() const { return cars_; }

 private:
  struct Body {
    TrafficCar* car = nullptr;
    rv::Rigidbody* body = nullptr;
    bool close = false;    // the bike is within the near-miss distance now
    bool touched = false;  // the bike touched it during this pass
  };
  void spawn();
  void place(std::size_t index);
  void countNearMiss(Body& b, std::size_t index, const rv::Vector3& bike, float bikeSpeed);

  std::unique_ptr<RoadGraph> graph_;
  std::unique_ptr<TrafficFlow> flow_;
  std::vector<Body> bodies_;
  std::vector<TrafficCar*> cars_;
  std::vector<rv::Transform*> watched_;
};

}  // namespace rivora
