#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/GameData.h"
#include "core/TurtorialStatus.h"
#include "core/TurtorialType.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace rv {
class GameObject;
class UIAnimation;
class UIButton;
class UIPanel;
class UISprite;
}  // namespace rv

namespace rivora {

class TurtorialLift;
class TurtorialScreen;

/// The menu's one-time guided steps. A step dims the screen with `background`, lifts one button above it inside
/// the highlight frame `ojHighLight` (played with "highLightShare"), switches the other controls of its screen
/// and of the top bar off, and ends for good at the first press of a guided button: its flag is saved and it
/// never runs again. At most one step runs; a trigger while one runs replaces the running step without ending it.
///
/// The overlay, the frame and the hint text sit on this object's panel, above every screen and the top bar. A
/// guided button is lifted above them by raising the depth of every widget under it by 16 and, because widgets
/// sort by their panel first, by giving it a panel of its own at the overlay's depth while it is guided (its
/// screen's clipping still applies). The background takes pointer hits, so a click off the lifted button lands
/// on it and goes nowhere.
///
/// A scene object of the main menu ("TurtorialManager" under the UI root); other components reach it through
/// `instance`, and the layers below the menu through TurtorialStatus::current.
class TurtorialManager : public rv::Behaviour<TurtorialManager>, public TurtorialStatus {
 public:
  static constexpr int TurtorialCount = GameData::tutorialCount;
  /// Depth added to every widget under a guided button.
  static constexpr int liftDepth = 16;
  static constexpr const char* highLightShareAnim = "highLightShare";

  static TurtorialManager* instance;

  TurtorialManager() = default;
  TurtorialManager(const TurtorialManager&) = default;

  // --- from the scene ---
  /// The highlight frame (a sprite; the animation "highLightShare" on this object plays on it).
  rv::UISprite* ojHighLight = nullptr;
  /// The dimming overlay.
  rv::GameObject* background = nullptr;
  /// A hint hidden when a step ends.
  rv::GameObject* txtTouchToContinue = nullptr;
  /// Per step: the frame's offset from the guided button, design units before the root's scale, and its size.
  std::array<rv::Vector3, TurtorialCount> highLightPosOffsetToBt{};
  std::array<rv::Vector2, TurtorialCount> highLightSize{};
  /// Places for a step's description text (laid out by the scene, unused by the steps).
  rv::Vector3 descriptionUpPos, descriptionMiddlePos, descriptionDownPos, descriptionRightPos, descriptionLeftPos;

  // --- state ---
  /// The running step, Null when none.
  TurtorialType currentTurtorial = TurtorialType::Null;
  bool isInTurtorial = false;
  /// A guided press is pending (cleared when a step ends).
  bool hasTouch = false;
  /// The guided button, null when the step has none on screen.
  rv::UIButton* currentBt = nullptr;

  /// Enters step `type` unless its flag is already set or its button is not on screen (only
  /// StartCareer..HintBuySecondMoto are steps).
  void startTurtorial(TurtorialType type);
  void onHintCareerMode() { startTurtorial(TurtorialType::StartCareer); }
  void onHintFirstCity() { startTurtorial(TurtorialType::FirstCity); }
  void onHintUpgrade() { startTurtorial(TurtorialType::HintUpgrade); }
  void onHintNextMoto() { startTurtorial(TurtorialType::HintNextMoto); }
  void onHintBuySecondMoto() { startTurtorial(TurtorialType::HintBuySecondMoto); }

  /// Every guided button's handler calls this: the running step, if any, ends.
  void onButtonClick() override;
  void endTurtorial();
  /// Ends the running step, if any, after `time` s of scaled time.
  void delayEndTurtorial(float time);

  void onTurtorialEnter(TurtorialType type);
  void onTurtorialExit(TurtorialType type);
  /// Lifts `bt` above the overlay inside the frame; nothing when it is null.
  void sethighLight2Button(rv::UIButton* bt);
  /// Puts `bt` back under the overlay.
  void setBtNormal(rv::UIButton* bt);

  /// Plays (stops) clip `name` of `anim`. With `isPauseGame` it goes through the scene's pause-proof player
  /// (PlayAnimationWhenPause, for clips on scaled time), which moves it while the game's time stands still; the
  /// frame's own pulse runs on unscaled time and needs neither.
  void playAnimation(rv::UIAnimation* anim, std::string_view name, bool isPauseGame = false);
  void stopAnimation(rv::UIAnimation* anim, std::string_view name, bool isPauseGame = false);

  /// The garage while it is shown (it registers itself), whose buttons the garage's steps guide.
  static void setGarage(TurtorialScreen* garage);
  static TurtorialScreen* garage() { return garage_; }

  bool inTurtorial() const override { return isInTurtorial; }

  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "TurtorialManager"; }

  /// Puts the hint next to the guided button (its frame, when the frame shows): just below it when that stays
  /// clear of the bottom banner's band, else just above it, so that it never lands on the screen's own titles.
  void placeHint();

 private:
  rv::Routine delayEnd(float time);
  /// The object lifted with `bt`: the button, or the whole card for a career card.
  static rv::GameObject& liftRoot(rv::UIButton& bt);
  /// Lowers (or raises) every widget depth under `bt` by `by`.
  static void shiftDepths(rv::UIButton& bt, int by);
  /// The UI root's local scale (the menu's, else the race's), 1 × 1 without either.
  rv::Vector2 rootScale() const;
  int overlayDepth() const;
  rv::UIAnimation* frameAnimation() const;

  static TurtorialScreen* garage_;
  /// The button a step would guide on the screen now up (the live one, never a remembered pointer).
  rv::UIButton* guidedButton(TurtorialType type) const;
  /// Switches the controls around step `type` off or on.
  void setControls(TurtorialType type, bool on);
  /// The lifted button's screen went while it was lifted: forget it, and leave the step without passing it.
  void liftedButtonGone();

  /// The panel and watch given to the lifted button, destroyed when it goes back under the overlay.
  rv::UIPanel* liftPanel_ = nullptr;
  TurtorialLift* lift_ = nullptr;
};

}  // namespace rivora
