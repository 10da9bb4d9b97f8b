#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "freeride/RoadGraph.h"
#include "platform/core/Vector3.h"

namespace rv {
class Random;
}

namespace rivora {

/// The free-ride traffic as a simulation of its own, over the map's lane graph: each vehicle follows its lanes,
/// keeps its distance to whatever is ahead (the car-following model of Treiber: speeds and gaps in m/s and m),
/// slows for a slower lane ahead, gives way at crossings (one vehicle inside a crossing at a time, and only once
/// its way out has room; a vehicle entering from a minor lane also waits while one on a major lane, a roundabout's
/// ring, is coming up to the same crossing), and stops for an obstacle standing in its lane (a bike). It moves
/// nothing in a scene:
/// its owner places the bodies from `pose`.
///
/// Which lane a vehicle takes next is drawn from the generator handed to `spawn` and `step` (the game's gameplay
/// generator), so the same seed gives the same traffic. Once the vehicles are spawned a step allocates nothing.
class TrafficFlow {
 public:
  struct Vehicle {
    float length = 4.4f, width = 1.8f;    ///< metres
    float speedFactor = 1.f;              ///< its wanted speed as a share of each lane's limit
    std::array<int, 3> path{-1, -1, -1};  ///< the lane it is on and the two it will take
    float s = 0.f;                        ///< metres along path[0] of its centre
    float speed = 0.f;                    ///< m/s
    int holds = -1;                       ///< the crossing it has been given, or -1
    bool inside = false;                  ///< it has driven into that crossing
  };
  /// Something vehicles must not drive into: a point with a radius (metres).
  struct Obstacle {
    rv::Vector3 position;
    float radius = 1.f;
  };
  static constexpr std::size_t maxObstacles = 8;

  // The following model's constants.
  static constexpr float maxAcceleration = 2.0f;  ///< m/s²
  static constexpr float comfortBrake = 3.0f;     ///< m/s²
  static constexpr float headway = 1.2f;          ///< s
  static constexpr float minGap = 2.0f;           ///< m, bumper to bumper when standing
  static constexpr float lookAhead = 80.f;        ///< m
  static constexpr float stopShort = 1.0f;        ///< m before a crossing's entry when waiting
  /// A minor lane gives way to a vehicle on a major lane this near its entry (m), plus this far per m/s (s).
  static constexpr float yieldReach = 30.f, yieldTime = 3.f;

  explicit TrafficFlow(const RoadGraph& graph);

  /// Room for `count` vehicles, so that spawning and stepping never allocate.
  void reserve(std::size_t count);
  /// Places a vehicle on a random free stretch of road, away from the obstacles given (25 m clear); false when no
  /// free place was found.
  bool spawn(rv::Random& random, float length, float width, float speedFactor);
  /// Places a vehicle at a given lane and distance, standing (for tests and fixed layouts).
  bool place(int lane, float s, float length, float width, float speedFactor, rv::Random& random);
  /// The obstacles of the next steps (at most `maxObstacles`; more are ignored).
  void clearObstacles() { obstacleCount_ = 0; }
  void addObstacle(const Obstacle& o);

  void step(float dt, rv::Random& random);

  const std::vector<Vehicle>& vehicles() const { return vehicles_; }
  const RoadGraph& graph() const { return graph_; }
  /// The centre of a vehicle's footprint on the road and its heading (unit, on the road).
  void pose(std::size_t vehicle, rv::Vector3& position, rv::Vector3& forward) const;
  /// Which vehicle holds a crossing, or -1.
  int holder(int junction) const;

 private:
  struct Ahead {
    float gap;    // bumper to the thing ahead, metres
    float speed;  // its speed along the way, m/s
  };
  void choose(Vehicle& v, std::size_t from, rv::Random& random) const;
  Ahead ahead(std::size_t index) const;
  float wantedSpeed(const Vehicle& v) const;
  bool exitHasRoom(const Vehicle& v, int exitLane) const;
  /// No other vehicle is ahead of it on its lane (only the first in a queue may be given the crossing).
  bool firstInLine(std::size_t index) const;
  /// A vehicle on a major lane is coming up to crossing `junction` (one that `index` must give way to).
  bool majorComing(std::size_t index, int junction) const;

  const RoadGraph& graph_;
  std::vector<Vehicle> vehicles_;
  std::vector<int> holders_;  // per junction
  std::array<Obstacle, maxObstacles> obstacles_{};
  std::size_t obstacleCount_ = 0;
};

}  // namespace rivora
