#pragma once
#include <string>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
class UILabel;
class UISprite;
}  // namespace rv

namespace rivora {

/// The progress overlay of a scene that came through the loading screen: it counts on from the percentage the
/// loading screen reached, one percent a frame, to 100, then hands over to the scene's own start (its SceneEntry:
/// the rider introduction of a race) and removes itself. It carries the same hint as the loading screen. In the menu's
/// home page it is not needed and goes at once. Lives on the root of the panel "UI/FakeLoading".
class FakeLoading : public rv::Behaviour<FakeLoading> {
 public:
  /// Non-null while the overlay is up; the back key is ignored then.
  static FakeLoading* instance;

  FakeLoading() = default;
  FakeLoading(const FakeLoading&) = default;

  // --- from the panel resource; a missing one is skipped ---
  rv::UILabel* progressTXT = nullptr;
  /// The spinner: its fill shows the progress.
  rv::UISprite* circleSprite = nullptr;
  rv::UILabel* description = nullptr;
  /// The track-name widget of the loading screen's layout; the overlay keeps it hidden.
  rv::UILabel* currentTrack = nullptr;
  /// Spin of the spinner, degrees per second of real time.
  float rotateSpeed = 20.f;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  /// Destroys the overlay and lets go of what only it used.
  void removeOverlay();
  bool removed_ = false;
  float spin_ = 0.f;  ///< degrees
};

}  // namespace rivora
