#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class GameObject;
class Transform;
class UIButton;
class UILabel;
}  // namespace rv

namespace rivora {

/// The menu's settings dialog, from "UI/UISetting" (this component on its root): the sound and music switches,
/// each a knob that slides between its off and on places with an "on" / "off" label and a crossed-out icon while
/// off, and the steering choice (tilt or on-screen buttons) with a marker on the chosen one. The rows stand in a
/// column ("Rows" in the panel), so later settings add rows below without moving these.
///
/// Sound off silences the effects from their next play (they read the flag then); music off stops the menu music
/// at once and on starts it again. Every change is saved and flushed as it is made.
class UISetting : public rv::Behaviour<UISetting> {
 public:
  static UISetting* instance;
  /// The knobs' slide speed, design units per second.
  static constexpr float defaultSwitchMoveSpeed = 50.f;

  UISetting() = default;
  UISetting(const UISetting&) = default;

  // --- from the panel ---
  rv::UIButton* btClose = nullptr;
  rv::UIButton* btSoundSwitch = nullptr;
  rv::UIButton* btMusicSwitch = nullptr;
  rv::UIButton* btGravityNormal = nullptr;   ///< tilt steering
  rv::UIButton* btJoyStickNormal = nullptr;  ///< on-screen button steering
  rv::Transform* highLight = nullptr;
  /// The marker's places, local to its parent: 0 on tilt, 1 on the buttons.
  std::array<rv::Vector3, 2> highLightPos{};
  rv::GameObject* noSoundIcon = nullptr;
  rv::GameObject* noMusicIcon = nullptr;
  /// The sliding knobs and their labels.
  rv::Transform* soundSwitchBack = nullptr;
  rv::Transform* musicSwitchBack = nullptr;
  rv::UILabel* soundSwitchLabel = nullptr;
  rv::UILabel* musicSwitchLabel = nullptr;
  /// The knobs' places, local to the switch: on and off.
  rv::Vector3 onLocalPos;
  rv::Vector3 offLocalPos;
  float switchMoveSpeed = defaultSwitchMoveSpeed;

  // --- the knobs' slides: running, speed (units/s, signed) and the x they stop at ---
  bool playSoundAnim = false;
  bool playMusicAnim = false;
  float currentSoundSpeed = 0.f;
  float currentMusicSpeed = 0.f;
  float soundMaxPosx = 0.f;
  float musicMaxPosx = 0.f;

  /// Attaches under `parent` (none: where it is), every scale back to 1, then shows the saved settings.
  void show(rv::Transform* parent);
  /// Destroys the dialog (at the end of the frame; `instance` is cleared at once).
  void hide();
  /// Knobs, labels, icons and the marker as the saved settings have them, with no slide.
  void refreshUI();
  /// The marker on the chosen steering.
  void setHighLightPos();

  // --- click handlers; each first plays the button sound ---
  void close();
  void soundSwitch();
  void musicSwitch();
  /// The steering of the clicked button: tilt for `btGravityNormal`, else the on-screen buttons.
  void setControl(const rv::UIButton& clicked);

  /// Moves one knob on by `dt` seconds toward its target; false once it is there (the slide has ended).
  static bool slideKnob(rv::Transform& knob, float speed, float targetX, float dt);

  void awake() override;
  void update() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UISetting"; }

 private:
  /// One switch shown as on or off: label, icon, and the knob placed (no slide).
  void showSwitch(bool on, rv::Transform* knob, rv::UILabel* label, rv::GameObject* offIcon) const;
  /// Starts a knob's slide toward its on or off place.
  void startSlide(bool on, rv::Transform* knob, bool& running, float& speed, float& targetX) const;
};

}  // namespace rivora
