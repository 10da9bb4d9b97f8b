#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "menu/TurtorialScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "race/Timer.h"
#include "services/ApiAds.h"

namespace rv {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace rv

namespace rivora {

/// The garage (menu state SelectMoto), made from "UI/UISelecteMoto": one of the 15 bikes on the turntable behind
/// the panel with its name, attribute bars, upgrade pips and colour swatches. The player buys the bike with money,
/// paints it with diamonds, upgrades it with money over a wall-clock wait (or finishes the wait with diamonds),
/// watches a rewarded video for a bonus, and starts the race or the free ride.
///
/// Every purchase and upgrade writes all its saved values and then flushes once, so the saved progress holds
/// either the old or the new state (the store's save replaces its file whole). The countdown never gains from a
/// clock set back while the garage is open: every running upgrade's start moment moves back with the clock, so the
/// time left neither shrinks nor grows.
/// Widgets missing from the panel are skipped. While it exists it is the tutorial's garage: the garage's guided
/// steps lift its start, upgrade, next-bike and buy buttons.
class UISelectMoto : public rv::Behaviour<UISelectMoto>, public TurtorialScreen {
 public:
  static UISelectMoto* instance;
  static constexpr int colorCount = 5;
  static constexpr int pipCount = 5;

  UISelectMoto() = default;
  UISelectMoto(const UISelectMoto&) = default;

  // --- from the panel resource ---
  rv::UIButton* btStart = nullptr;
  rv::UIButton* btUpgrade = nullptr;
  rv::UIButton* btNext = nullptr;
  rv::UIButton* btPrevious = nullptr;
  rv::UIButton* btBuy = nullptr;
  rv::UIButton* btFinish = nullptr;
  rv::UIButton* btRewardVideo = nullptr;
  /// The five swatches, colour i at i (found by their names "color0".."color4" under the panel when not set).
  std::vector<rv::UIButton*> btColor;
  rv::UIButton* btBuyColorVideo = nullptr;
  rv::UIButton* btnSpesial = nullptr;
  rv::UIButton* btnNormal = nullptr;
  rv::UIButton* btnCustomBanner = nullptr;
  rv::UILabel* motoName = nullptr;
  rv::UILabel* motoBuyValue = nullptr;
  rv::UILabel* motoUpgradeCostTXT = nullptr;
  rv::UILabel* finishCostTXT = nullptr;
  rv::UILabel* upgradeTime = nullptr;
  rv::UILabel* speedValue = nullptr;
  rv::UILabel* speedTimeValue = nullptr;
  rv::UILabel* brakeDisValue = nullptr;
  rv::UIProgressBar* progressBarSpeed = nullptr;
  rv::UIProgressBar* progressBarSpeedTime = nullptr;
  rv::UIProgressBar* progressBarBrakeDis = nullptr;
  rv::UIProgressBar* progressBarSpeedLevelUp = nullptr;
  rv::UIProgressBar* progressBarSpeedTimeLevelUp = nullptr;
  rv::UIProgressBar* progressBarBrakeDisLevelUp = nullptr;
  rv::GameObject* showLevels = nullptr;
  /// The pips, level step i at i (showLevels' children "showLevelItem0".."showLevelItem4" when not set).
  std::vector<rv::GameObject*> showLevelItem;
  rv::GameObject* motoBack = nullptr;
  rv::UISprite* unlockGlare = nullptr;
  rv::GameObject* upgradeGlare = nullptr;
  rv::GameObject* hintUpgradePrevious = nullptr;
  rv::Transform* highLight = nullptr;
  rv::Transform* colorHighLight = nullptr;
  /// Local positions of btBuyColorVideo, one per colour.
  std::vector<rv::Vector3> btBuyPos;
  /// Speed of the group marker's glide, 1/s.
  float highLightMoveSpeed = 5.f;

  // --- state ---
  int motoBuyCost = 0;
  int motoUpgradeCost = 0;
  int motoFinishUpCost = 0;
  bool isBuyMoto = false;
  bool isChangingMoto = false;
  rv::Vector3 fromPos;
  rv::Vector3 targetPos;
  float t = 0.f;
  /// Fill per second of the purchase glare.
  float unlockFillAmountChangeSpeed = 1.f;
  std::optional<ApiAds::CustomBanner> customBanner;

  // --- panel ---
  void show();
  void hide();
  void refreshUI();
  void refreshMotoAttribute();
  void refreshCurrentColor();
  void refreshArrowUI();
  void refreshrewardVideoBt();
  /// Tints each swatch's child "paint" in the shown bike's paint of that colour (its material
  /// "moto/materials/moto<n>_skin<k>_paint").
  void refreshSwatches();
  void OnUpdateBtnSpecial();
  void enableControl() override;
  void disableControl() override;
  rv::UIButton* turtorialButton(TurtorialType type) const override;
  void completeBuy();
  /// The conditions under which the tutorial would point at the next bike / at buying the second bike.
  bool hintNextMoto() const;
  bool hintBuySecondMoto() const;
  /// Starts that step when its conditions hold.
  void startHintNextMoto() const;
  void startHintBuySecondMoto() const;
  void ShowCustomBanner();

  // --- button handlers ---
  void startGame();
  void upgrade();
  void finishUpgrade();
  /// `next` true for btNext, false for btPrevious.
  void changeMoto(bool next);
  /// Shows bike `motoID` (0..14) as the arrows and the group tabs do.
  void selectMoto(int motoID);
  void buyMoto();
  void buyColor();
  void changeColor(int colorIndex);
  void playVideo();
  void OnNormalClick();
  void OnSpesialClick();
  void OnClickCustomBanner();

  /// One frame of the countdown of the bike on show: completes its upgrade when the time is out.
  void updateUpgrade();
  /// The running upgrade's seconds left for the bike on show (0 when none runs).
  std::int64_t upgradeSecondsLeft() const { return shownLeft_; }
  /// The clock the countdown reads (the menu's clock unless set); it must outlive the panel.
  void setClock(const rv::WallClock& clock) { timer_.setClock(clock); }

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDestroy() override;

 private:
  int shownMoto() const;
  bool owned(int motoID) const;
  void refreshTopBar(bool enable, bool disable);
  /// Missing money (`gold` false) or diamonds: the pop-up, when the build has it.
  void notEnough(bool gold);
  /// A guided button was pressed: the running step, if any, ends.
  static void turtorialClick();
  void finishLevel(int motoID);
  /// Sees the clock go back (against the last countdown frame) and moves every running upgrade's start with it.
  void followClock(std::int64_t now);
  void setText(rv::UILabel* label, const char* text);
  void bindButtons();

  Timer timer_;
  /// s: the moment of the last countdown frame (-1 before the first), to see the clock go back.
  std::int64_t lastNow_ = -1;
  std::int64_t shownLeft_ = -1;
  /// s: the length of the upgrade of bike durationOf_ from level durationLevel_, kept from the bike table.
  int duration_ = 0;
  int durationOf_ = -1;
  int durationLevel_ = -1;
  bool bound_ = false;
};

}  // namespace rivora
