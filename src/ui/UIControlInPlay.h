#pragma once
#include "platform/core/Component.h"
#include "race/RaceListener.h"

namespace rivora {

/// The race scene's panel manager: the HUD while racing, the pause panel while paused and the results panel once
/// the race is over, one at a time. It makes the pause panel (hidden) when it is created and the results panel the
/// first time a race completes, both from their panel resources and under its own object. It also owns the back
/// key (Escape, a phone's back button, a gamepad's Back or Start) and the pause that a change of focus brings.
///
/// It is the race's interface presenter: it hears the race (RaceListener) and drives the HUD, the rider
/// introduction and the panels from it, in the order each moment needs (the HUD set up before the introduction
/// that covers it, for one).
class UIControlInPlay : public rv::Behaviour<UIControlInPlay>, public RaceListener {
 public:
  static constexpr const char* pausePanelResource = "UI/UIPause";
  static constexpr const char* completePanelResource = "UI/UIComplete";
  /// Seconds of scaled time the countdown's last light stays up after the start.
  static constexpr float hideCountTimeDelay = 0.5f;

  static UIControlInPlay* instance;

  /// Shows the HUD with its controls enabled and takes the pause and results panels away.
  void showUIPlay();
  /// Shows the pause panel (making it if needed) and takes the HUD (hidden, controls off) and the results away.
  void showPause();
  /// Shows the results panel (making it the first time), with the HUD's controls off and the pause panel away.
  void showComplete();
  /// Restarts the HUD for a new attempt at the race.
  void reset();
  /// What the back key does now: nothing while the loading overlay is up or before the start (free ride
  /// excepted); pause in Play, resume in Pause; in Complete close the rating prompt if it is open, else save
  /// everything and leave for the menu the race came from.
  void onBackKey();

  // --- the race ---
  void raceBuilt(const GameController& race) override;
  void countdown(int secondsLeft) override;
  void countdownOver() override;
  void bikeKnockedOut(int loadIndex, bool isPlayer) override;
  void racePlaying() override { showUIPlay(); }
  void racePaused() override { showPause(); }
  void raceCompleted() override;
  void resultsDue() override { showComplete(); }
  void raceRestarted() override;
  void bikeCrashed(const BikeControl& bike, rv::Transform& root) override;
  void bikeBackOnTrack(const BikeControl& bike, bool afterCrash) override;
  void playerLapCounted() override;
  void timeAdded(float seconds) override;
  void pickupCollected(bool diamond) override;

  void awake() override;
  void update() override;
  void onDestroy() override;
  /// A phone stops the game while it is away, so a running race pauses when it comes back; a desktop window keeps
  /// running behind another one, so it also pauses as it loses focus. Not while the pause panel is already up,
  /// and never in free ride. (A tutorial step in progress will also keep the race running once tutorials exist.)
  void onApplicationFocus(bool focused) override;
  std::string_view typeName() const override { return "UIControlInPlay"; }

 private:
  /// Hides the countdown's lights, `hideCountTimeDelay` after the start.
  void hideCountTime();
  /// Instantiates a panel resource under this object; null (reported by the store) when it cannot.
  rv::GameObject* makePanel(const char* resource);
  void releaseUnusedAssets();
};

}  // namespace rivora
