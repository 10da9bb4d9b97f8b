#pragma once

namespace rivora {

/// What the rider rig needs of the VR ride's completion panel: a component on the panel's object implements it
/// (`VRGameController::uicomplete` names the object), and the rig calls `show` 2 s after a crash.
class VRCompletePanel {
 public:
  virtual void show() = 0;

 protected:
  virtual ~VRCompletePanel() = default;
};

}  // namespace rivora
