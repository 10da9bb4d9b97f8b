#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace rv {
class Engine;
class GameObject;
class Transform;
struct AsyncOperation;
}  // namespace rv

namespace rivora {

/// The VR ride's loading screen, between the menu and the ride both ways. `loadLevel` remembers the destination and
/// swaps the current scene for "VRLoading", whose VRLoading component frees what the old scene left, loads the
/// destination in the background and turns its spinner meanwhile. On the way into the ride the scene's stereo
/// camera and its hint to put the phone into the viewer show; on the way back to the menu both stay hidden. The
/// advert banner goes as it comes and stays away through the ride; it comes back as the screen leaves for the menu.
class VRLoading : public rv::Behaviour<VRLoading> {
 public:
  static constexpr const char* LoadingLevelName = "VRLoading";
  static constexpr const char* MainMenuLevelName = "MainMenu";

  static std::string nextLevelName;
  /// Progress of the destination's load, percent 0..100.
  static int progress;

  VRLoading() = default;
  VRLoading(const VRLoading&) = default;

  /// Goes to `nextLevel` through "VRLoading" (straight there when the build has no such scene).
  static void loadLevel(rv::Engine& engine, const std::string& nextLevel);

  std::shared_ptr<rv::AsyncOperation> asynOp;

  // --- from the scene; a missing one is skipped ---
  rv::Transform* circleSprite = nullptr;
  /// Spin of the spinner, degrees per second of scaled time (clockwise).
  float rotateSpeed = 180.f;
  rv::GameObject* description = nullptr;
  rv::GameObject* vrCamera = nullptr;

  void start() override;
  void update() override;
  void onDisable() override;
  std::string_view typeName() const override { return "VRLoading"; }

 private:
  rv::Routine loadNext(std::string target);
  /// nextLevelName, or the main menu when no scene answers it; "" to stay.
  std::string destination() const;

  bool toMenu_ = false;
};

}  // namespace rivora
