#include "freeride/FreeRideComponents.h"

#include <string>
#include <vector>

#include "camera/SmoothFollow.h"
#include "camera/SmoothLookat.h"
#include "freeride/BikeCameraFreePlay.h"
#include "freeride/FreePlayController.h"
#include "freeride/FreePlaySkybox.h"
#include "freeride/SpeedLines.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Material.h"
#include "platform/resources/Texture.h"

namespace rivora {

namespace {

void configureFreePlayController(FreePlayController& f, rv::FieldReader& r) {
  r.readRef("mainCamera", f.mainCamera);
  r.readRef("engineAudio", f.engineAudio);
  r.readRef("cameraFollow", f.cameraFollow);
  r.readRef("cameraLookat", f.cameraLookat);
  r.read("isSwitchVision", f.isSwitchVision);
  r.read("trackID", f.trackID);
  r.read("playerMotoID", f.playerMotoID);
  r.read("playerLoadID", f.playerLoadID);
}

void configureBikeCameraFreePlay(BikeCameraFreePlay& b, rv::FieldReader& r) {
  r.readChecked("smooth", b.smooth, [](float v) { return v >= 0.f; }, "must be ≥ 0");
  r.readChecked("distance", b.distance, [](float v) { return v >= 0.f; }, "must be ≥ 0");
  r.read("height", b.height);
  r.read("Angle", b.Angle);
  if (std::vector<std::string> names; r.read("lineOfSightMask", names)) {
    b.lineOfSightMask = 0;
    for (const std::string& n : names) {
      const int layer = rv::Layers::fromName(n);
      if (layer < 0)
        r.fail("lineOfSightMask", "\"" + n + "\" is not a layer");
      else
        b.lineOfSightMask |= 1u << static_cast<unsigned>(layer);
    }
  }
  r.readChecked("Switch", b.Switch, [](int v) { return v >= 0; }, "must be ≥ 0");
  r.read("thisAngle", b.thisAngle);
  r.readChecked("restTime", b.restTime, [](float v) { return v >= 0.f; }, "must be ≥ 0");
}

}  // namespace

void registerFreeRideComponents(rv::ComponentRegistry& registry) {
  registry.registerType<FreePlayController>("FreePlayController", 0, configureFreePlayController);
  registry.registerType<BikeCameraFreePlay>("BikeCameraFreePlay", BikeCameraFreePlay::executionPriority,
                                           configureBikeCameraFreePlay);
  registry.registerType<SpeedLines>("SpeedLines", 0, [](SpeedLines& s, rv::FieldReader& r) {
    r.readRef("lines", s.lines);
    r.readChecked("minSpeed", s.minSpeed, [](float v) { return v >= 0.f; }, "must be ≥ 0");
    r.readChecked("fullSpeed", s.fullSpeed, [](float v) { return v >= 0.f; }, "must be ≥ 0");
    r.readChecked("maxAlpha", s.maxAlpha, [](float v) { return v >= 0.f && v <= 1.f; }, "must be within 0..1");
  });
  registry.registerType<FreePlaySkybox>("FreePlaySkybox", 0, [](FreePlaySkybox& s, rv::FieldReader& r) {
    r.readAssets("skyTexture", s.skyTexture);
    r.readAsset("materialSky", s.materialSky);
  });
}

}  // namespace rivora
