/*
 * Gives the component registry an entry for each VR ride component: its type name, an execution
 * order where one is set, and a function that copies scene fields into the component. Two helpers
 * add checks to plain reads, one for list length and one for positive numbers, and the configure
 * functions use them beside readRef for links to scene objects. A value that breaks a rule is
 * reported through FieldReader::fail under the key concerned.
 */
#include "vr/VRComponents.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ExecutionOrder.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/UILabel.h"
#include "vr/VRAiControl.h"
#include "vr/VRAiMoveControl.h"
#include "vr/VRAiPool.h"
#include "vr/VRCameraController.h"
#include "vr/VRCoinPool.h"
#include "vr/VRCoinRotate.h"
#include "vr/VRGameController.h"
#include "vr/VRInputController.h"
#include "vr/VROilPool.h"
#include "vr/VRRoadManager.h"
#include "vr/VRRoadsideCollider.h"
#include "vr/VRSkyRotate.h"
#include "vr/VRTriggerBox.h"

namespace rivora {
namespace {

// A fixed-length list of floats: exactly N values, or the field fails and keeps its default.
template <std::size_t N>
void readFixed(rv::FieldReader& r, const char* key, std::array<float, N>& out) {
  // The values go through a temporary list, because out must stay untouched until the length is
  // known. With N = 4, a roadPos of three entries is reported as "expected 4 values" and nothing
  // is copied.
  std::vector<float> v;
  if (!r.read(key, v)) return;
  if (v.size() == N)
    std::copy(v.begin(), v.end(), out.begin());
  else
    r.fail(key, "expected " + std::to_string(N) + " values");
}

// The check runs only when the read succeeds, so a default is not tested here. Writing it as !(out
// > 0) also rejects NaN, which out <= 0 would let through; zero fails as well.
void readPositive(rv::FieldReader& r, const char* key, float& out) {
  if (r.read(key, out) && !(out > 0.f)) r.fail(key, "must be > 0");
}

void configureGame(VRGameController& g, rv::FieldReader& r) {
  readPositive(r, "aiMoveSpeed", g.aiMoveSpeed);
  r.read("directionCtrl", g.directionCtrl);
  readPositive(r, "maxPosz", g.maxPosz);
  // The barriers are kept as scene paths, left first, and VRGameController::awake looks the
  // objects up. Any count other than two leaves roadSidePaths unchanged.
  std::vector<std::string> sides;
  if (r.read("roadSide", sides)) {
    if (sides.size() == 2)
      std::copy(sides.begin(), sides.end(), g.roadSidePaths.begin());
    else
      r.fail("roadSide", "expected the left and the right barrier");
  }
  r.readRef("uicomplete", g.uicomplete);
}

void configureRig(VRCameraController& c, rv::FieldReader& r) {
  r.read("height", c.height);
  r.readRef("moveDirTrans", c.moveDirTrans);
  readPositive(r, "motorAcc", c.motorAcc);
  readPositive(r, "maxSpeed", c.maxSpeed);
  readPositive(r, "brakeAccWhenCollider", c.brakeAccWhenCollider);
  readPositive(r, "minSpeed", c.minSpeed);
  readPositive(r, "maxAngleY", c.maxAngleY);
  r.read("motoMaxAnglez", c.motoMaxAnglez);
  readPositive(r, "motoAngleLerpzSpeed", c.motoAngleLerpzSpeed);
  r.readRef("motoBackUI", c.motoBackUI);
  r.readRef("speedLabel", c.speedLabel);
  r.readRef("disLabel", c.disLabel);
  r.readRef("coinLabel", c.coinLabel);
  readPositive(r, "maxSpeedWhenAddOil", c.maxSpeedWhenAddOil);
  readPositive(r, "maxPitch", c.maxPitch);
  readPositive(r, "minPitch", c.minPitch);
  readPositive(r, "spawnAiDis", c.spawnAiDis);
  // One spacing per difficulty stage. VRGameController::shiftOrigin copies an entry over
  // spawnAiDis at a shift, so the spawnAiDis read above does not last the whole of a long ride.
  readFixed(r, "spawnAiDisDiffStage", c.spawnAiDisDiffStage);
  // This rate and shakeTime have no range check, so zero is accepted for both.
  r.read("cameraRotateSpeedWhenCrash", c.cameraRotateSpeedWhenCrash);
  r.read("shakeTime", c.shakeTime);
  readPositive(r, "setCoinDis", c.setCoinDis);
  readFixed(r, "roadPos", c.roadPos);
  r.readRef("background", c.background);
  r.readRef("engineAudio", c.engineAudio);
  r.readRef("crashAudio", c.crashAudio);
  r.readRef("coinSound", c.coinSound);
  r.read("leftOffsetSpeed", c.leftOffsetSpeed);
  r.readRef("speedEffect", c.speedEffect);
  readPositive(r, "setOilTime", c.setOilTime);
  r.readRef("playerCamera", c.playerCamera);
  r.readRef("skyCamera", c.skyCamera);
  readPositive(r, "rotateDamping", c.rotateDamping);
  r.read("maxOffsetAnglz", c.maxOffsetAnglz);
  r.read("shakeDistance", c.shakeDistance);
  r.read("shakeEuler", c.shakeEuler);
  readPositive(r, "oilMaxSpeedTime", c.oilMaxSpeedTime);
  readPositive(r, "turnSpeed", c.turnSpeed);
  r.readRef("fakeTransForTurn", c.fakeTransForTurn);
  r.readRef("coinObj", c.coinObj);
  r.readRef("uiPlay", c.uiPlay);
  r.readRef("triggerBox", c.triggerBox);
  // Both limits are checked after all fields are in, because each side may come from the scene or
  // from its default. A scene that sets only minSpeed to 35 fails here, since maxSpeed is still
  // 30. Equal values pass for this pair, but the boosted speed must be strictly higher than
  // maxSpeed.
  if (!(c.maxSpeed >= c.minSpeed)) r.fail("maxSpeed", "must be at least minSpeed");
  if (!(c.maxSpeedWhenAddOil > c.maxSpeed)) r.fail("maxSpeedWhenAddOil", "must be above maxSpeed");
}

void configureSpawner(VRAiControl& a, rv::FieldReader& r) {
  readFixed(r, "aiPosx", a.aiPosx);
  r.read("aiCarHeight", a.aiCarHeight);
  if (r.read("spawnAiCarRate", a.spawnAiCarRate)) {
    // An empty list would pass the loop below without a complaint, so it needs its own test. Each
    // bad chance is reported separately, and the negated comparison catches NaN too; 0 and 1 are
    // both allowed.
    if (a.spawnAiCarRate.empty()) r.fail("spawnAiCarRate", "needs one chance per stage");
    for (float p : a.spawnAiCarRate)
      if (!(p >= 0.f && p <= 1.f)) r.fail("spawnAiCarRate", "every chance must be within 0..1");
  }
  readPositive(r, "frontSpawnPosz", a.frontSpawnPosz);
  readPositive(r, "backSpawnPosz", a.backSpawnPosz);
  readPositive(r, "carLength", a.carLength);
}

void configureTriggerBox(VRTriggerBox& b, rv::FieldReader& r) {
  r.read("center", b.center);
  // All three edges must be positive, so a flat box such as 2 × 0 × 4 is refused; size is tested
  // only if it was read.
  if (r.read("size", b.size) && !(b.size.x > 0.f && b.size.y > 0.f && b.size.z > 0.f))
    r.fail("size", "needs every edge > 0");
}

}  // namespace

void registerVRComponents(rv::ComponentRegistry& registry) {
  namespace order = ExecutionOrder;
  registry.registerType<VRGameController>("VRGameController", order::VRGameController, configureGame);
  registry.registerType<VRCameraController>("VRCameraController", order::VRCameraController, configureRig);
  registry.registerType<VRInputController>("VRInputController", order::VRInputController,
                                           [](VRInputController& in, rv::FieldReader& r) {
                                             readPositive(r, "directoinChangeAcc", in.directoinChangeAcc);
                                             // A dead zone of 0 is accepted, and then only a
                                             // reading of exactly 0 counts as no tilt.
                                             r.read("minDeviceAngle", in.minDeviceAngle);
                                             r.read("useTilt", in.useTilt);
                                           });
  registry.registerType<VRRoadManager>("VRRoadManager", 0, [](VRRoadManager& m, rv::FieldReader& r) {
    readPositive(r, "roadLength", m.roadLength);
    if (r.read("visionRoadNum", m.visionRoadNum) && m.visionRoadNum < 1) r.fail("visionRoadNum", "must be ≥ 1");
    r.read("road", m.roadPaths);
  });
  registry.registerType<VRRoadsideCollider>("VRRoadsideCollider", order::VRRoadsideCollider,
                                            [](VRRoadsideCollider& c, rv::FieldReader& r) {
                                              r.readRef("playerMoto", c.playerMoto);
                                            });
  registry.registerType<VRAiPool>("VRAiPool");
  // The coin and oil pools share one execution order. coinLenth is not range-checked; at 0 a coin
  // is taken off as soon as the rider's z passes it.
  registry.registerType<VRCoinPool>("VRCoinPool", order::VRPools, [](VRCoinPool& p, rv::FieldReader& r) {
    r.read("coinLenth", p.coinLenth);
  });
  registry.registerType<VROilPool>("VROilPool", order::VRPools);
  registry.registerType<VRAiControl>("VRAiControl", order::VRAiControl, configureSpawner);
  registry.registerType<VRAiMoveControl>("VRAiMoveControl", order::VRAiMoveControl,
                                         [](VRAiMoveControl& m, rv::FieldReader& r) {
                                           r.read("moveSpeed", m.moveSpeed);
                                         });
  registry.registerType<VRCoinRotate>("VRCoinRotate", 0, [](VRCoinRotate& c, rv::FieldReader& r) {
    r.read("rotateSpeed", c.rotateSpeed);
  });
  registry.registerType<VRSkyRotate>("VRSkyRotate");
  registry.registerType<VRTriggerBox>("VRTriggerBox", 0, configureTriggerBox);
}

}  // namespace rivora
