#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class Transform;
class UIButton;
}  // namespace rv

namespace rivora {

/// The pause panel: resume, restart, back to the menu, and the choice between tilt and button steering, whose
/// marker sits on the chosen button. Made hidden by the panel manager from "UI/UIPause" (this component on the
/// panel's root; the buttons and the marker are references into the panel).
class UIPause : public rv::Behaviour<UIPause> {
 public:
  static UIPause* instance;
  /// The panel is on screen; the race controller does not pause again on a regained focus then.
  static bool isShowing;

  UIPause() = default;
  UIPause(const UIPause&) = default;

  // --- from the panel resource ---
  rv::UIButton* btGravityNormal = nullptr;   ///< tilt steering
  rv::UIButton* btJoyStickNormal = nullptr;  ///< button steering
  rv::UIButton* btMenu = nullptr;
  rv::UIButton* btResume = nullptr;
  rv::UIButton* btReset = nullptr;
  /// The marker on the chosen steering button.
  rv::Transform* highLight = nullptr;
  /// Where the marker goes for tilt (0) and for buttons (1), design units in the marker's parent; z is dropped.
  std::array<rv::Vector3, 2> highLightPos{};

  // --- operations ---
  void show();
  void hide();
  /// A steering button was clicked: tilt when it is the tilt button, buttons otherwise; saved at once.
  void setControl(const rv::UIButton& clicked);
  void resume();
  /// Restarts the race.
  void reset();
  /// Leaves the race for the menu it came from (the home page from free ride).
  void toMainMenu();

  // --- engine callbacks ---
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  /// Puts the marker on the button of the current steering choice.
  void placeHighLight();
};

}  // namespace rivora
