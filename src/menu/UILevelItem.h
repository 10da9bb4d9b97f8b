#pragma once
#include "platform/core/Component.h"

namespace rv {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
}  // namespace rv

namespace rivora {

/// One card of the career map: the city picture, the race icon and its name, the level number and the city's name,
/// the best rank with its cup, and the lock with its unlock animation (the glare fills, then the lock's upper half
/// springs open). Every widget is set in the card template of "UI/UICareerMode"; a copy of the template points
/// into its own copy.
class UILevelItem : public rv::Behaviour<UILevelItem> {
 public:
  /// The animation of `unlockUp` that opens the lock.
  static constexpr const char* unlockAnimation = "UnlockUpMode";

  UILevelItem() = default;
  UILevelItem(const UILevelItem&) = default;

  rv::UIButton* btTrack = nullptr;
  rv::UITexture* trackBackground = nullptr;
  rv::UITexture* raceIcon = nullptr;
  rv::UILabel* raceLabel = nullptr;
  /// The rank group: `rankNum` and `cup`.
  rv::GameObject* rankObj = nullptr;
  rv::UITexture* cup = nullptr;
  rv::UILabel* rankNum = nullptr;
  rv::GameObject* lockIcon = nullptr;
  rv::GameObject* unlockUp = nullptr;
  rv::GameObject* unlockDown = nullptr;
  /// Filled sprite: the glare that grows over the lock as it opens.
  rv::UISprite* unlockGlare = nullptr;
  rv::UILabel* levelID = nullptr;
  rv::UILabel* cityName = nullptr;
};

}  // namespace rivora
