#pragma once
#include <cstddef>
#include <vector>

namespace rv {
class Transform;
}

namespace rivora {

class BikeControl;
class GameController;

/// What the presentation of a race hears of it. The chase camera, the minimap, the sound and the HUD with its
/// panels sit in layers above the race and react to what happens in it; the race layer owns this interface so that
/// it reaches none of them. A presenter registers itself for the life of its scene (`add` when it wakes, `remove`
/// when it is destroyed) and overrides the events it reacts to; the others do nothing.
///
/// Each event is raised at the moment in the race where its reactions belong. Presenters are called in the order
/// they registered: none may rely on another having reacted first, and none may change how the race runs (a
/// presenter reads the race; it never steers a bike or changes a rule).
class RaceListener {
 public:
  static void add(RaceListener& listener);
  static void remove(RaceListener& listener);
  /// Raises `event` with `args` on every registered presenter.
  template <typename... Params, typename... Args>
  static void notify(void (RaceListener::*event)(Params...), Args&&... args);

  // --- the race controller ---
  /// The scene assembly has built the race and the bikes are wired and handicapped; the rule's own figures (laps,
  /// knock-out interval, the first race's short finish) follow at once. In free ride the player's bike stands at its
  /// spawn; in the track-length test nothing was built.
  virtual void raceBuilt(const GameController& /*race*/) {}
  /// A step of the countdown: `secondsLeft` is 2, then 1, then 0.
  virtual void countdown(int /*secondsLeft*/) {}
  /// The countdown is over and the race clock runs.
  virtual void countdownOver() {}
  /// The knock-out has taken the bike in start slot `loadIndex` out of the race (`isPlayer`: the player's bike).
  virtual void bikeKnockedOut(int /*loadIndex*/, bool /*isPlayer*/) {}
  /// The race entered Play (the rider introduction's hand-over, a resume or a restart).
  virtual void racePlaying() {}
  /// The race entered Pause.
  virtual void racePaused() {}
  /// The race is over for the player (won, lost or failed); raised once per race.
  virtual void raceCompleted() {}
  /// The results are due, 3 s after the race completed.
  virtual void resultsDue() {}
  /// A restart has put every bike back on the grid.
  virtual void bikesReset() {}
  /// A restart has entered Play with the countdown wound back, just before it runs again.
  virtual void raceRestarted() {}

  // --- the bikes' managers and colliders ---
  /// `bike` (whose root is `root`) has crashed: raised as the crash begins, before its rider is thrown off.
  virtual void bikeCrashed(const BikeControl& /*bike*/, rv::Transform& /*root*/) {}
  /// `bike` drives again: recovered from a crash (`afterCrash`) or put back by a restart.
  virtual void bikeBackOnTrack(const BikeControl& /*bike*/, bool /*afterCrash*/) {}
  /// The player's bike touched an AI bike.
  virtual void playerBumped() {}
  /// The player's bike crossed the finish line and counted a lap.
  virtual void playerLapCounted() {}
  /// A time-trial checkpoint added `seconds` to the clock.
  virtual void timeAdded(float /*seconds*/) {}
  /// Free ride: the player's bike picked up a coin (money) or a diamond (gold); the wallet is credited already.
  virtual void pickupCollected(bool /*diamond*/) {}

 protected:
  RaceListener() = default;
  RaceListener(const RaceListener&) = default;
  RaceListener& operator=(const RaceListener&) = default;
  ~RaceListener() = default;

 private:
  static std::vector<RaceListener*> listeners_;
};

template <typename... Params, typename... Args>
void RaceListener::notify(void (RaceListener::*event)(Params...), Args&&... args) {
  // By index: a presenter may register while an event runs (a panel made on first use).
  for (std::size_t i = 0; i < listeners_.size(); ++i) (listeners_[i]->*event)(args...);
}

}  // namespace rivora
