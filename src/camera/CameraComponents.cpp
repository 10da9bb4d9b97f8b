#include "camera/CameraComponents.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "camera/ArrowUVOffset.h"
#include "camera/CameraLayerCullDistance.h"
#include "camera/CameraLookTarget.h"
#include "camera/MiniMap.h"
#include "camera/RaceCamera.h"
#include "camera/RaceQuality.h"
#include "camera/SmoothFollow.h"
#include "camera/SmoothLookat.h"
#include "camera/TestCamera.h"
#include "camera/TreeLookCamera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"

namespace rivora {

namespace {

// Reads a float that must not be negative (a distance, a rate, a duration).
void readNonNegative(rv::FieldReader& r, const char* key, float& out) {
  if (r.read(key, out) && !(out >= 0.f)) r.fail(key, "must be >= 0");
}

void readFieldOfView(rv::FieldReader& r, const char* key, float& out) {
  if (r.read(key, out) && !(out > 0.f && out < 180.f)) r.fail(key, "must be a field of view between 0 and 180 degrees");
}

void configureSmoothFollow(SmoothFollow& f, rv::FieldReader& r) {
  r.readRef("target", f.target);
  for (auto [key, value] : {std::pair{"distance", &f.distance}, std::pair{"height", &f.height},
                            std::pair{"minDis", &f.minDis}, std::pair{"maxDis", &f.maxDis},
                            std::pair{"heightDamping", &f.heightDamping},
                            std::pair{"rotationDamping", &f.rotationDamping},
                            std::pair{"shakeDistance", &f.shakeDistance}, std::pair{"shakeEuler", &f.shakeEuler},
                            std::pair{"shakeTime", &f.shakeTime}, std::pair{"turnLeadSeconds", &f.turnLeadSeconds},
                            std::pair{"maxTurnLead", &f.maxTurnLead},
                            std::pair{"turnRateSmoothing", &f.turnRateSmoothing},
                            std::pair{"wallClearance", &f.wallClearance},
                            std::pair{"minWallDistance", &f.minWallDistance}})
    readNonNegative(r, key, *value);
  // Heights may be negative (a camera below its target is odd, not wrong).
  for (auto [key, value] : {std::pair{"minHeight", &f.minHeight}, std::pair{"maxHeight", &f.maxHeight},
                            std::pair{"normalHeight", &f.normalHeight},
                            std::pair{"backVisionHeight", &f.backVisionHeight}, std::pair{"backAngle", &f.backAngle},
                            std::pair{"stopSpeed", &f.stopSpeed}, std::pair{"MaxSpeedScale", &f.MaxSpeedScale},
                            std::pair{"minSpeedScale", &f.minSpeedScale}, std::pair{"cameraField", &f.cameraField},
                            std::pair{"speedEffectRatio", &f.speedEffectRatio},
                            std::pair{"forwardSpeed", &f.forwardSpeed}})
    r.read(key, *value);
  readFieldOfView(r, "minView", f.minView);
  readFieldOfView(r, "maxView", f.maxView);
}

void configureSmoothLookat(SmoothLookat& l, rv::FieldReader& r) {
  r.readRef("target", l.target);
  r.readRef("cameraChild", l.cameraChild);
  r.read("smooth", l.smooth);
  readNonNegative(r, "damping", l.damping);
  readNonNegative(r, "rotationSpeed", l.rotationSpeed);
  if (r.read("maxAngleZ", l.maxAngleZ) && !(l.maxAngleZ >= 0.f && l.maxAngleZ <= 90.f))
    r.fail("maxAngleZ", "must be a roll between 0 and 90 degrees");
}

void configureCullDistances(CameraLayerCullDistance& c, rv::FieldReader& r) {
  std::vector<float> v;
  if (!r.read("layerCullDis", v)) return;
  if (v.size() > c.layerCullDis.size()) {
    r.fail("layerCullDis", "has more entries than the 32 layers");
    return;
  }
  if (std::any_of(v.begin(), v.end(), [](float d) { return !(d >= 0.f); })) {
    r.fail("layerCullDis", "distances must be >= 0 (0: the camera's far plane)");
    return;
  }
  // Layers past the end of a shorter list draw to the far plane.
  c.layerCullDis.fill(0.f);
  std::copy(v.begin(), v.end(), c.layerCullDis.begin());
}

void configureTestCamera(TestCamera& t, rv::FieldReader& r) {
  for (auto [key, value] : {std::pair{"standard_width", &t.standard_width},
                            std::pair{"standard_height", &t.standard_height}})
    if (r.read(key, *value) && !(*value > 0.f)) r.fail(key, "must be > 0 pixels");
}

}  // namespace

void registerCameraComponents(rv::ComponentRegistry& registry) {
  registry.registerType<RaceQuality>("RaceQuality", 0, [](RaceQuality&, rv::FieldReader&) {});
  registry.registerType<SmoothFollow>("SmoothFollow", SmoothFollow::executionPriority, configureSmoothFollow);
  registry.registerType<SmoothLookat>("SmoothLookat", SmoothLookat::executionPriority, configureSmoothLookat);
  registry.registerType<CameraLookTarget>("CameraLookTarget", CameraLookTarget::executionPriority,
                                          [](CameraLookTarget& c, rv::FieldReader& r) {
                                            r.read("cameraLookHeight", c.cameraLookHeight);
                                          });
  registry.registerType<TreeLookCamera>("TreeLookCamera", 0,
                                        [](TreeLookCamera& t, rv::FieldReader& r) {
                                          r.readRef("mainCamera", t.mainCamera);
                                        });
  registry.registerType<CameraLayerCullDistance>("CameraLayerCullDistance", 0, configureCullDistances);
  registry.registerType<TestCamera>("TestCamera", 0, configureTestCamera);
  registry.registerType<MiniMap>("MiniMap", MiniMap::executionPriority);
  registry.registerType<RaceCamera>("RaceCamera");
  registry.registerType<ArrowUVOffset>("ArrowUVOffset");
}

}  // namespace rivora
