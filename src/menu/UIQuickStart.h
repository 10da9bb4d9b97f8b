#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace rv {
class GameObject;
class Transform;
class UIButton;
class UIRoot;
}  // namespace rv

namespace rivora {

/// The quick race list (menu state QuickStart): one button per track, each named with the decimal index of the
/// track it starts; a click starts a one-lap race on it at once, through the loading screen. Made from
/// "UI/UIQuickStart" (this component on the panel's root); hiding destroys it.
class UIQuickStart : public rv::Behaviour<UIQuickStart> {
 public:
  static UIQuickStart* instance;

  UIQuickStart() = default;
  UIQuickStart(const UIQuickStart&) = default;

  // --- from the panel resource ---
  /// Stretched across so that the list fits the screen's width.
  rv::Transform* scroll = nullptr;
  rv::Color normalColor = rv::Color::white();
  rv::Color selectedColor = rv::Color::white();

  /// The buttons below the panel whose object name is a track index, found when the panel wakes.
  std::vector<rv::UIButton*> btnTrack;
  rv::UIRoot* thisRoot = nullptr;

  void show();
  void hide();
  /// A track button was clicked: a one-lap race on that track.
  void selectTrack(const rv::GameObject& obj);
  void normaliseScale();
  /// The track index a button's name gives, or -1 when the name is not a whole number of 0..17.
  static int trackIndexOf(const rv::GameObject& obj);

  void awake() override;
  void onDestroy() override;
};

}  // namespace rivora
