#pragma once

namespace rivora {

class BikeControl;

/// What a bike, its driver and its effects may read of the race they are in. The bike layer owns this interface so
/// that nothing in it reaches up into the race layer: the race controller implements it and registers itself as
/// `current` for the life of its scene. Without one (garage models, test rigs, tools) a bike is in no race: not
/// free ride, not started, not complete.
class RaceStatus {
 public:
  /// The race of the running scene, or null.
  static RaceStatus* current;

  /// The scene is free ride: no lanes, no race clock, a restart reloads "FreePlayScene".
  virtual bool freeRide() const = 0;
  /// The countdown is over and the race clock runs.
  virtual bool raceStarted() const = 0;
  /// The player has finished (or failed) the race.
  virtual bool raceComplete() const = 0;
  /// 1..3, the AI's difficulty for this race.
  virtual int raceDifficulty() const = 0;
  /// The player's bike, or null before the field is wired.
  virtual BikeControl* playerBike() const = 0;
  /// The start slot of the player's bike (5 on every track).
  virtual int playerLoadIndex() const = 0;
  /// The waypoints passed by the bike in start slot `loadIndex`, as the ranking counts them.
  virtual float passedPointsOf(int loadIndex) const = 0;

 protected:
  ~RaceStatus() = default;
};

}  // namespace rivora
