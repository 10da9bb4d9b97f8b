#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
class Prefab;
class Transform;
}  // namespace rv

namespace rivora {

class MotoShowPart;

/// Puts the bike on show on the garage's turntable and paints it: the model "motoForShow/motoShow<i + 1>" of bike
/// i, placed under the turntable, with the colour variant GlobalData::currentColorIndex active. Each model's
/// resource is read once and kept, so switching bikes and colours reads nothing from the store after the first
/// showing of each bike.
class MotoShowManager : public rv::Behaviour<MotoShowManager> {
 public:
  static constexpr int motoCount = 15;
  /// The turntable's own bike, shown while no model is.
  static constexpr const char* standName = "moto";
  static MotoShowManager* instance;
  /// Bike i ↦ "motoShow" + (i + 1).
  static const std::array<std::string, motoCount> motoShowName;
  static std::string resourceOf(int motoID) { return "motoForShow/" + motoShowName[static_cast<std::size_t>(motoID)]; }

  MotoShowManager() = default;
  MotoShowManager(const MotoShowManager&) = default;

  rv::GameObject* currentMoto = nullptr;
  MotoShowPart* motoPart = nullptr;
  int currentShowMotoID = -1;

  /// Shows bike `motoID` (0..14); nothing when it is already shown. A model missing from the build leaves no bike
  /// shown.
  void showMoto(int motoID);
  void hideCurrentMoto();
  /// Activates exactly the variant of GlobalData::currentColorIndex (nothing while that is -1).
  void refreshMotoColor();
  /// Where models go: the garage's turntable, or null when the menu has none.
  static rv::Transform* platform();

  void awake() override;
  void onDestroy() override;

 private:
  std::array<std::shared_ptr<rv::Prefab>, motoCount> prefabs_;
  std::array<bool, motoCount> looked_{};
};

}  // namespace rivora
