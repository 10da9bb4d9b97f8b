#pragma once
// A race for the bike layer to read while no race controller runs: each answer is a field the test sets.
#include <functional>

#include "bike/RaceStatus.h"

namespace rivora::biketest {

/// The running scene's race (RaceStatus::current) for as long as it lives; the one before comes back after it.
class RaceStandIn final : public RaceStatus {
 public:
  RaceStandIn() : previous_(current) { current = this; }
  ~RaceStandIn() {
    if (current == this) current = previous_;
  }
  RaceStandIn(const RaceStandIn&) = delete;
  RaceStandIn& operator=(const RaceStandIn&) = delete;

  bool isFreeRide = false;
  bool started = false;
  bool complete = false;
  int difficulty = 1;
  BikeControl* player = nullptr;
  int playerLoadID = 0;
  std::function<float(int)> passedPoints;  ///< by load index; absent: 0

  bool freeRide() const override { return isFreeRide; }
  bool raceStarted() const override { return started; }
  bool raceComplete() const override { return complete; }
  int raceDifficulty() const override { return difficulty; }
  BikeControl* playerBike() const override { return player; }
  int playerLoadIndex() const override { return playerLoadID; }
  float passedPointsOf(int loadIndex) const override { return passedPoints ? passedPoints(loadIndex) : 0.f; }

 private:
  RaceStatus* previous_;
};

}  // namespace rivora::biketest
