#include "ai/AIComponents.h"

#include <array>
#include <string>
#include <vector>

#include "ai/AIControl.h"
#include "platform/core/Layers.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"

namespace rivora {

namespace {

// A layer mask as the list of its layers' names: ["Moto", "PlayerMoto"].
void readLayerMask(rv::FieldReader& r, std::string_view key, unsigned& out) {
  std::vector<std::string> names;
  if (!r.read(key, names)) return;
  unsigned mask = 0;
  for (const std::string& n : names) {
    const int layer = rv::Layers::fromName(n);
    if (layer < 0) {
      r.fail(key, "\"" + n + "\" is not a layer name");
      return;
    }
    mask |= 1u << layer;
  }
  out = mask;
}

// Three values, one per difficulty 1..3.
void readPerDifficulty(rv::FieldReader& r, std::string_view key, std::array<float, 3>& out) {
  std::vector<float> v;
  if (!r.read(key, v)) return;
  if (v.size() != out.size()) {
    r.fail(key, "expected three values, one per difficulty");
    return;
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = v[i];
}

// The fields a bike template sets, under the names of the fields themselves.
void configureAIControl(AIControl& c, rv::FieldReader& r) {
  r.readEnum("currentRoad", c.currentRoad,
             {{"Right", CurrentRoad::Right}, {"Mid", CurrentRoad::Mid}, {"Left", CurrentRoad::Left}});
  r.readRef("boxCol", c.boxCol);
  r.read("aiMaxSpeed", c.aiMaxSpeed);
  r.read("speedChange", c.speedChange);
  r.read("speedChangeRatio", c.speedChangeRatio);
  readPerDifficulty(r, "startReduceSpeedIndex", c.startReduceSpeedIndex);
  readPerDifficulty(r, "startRemainSpeedIndex", c.startRemainSpeedIndex);
  readPerDifficulty(r, "startAddSpeedIndex", c.startAddSpeedIndex);
  r.read("stopSpeed", c.stopSpeed);
  r.read("stopDeltaMove", c.stopDeltaMove);
  r.read("staticTime", c.staticTime);
  readLayerMask(r, "roadLayer", c.roadLayer);
  readLayerMask(r, "brakeLayer", c.brakeLayer);
  readLayerMask(r, "motoLayer", c.motoLayer);
  r.read("targetAcccel", c.targetAcccel);
  r.read("slowDownSteer", c.slowDownSteer);
  r.read("benRoadSpeedRatio", c.benRoadSpeedRatio);
  r.read("roadInternal", c.roadInternal);
  r.read("distanceDiff", c.distanceDiff);
  r.read("lowBrakeDis", c.lowBrakeDis);
  r.read("mediumBrakeDis", c.mediumBrakeDis);
  r.read("highBrakeDis", c.highBrakeDis);
  r.read("bendRoadTargetAccel", c.bendRoadTargetAccel);
  r.read("steerLerpSpeed", c.steerLerpSpeed);
  r.read("bendGrip", c.bendGrip);
  r.read("bendBraking", c.bendBraking);
  r.read("bendCoastMargin", c.bendCoastMargin);
  r.read("aimSeconds", c.aimSeconds);
  r.read("minAimDistance", c.minAimDistance);
  r.read("maxAimDistance", c.maxAimDistance);
  r.read("fallenBelowLane", c.fallenBelowLane);

  if (!(c.staticTime > 0.f)) r.fail("staticTime", "must be > 0");
  if (!(c.roadInternal >= 0.f)) r.fail("roadInternal", "must be ≥ 0");
  if (!(c.bendGrip > 0.f)) r.fail("bendGrip", "must be > 0");
  if (!(c.bendBraking > 0.f)) r.fail("bendBraking", "must be > 0");
  if (!(c.minAimDistance > 0.f && c.maxAimDistance >= c.minAimDistance))
    r.fail("maxAimDistance", "the aim distances must be > 0 and the largest at least the smallest");
}

}  // namespace

void registerAIComponents(rv::ComponentRegistry& registry) {
  registry.registerType<AIControl>("AIControl", AIControl::executionPriority, configureAIControl);
}

}  // namespace rivora
