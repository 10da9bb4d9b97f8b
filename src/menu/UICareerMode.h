#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace rv {
class GameObject;
class Texture;
class Transform;
class UIButton;
class UICenterOnChild;
class UIRoot;
class UIScrollView;
class UIWidget;
}  // namespace rv

namespace rivora {

class UILevelItem;

/// The career map (menu state CareerUI): the 67 levels of the level table as a scrolling row of cards, opened on
/// the last unlocked level. An unlocked card leads to the garage for that level. After a race that unlocked the
/// next level the map plays that card's unlock animation once, with the controls off until it is done. Made from
/// "UI/UICareerMode" (this component on the panel's root); hiding destroys it, and each visit builds the cards anew.
class UICareerMode : public rv::Behaviour<UICareerMode> {
 public:
  static constexpr int cityCount = 18;
  static constexpr int raceIconCount = 3;
  /// Race icon size, design units.
  static constexpr float raceIconWidth = 63.f;
  static constexpr float raceIconHeight = 49.f;
  /// Fill of the unlock glare per second.
  static constexpr float defaultUnlockFillSpeed = 5.f;
  /// s from the lock's opening to the controls coming back.
  static constexpr float completeUnlockDelay = 0.5f;

  static UICareerMode* instance;

  UICareerMode() = default;
  UICareerMode(const UICareerMode&) = default;

  // --- from the panel resource ---
  /// The card template (kept inactive in the panel).
  rv::GameObject* levelItemTemplate = nullptr;
  /// The cards' container, and its centring component.
  rv::Transform* grid = nullptr;
  rv::UICenterOnChild* uiGridCenter = nullptr;
  rv::UIWidget* thisWidget = nullptr;
  rv::UIScrollView* thisScrollView = nullptr;
  rv::GameObject* scrollView = nullptr;
  /// Stretched across so that the row fits the screen's width.
  rv::Transform* scroll = nullptr;

  rv::UIRoot* thisRoot = nullptr;
  int levelCount = 0;
  std::vector<rv::UIButton*> btSelectTrack;
  std::vector<UILevelItem*> levelItem;
  std::array<std::shared_ptr<rv::Texture>, cityCount> trackTexture{};
  std::array<std::string, raceIconCount> raceIconName{"Normal", "KnockOut", "TimeLimit"};
  std::array<std::shared_ptr<rv::Texture>, raceIconCount> raceIconTexture{};
  std::array<rv::Vector2, raceIconCount> raceIconSize{rv::Vector2{raceIconWidth, raceIconHeight},
                                                      rv::Vector2{raceIconWidth, raceIconHeight},
                                                      rv::Vector2{raceIconWidth, raceIconHeight}};
  std::array<std::string, 3> cupName{"goldCup", "silverCup", "bronzeCup"};
  std::array<std::shared_ptr<rv::Texture>, 3> cupTexture{};
  std::array<std::string, 6> rankTXT{"1st", "2nd", "3rd", "4th", "5th", "6th"};
  int lastUnlockIndex = 0;
  /// The unlock animation is running.
  bool isUnlockLevel = false;
  float unlockFillAmountChangeSpeed = defaultUnlockFillSpeed;

  void show();
  void hide();
  /// Builds the cards.
  void levelShow();
  /// Loads the city pictures, race icons and cups.
  void loadAsset();
  /// A card's button was clicked: that level, then the garage.
  void selectTrack(const rv::GameObject& obj);
  /// Opens the row on the card of the last unlocked level, then settles the map two frames later.
  void centerCurrentLevel();
  /// The card the map opens on: the last unlocked one, kept off the two ends.
  rv::Transform* getCurrentCenterLevel() const;
  /// The last unlocked level before the first locked one (0-based); 66 when every level is open.
  static int getLastUnlockLevelindex();
  void setScrollActive();
  void completeUnlock();
  void enableControl();
  void disableControl();
  void activeWidget();
  void normaliseScale();
  int getLevelCount() const { return levelCount; }

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  /// The lock and rank of card `i`; with `goldOnly` only a gold cup stays on show.
  void showCardState(int i, bool goldOnly);
  void clearCards();
};

}  // namespace rivora
