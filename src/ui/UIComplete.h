#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UITexture;
}  // namespace rv

namespace rivora {

class BikeControl;
class GameController;

/// The results panel of a race: scores the finished race, awards cups, records the best rank, unlocks the next
/// career level, pays the prize, keeps the level's best-results table, counts the figures up and offers retry and
/// the next race. Instantiated by the race scene's panel manager from the panel resource "UI/UIComplete", which
/// carries this component on its root.
///
/// Everything is scored once, in `show`; the count-up then runs from 0.5 s to 1.5 s after it (scaled time) and
/// the buttons stay off until it has finished and no rating prompt is open. Times are seconds of race time,
/// distances metres.
class UIComplete : public rv::Behaviour<UIComplete> {
 public:
  static UIComplete* instance;
  static constexpr const char* panelResource = "UI/UIComplete";
  static constexpr const char* winParticleResource = "gameResources/Particle_win";
  /// Flag pictures are "UITexture/" + the rider's country flag name.
  static constexpr const char* flagFolder = "UITexture/";
  /// Seconds after `show` before the figures start counting, and how long they count.
  static constexpr float countUpDelay = 0.5f;
  static constexpr float countUpDuration = 1.f;
  /// Which cup a rank earns: 1 gold, 2 silver, 3 bronze; 0 none.
  enum Cup : int { NoCup = 0, Gold = 1, Silver = 2, Bronze = 3 };

  UIComplete() = default;
  UIComplete(const UIComplete&) = default;

  // --- widgets, found by name under the panel when it wakes; a missing one is skipped ---
  rv::UIButton* btRetry = nullptr;
  rv::UIButton* btNextRace = nullptr;
  std::array<rv::UILabel*, 3> rankPlayerName{};    ///< "rankPlayerName0".."2": ranks 1..3
  std::array<rv::UILabel*, 3> rankPlayerScrore{};  ///< "rankPlayerScrore0".."2"
  std::array<rv::UITexture*, 3> rankPlayerFlag{};  ///< "rankPlayerFlag0".."2"
  rv::UILabel* currentPlayerRank = nullptr;
  rv::GameObject* cup = nullptr;
  rv::GameObject* goldCup = nullptr;
  rv::GameObject* silverCup = nullptr;
  rv::GameObject* bronzeCup = nullptr;
  rv::GameObject* loseIcon = nullptr;
  rv::UILabel* moneyValue = nullptr;
  rv::UILabel* goldValue = nullptr;
  rv::UILabel* distanceValue = nullptr;
  rv::UILabel* timeValue = nullptr;
  rv::UILabel* rewardMoney = nullptr;
  rv::GameObject* rewardMoneyObj = nullptr;
  rv::UILabel* trackName = nullptr;
  rv::UILabel* playMethod = nullptr;

  // --- panel values ---
  /// Assumed speed, m/s, at which riders still on the track cover the rest of it (their projected time).
  float aiGetTerminalSpeed = 30.f;
  /// Where the win particles sit under the panel (design units) and how they are turned (degrees).
  rv::Vector3 successParticleLocalPos;
  rv::Vector3 successParticleLocalAngle;

  // --- state ---
  bool isChangeNumValue = false;
  std::int32_t tempMoney = 0;
  float tempDis = 0.f;
  float tempTime = 0.f;
  /// Race time and distance of ranks 1..3 (index 0..2), after the order repair.
  std::array<float, 3> top3Time{};
  std::array<float, 3> top3Dis{};
  std::int32_t wantedRewardMoney = 0;

  // --- what the race came to, kept for the reports ---
  bool hasShown = false;
  /// The count-up has finished and the labels show their final values.
  bool countUpComplete = false;
  bool controlsEnabled = false;
  int playerRank = 6;
  float playerTime = 0.f;      ///< s
  float playerDistance = 0.f;  ///< m
  /// The cup shown (also when it did not improve the level's best, so counted nothing).
  Cup awardedCup = NoCup;
  /// The result met the unlock rule: the next career level is unlocked (it may have been already).
  bool unlockedNextLevel = false;
  /// Rider names of ranks 1..3 as the labels show them ("" for a rank no bike holds).
  std::array<std::string, 3> top3Name;
  rv::GameObject* winParticles = nullptr;

  // --- operations ---
  /// Scores the race and shows the panel (once; a second call does nothing).
  void show();
  /// Takes the panel away for good.
  void hide();
  /// Retry and next race become clickable / unclickable.
  void enableControl();
  void disableControl();
  void showPlayerScore();
  void showTop3();
  void startChangeNumValue();
  void completeChangeNumValue();
  /// Button handlers.
  void retry();
  void nextRace();

  // --- the rules, on their own so that each can be checked ---
  /// Repairs the top three's order over the pairs of ranks: a worse rank with the shorter time gets the better
  /// one's + 6 s (pairs (1, 2), (1, 3), (2, 3)); a better rank with the shorter distance gets the worse rank's
  /// + 66 m (pairs (2, 3), (1, 3), (1, 2)). Both come out in rank order.
  static void repairOrder(std::array<float, 3>& dis, std::array<float, 3>& time);
  /// Enters one result into level `levelID`'s best-results table (GameData.levelTop3ScoreAndName), saving every
  /// entry it moves: the first empty entry takes it, unless an earlier entry is beaten (a time by a smaller one, a
  /// distance by a larger one), in which case it goes in front of that entry and the rest move down. The score is
  /// stored in whole seconds or metres. Returns the rank 1..3 it took, 0 when it beat nothing and found no room.
  static int enterLevelTable(int levelID, bool isTime, const std::string& name, float score);
  /// "hh:mm:ss" of the whole seconds (hours unbounded), written without allocating once the label has room.
  static void setClock(rv::UILabel& label, float seconds);
  /// The value in whole units (cut, not rounded; below 0 shows 0), then `suffix`.
  static void setWhole(rv::UILabel& label, float value, const char* suffix = "");
  /// Stage of an achievement by a count: the last threshold in ascending `thresholds` that `value` reaches, as its
  /// index; `current` when it reaches none.
  template <std::size_t N>
  static int stageFor(long long value, const std::array<long long, N>& thresholds, int current) {
    int stage = current;
    for (std::size_t i = 0; i < N; ++i)
      if (value >= thresholds[i]) stage = static_cast<int>(i);
    return stage;
  }

  // --- engine callbacks ---
  void awake() override;
  /// The count-up, one step per frame while it runs.
  void update() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UIComplete"; }

 private:
  void findWidgets();
  void projectUnfinishedTimes(const GameController& gc);
  void awardCup(int rank, bool withParticles, int bestBefore, bool countable);
  void showWinParticles();
  void showCountUpLabels();
  BikeControl* playerBike() const;
};

}  // namespace rivora
