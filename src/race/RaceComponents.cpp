#include "race/RaceComponents.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "bike/BikeAnimation.h"
#include "bike/BikeControl.h"
#include "bike/BikeLookComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/FieldRecord.h"
#include "race/CoinCollectorFreePlay.h"
#include "race/CoinController.h"
#include "race/CoinRackController.h"
#include "race/FreezeCollider.h"
#include "race/GameController.h"
#include "race/GizmoObject.h"
#include "race/GravityControl.h"
#include "race/GroupController.h"
#include "race/MotoCollider.h"
#include "race/MotoManager.h"
#include "race/RaceGhost.h"
#include "race/SeaMaterial.h"
#include "race/TempCountTime.h"
#include "race/TimeFlagTrack.h"
#include "race/Timer.h"

namespace rivora {

// A group in a prefab: {"objItem": "scenery/a", "colEnter": "triggers/aIn", "clOut": "triggers/aOut"}.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroupController::GroupPaths, objItem, colEnter, clOut)

namespace {

void configureMotoManager(MotoManager& m, rv::FieldReader& r) {
  r.readRef("freezeCol", m.freezeCol);
  r.readRef("playerCtrl", m.playerCtrl);
  r.readRef("motoBody", m.motoBody);
  r.read("crashAnimationTime", m.crashAnimationTime);
  if (!(m.crashAnimationTime >= 0.f)) r.fail("crashAnimationTime", "must be ≥ 0");
}

void configureMotoCollider(MotoCollider& m, rv::FieldReader& r) {
  r.read("dangerSpeed", m.dangerSpeed);
  r.read("collideMaxAngle", m.collideMaxAngle);
  if (!(m.collideMaxAngle >= 0.f && m.collideMaxAngle <= 90.f)) r.fail("collideMaxAngle", "must be within 0..90");
}

// The race controller's scene values. Lists of scene objects are scene paths, found when the controller wakes.
void configureGameController(GameController& g, rv::FieldReader& r) {
  r.read("freePlayGame", g.freePlayGame);
  r.read("posPlayerFreePlay", g.posPlayerFreePlayPaths);
  r.readRef("Sky", g.Sky);
  r.read("loadAI", g.loadAI);
  r.read("trackIDForDebug", g.trackIDForDebug);
  r.read("playerMotoIDForDebug", g.playerMotoIDForDebug);
  r.read("testTrackLength", g.testTrackLength);
  r.read("miniPoint", g.miniPointPaths);
  r.readRef("thisRoot", g.thisRoot);
  r.readRef("uiCamera", g.uiCamera);
  r.read("gravityControlCurve", g.gravityControlCurve);
  r.read("joyControlCurve", g.joyControlCurve);
  r.read("knockOutTime", g.knockOutTime);
  if (std::vector<float> v; r.read("timeExtraAddWithDifficult", v)) {
    if (v.size() == g.timeExtraAddWithDifficult.size())
      std::copy(v.begin(), v.end(), g.timeExtraAddWithDifficult.begin());
    else
      r.fail("timeExtraAddWithDifficult", "expected three values, one per difficulty");
  }
  if (r.read("startRaceTime", g.startRaceTime) && g.startRaceTime < 0) r.fail("startRaceTime", "must be >= 0");
  if (!(g.trackIDForDebug >= 0 && g.trackIDForDebug < 18)) r.fail("trackIDForDebug", "must be a track 0..17");
  if (!(g.playerMotoIDForDebug >= 0 && g.playerMotoIDForDebug < 15))
    r.fail("playerMotoIDForDebug", "must be a bike 0..14");
}

}  // namespace

void registerRaceComponents(rv::ComponentRegistry& registry) {
  registerBikeLookComponents(registry);
  registry.registerType<Timer>("Timer");
  registry.registerType<TempCountTime>("TempCountTime");
  registry.registerType<TimeFlagTrack>("TimeFlagTrack", 0, [](TimeFlagTrack& t, rv::FieldReader& r) {
    r.readRef("timeFlagParent", t.timeFlagParent);
    r.readRef("tempTerminal", t.tempTerminal);
    r.read("currentIndex", t.currentIndex);
  });
  registry.registerType<SeaMaterial>("SeaMaterial", 0, [](SeaMaterial& s, rv::FieldReader& r) {
    r.readEnum("currentSea", s.currentSea,
               {{"WaterAGT", SeaType::WaterAGT}, {"SeaAGT", SeaType::SeaAGT}, {"SeaMala", SeaType::SeaMala}});
  });
  registry.registerType<GravityControl>("GravityControl", 0, [](GravityControl& g, rv::FieldReader& r) {
    r.read("accelerometerUpdateInterval", g.accelerometerUpdateInterval);
    r.read("lowPassKernelWidthInSeconds", g.lowPassKernelWidthInSeconds);
    if (!(g.lowPassKernelWidthInSeconds > 0.f)) r.fail("lowPassKernelWidthInSeconds", "must be > 0");
  });
  registry.registerType<FreezeCollider>("FreezeCollider", 0, [](FreezeCollider& f, rv::FieldReader& r) {
    r.readRef("motor", f.motor);
    r.readRef("boxCol", f.boxCol);
    for (auto [key, size] : {std::pair{"crashColliderSize", &f.crashColliderSize},
                             std::pair{"normalColliderSize", &f.normalColliderSize}})
      if (r.read(key, *size) && !(size->x > 0.f && size->y > 0.f && size->z > 0.f))
        r.fail(key, "needs every edge > 0");
  });
  registry.registerType<GroupController>("GroupController", 0, [](GroupController& g, rv::FieldReader& r) {
    rv::readRecord(r, "groups", g.groupPaths);
  });
  registry.registerType<CoinController>("CoinController", 0, [](CoinController& c, rv::FieldReader& r) {
    r.read("rotSpeed", c.rotSpeed);
    r.readChecked("damping", c.damping, [](float v) { return v >= 0.f; }, "must be ≥ 0");
    r.readChecked("muchCoin", c.muchCoin, [](int v) { return v >= 0; }, "must be ≥ 0");
  });
  registry.registerType<CoinRackController>("CoinRackController", 0, [](CoinRackController& c, rv::FieldReader& r) {
    r.read("collidEnter", c.collidEnterPaths);
    r.read("collidOut", c.collidOutPaths);
    r.readRef("coinRack", c.coinRack);
  });
  registry.registerType<CoinCollectorFreePlay>("CoinCollectorFreePlay");
  registry.registerType<GizmoObject>("GizmoObject", 0, [](GizmoObject& g, rv::FieldReader& r) {
    r.read("GColor", g.GColor);
    r.read("GSize", g.GSize);
    r.read("isUpdate", g.isUpdate);
  });
  registry.registerType<MotoManager>("MotoManager", MotoManager::executionPriority, configureMotoManager);
  registry.registerType<MotoCollider>("MotoCollider", 0, configureMotoCollider);
  registry.registerType<GameController>("GameController", GameController::executionPriority, configureGameController);
  registry.registerType<RaceGhost>("RaceGhost", RaceGhost::executionPriority);
}

}  // namespace rivora
