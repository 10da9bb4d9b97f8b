#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/AchievementData.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class GameObject;
class Texture;
class Transform;
class UIButton;
class UILabel;
class UIProgressBar;
class UIRoot;
class UITexture;
}  // namespace rv

namespace rivora {

/// The achievements screen under the top bar: one card per achievement with its next step's description, progress
/// and diamond reward, and a collect button while a reached step waits. Collectable cards come first, then those in
/// progress, then the completed ones. Made from "UI/UIAchievement" (this component on the panel's root); the cards
/// are the children "achievement0".."achievement7", each with "btGetBonus<a>" (button), "bonusValueTXT",
/// "description", "progressTXT" (labels), "lockIcon" (texture) and "progress" (bar). Hiding destroys it.
class UIAchievement : public rv::Behaviour<UIAchievement> {
 public:
  static constexpr int count = AchievementData::achievementCount;
  static constexpr const char* lockTexturePath = "UITexture/locked_achievement";
  static constexpr const char* unlockTexturePath = "UITexture/unlock_achievement";
  static constexpr const char* cardName = "achievement";
  static constexpr const char* buttonName = "btGetBonus";

  static UIAchievement* instance;

  UIAchievement() = default;
  UIAchievement(const UIAchievement&) = default;

  // --- from the panel resource ---
  /// Stretched across so that the list fits the screen's width.
  rv::Transform* scroll = nullptr;
  rv::UIRoot* thisRoot = nullptr;

  // --- found when the panel wakes (a card missing a part skips it) ---
  std::array<rv::UIButton*, count> btGetBonus{};
  std::array<int, count> bonusValue{};  // diamonds
  std::array<rv::UILabel*, count> bonusValueTXT{};
  std::array<rv::UILabel*, count> description{};
  std::array<rv::UILabel*, count> progressTXT{};
  std::array<rv::UITexture*, count> lockIcon{};
  std::array<rv::UIProgressBar*, count> progress{};
  std::array<int, count> currentData{};
  std::array<rv::GameObject*, count> item{};

  std::shared_ptr<rv::Texture> lockTexture;
  std::shared_ptr<rv::Texture> unlockTexture;
  std::string completeStr = "Complete!";
  /// The description's size when every step is collected (design units).
  float completeWidth = 100.f, completeHeight = 32.f;

  /// The achievements in the order the list shows them: collectable, in progress, complete.
  std::vector<int> canGetIndexList;
  std::vector<int> normalIndexList;
  std::vector<int> completeIndexList;

  /// The description of a step: the text before `content`'s '(' , the threshold, then the text after it (a
  /// content without '(' is shown as it is).
  static std::string describe(const std::string& content, int threshold);
  /// The card's name at list position k: "item00", "item01", ...
  static std::string itemName(int k);

  void show();
  void hide();
  void normaliseScale();
  /// Each achievement's progress value from the saved progress.
  void setCurrentData();
  void loadLockIcon();
  /// Fills every card from its next step and orders the list.
  void refreshUI();
  /// A collect button was clicked: its achievement's waiting step pays its diamonds.
  void getBonus(const rv::GameObject& obj);
  void enableControl();
  void disableControl();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  /// The list positions, from the cards' places in the panel (card a's place is position a).
  std::array<rv::Vector3, count> slotPosition_{};
};

}  // namespace rivora
