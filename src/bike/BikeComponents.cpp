#include "bike/BikeComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "bike/BikeAnimation.h"
#include "bike/BikeControl.h"
#include "bike/RearFollowWheel.h"
#include "bike/SoundBikeControl.h"
#include "bike/WingRotate.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"

namespace rivora {

namespace {

// "hitGround": [{"tag": "Sand", "grounded": true, "brakeSound": path, "groundSound": path,
//                "brakeColor": [r, g, b] or [r, g, b, a]}, ...]; absent keys keep the surface defaults.
bool readHitGround(rv::FieldReader& r, std::vector<BikeControl::HitGround>& out) {
  const nlohmann::json* list = r.raw("hitGround");
  if (!list) return false;
  if (!list->is_array()) {
    r.fail("hitGround", "expected an array of surfaces");
    return false;
  }
  std::vector<BikeControl::HitGround> surfaces;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& e = (*list)[i];
    const std::string at = "surface " + std::to_string(i) + ": ";
    if (!e.is_object()) {
      r.fail("hitGround", at + "expected an object");
      return false;
    }
    BikeControl::HitGround g;
    for (const auto& [key, v] : e.items()) {
      std::string problem;
      if (key == "tag" || key == "brakeSound" || key == "groundSound") {
        if (!v.is_string())
          problem = "expected a string";
        else
          (key == "tag" ? g.tag : key == "brakeSound" ? g.brakeSound : g.groundSound) = v.get<std::string>();
      } else if (key == "grounded") {
        if (!v.is_boolean())
          problem = "expected true or false";
        else
          g.grounded = v.get<bool>();
      } else if (key == "brakeColor") {
        bool numbers = v.is_array() && (v.size() == 3 || v.size() == 4);
        for (std::size_t k = 0; numbers && k < v.size(); ++k) numbers = v[k].is_number();
        if (!numbers)
          problem = "expected a colour [r, g, b] or [r, g, b, a]";
        else
          g.brakeColor = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                          v.size() == 4 ? v[3].get<float>() : 1.f};
      } else {
        problem = "unknown key of a surface";
      }
      if (!problem.empty()) {
        r.fail("hitGround", at + "\"" + key + "\": " + problem);
        return false;
      }
    }
    surfaces.push_back(std::move(g));
  }
  out = std::move(surfaces);
  return true;
}

// The fields a bike template sets, under the names of the fields themselves (one flat object; node lists are
// paths below the bike's root).
void configureBikeControl(BikeControl& c, rv::FieldReader& r) {
  BikeControl::BikeWheels& bw = c.bikeWheels;
  r.readRef("wheelFront", bw.wheels.wheelFront);
  r.readRef("wheelBack", bw.wheels.wheelBack);
  r.readRef("AxleFront", bw.wheels.AxleFront);
  r.readRef("AxleBack", bw.wheels.AxleBack);
  r.read("Radius", bw.setting.Radius);
  r.read("Weight", bw.setting.Weight);
  r.read("Distance", bw.setting.Distance);

  r.read("brakeLights", c.bikeLights.brakeLightPaths);
  r.readAsset("brakeParticlePrefab", c.bikeParticles.brakeParticlePrefab);

  BikeControl::BikeSetting& s = c.bikeSetting;
  r.read("showNormalGizmos", s.showNormalGizmos);
  readHitGround(r, s.hitGround);
  r.readRef("bikerMan", s.bikerMan);
  r.read("cameraSwitchView", s.cameraSwitchViewPaths);
  r.readRef("MainBody", s.MainBody);
  r.readRef("bikeSteer", s.bikeSteer);
  r.read("maxWheelie", s.maxWheelie);
  r.read("speedWheelie", s.speedWheelie);
  r.read("slipBrake", s.slipBrake);
  r.read("springs", s.springs);
  r.read("dampers", s.dampers);
  r.read("bikePower", s.bikePower);
  r.read("shiftPower", s.shiftPower);
  r.read("brakePower", s.brakePower);
  r.read("shiftCentre", s.shiftCentre);
  r.read("maxSteerAngle", s.maxSteerAngle);
  r.read("maxTurn", s.maxTurn);
  r.read("shiftDownRPM", s.shiftDownRPM);
  r.read("shiftUpRPM", s.shiftUpRPM);
  r.read("idleRPM", s.idleRPM);
  r.read("stiffness", s.stiffness);
  r.read("automaticGear", s.automaticGear);
  r.read("gears", s.gears);
  r.read("LimitBackwardSpeed", s.LimitBackwardSpeed);
  r.read("LimitForwardSpeed", s.LimitForwardSpeed);
  r.read("idSound", s.idSound);

  // Values the driving model divides by or indexes with.
  if (s.gears.size() < 2) r.fail("gears", "needs a reverse ratio and at least one forward gear");
  if (!(s.maxSteerAngle > 0.f)) r.fail("maxSteerAngle", "must be > 0");
  if (!(s.shiftUpRPM > s.idleRPM)) r.fail("shiftUpRPM", "must be above idleRPM");
  if (!(s.slipBrake > 0.f)) r.fail("slipBrake", "must be > 0");
  if (!(s.stiffness >= 0.f)) r.fail("stiffness", "must be ≥ 0");
  if (!(bw.setting.Radius > 0.f)) r.fail("Radius", "must be > 0");
  if (!(bw.setting.Weight > 0.f)) r.fail("Weight", "must be > 0");
  if (!(bw.setting.Distance >= 0.f)) r.fail("Distance", "must be ≥ 0");
}

void configureSoundBike(SoundBikeControl& s, rv::FieldReader& r) {
  r.read("SwitchGearSound", s.SwitchGearSoundPath);
  r.read("LowCrashSound", s.LowCrashSoundPath);
  r.read("CrashSound", s.CrashSoundPath);
  r.read("IdleSound", s.IdleSoundPath);
  r.read("LowSound", s.LowSoundPath);
  r.read("HighSound", s.HighSoundPath);
  r.readRef("objSoundTemp", s.objSoundTemp);
  r.readRef("objRESRoot", s.objRESRoot);
  r.read("waitAtShifting", s.waitAtShifting);
  if (!(s.waitAtShifting >= 0.f)) r.fail("waitAtShifting", "must be ≥ 0 seconds");
  r.read("releaseGasAtShifting", s.releaseGasAtShifting);
  r.read("gasPedalSensity", s.gasPedalSensity);
  r.read("idSound", s.idSound);
  r.read("isAudioOn", s.isAudioOn);
}

void configureBikeAnimation(BikeAnimation& a, rv::FieldReader& r) {
  r.readRef("myBike", a.myBike);
  r.readRef("player", a.player);
  r.read("ikActive", a.ikActive);
  r.read("RestTime", a.RestTime);
  if (!(a.RestTime >= 0.f)) r.fail("RestTime", "must be ≥ 0");
  // The four IKPointsClass targets, flat: "rightHand", "leftHand", "rightFoot", "leftFoot".
  r.readRef("rightHand", a.IKPoints.rightHand);
  r.readRef("leftHand", a.IKPoints.leftHand);
  r.readRef("rightFoot", a.IKPoints.rightFoot);
  r.readRef("leftFoot", a.IKPoints.leftFoot);
  r.readRef("eventPoint", a.eventPoint);
  r.readRef("bonesRoot", a.bonesRoot);
  r.readRef("playerMesh", a.playerMesh);
}

void configureRearFollowWheel(RearFollowWheel& w, rv::FieldReader& r) { r.readRef("target", w.target); }

void configureWingRotate(WingRotate& w, rv::FieldReader& r) {
  r.read("rotateSpeed", w.rotateSpeed);
  r.read("currentAxis", w.currentAxis);
}

}  // namespace

void registerBikeComponents(rv::ComponentRegistry& registry) {
  registry.registerType<BikeAnimation>("BikeAnimation", BikeAnimation::executionPriority, configureBikeAnimation);
  registry.registerType<RearFollowWheel>("RearFollowWheel", 0, configureRearFollowWheel);
  registry.registerType<WingRotate>("WingRotate", 0, configureWingRotate);
  registry.registerType<BikeControl>("BikeControl", BikeControl::executionPriority, configureBikeControl);
  registry.registerType<SoundBikeControl>("SoundBikeControl", 0, configureSoundBike);
}

}  // namespace rivora
