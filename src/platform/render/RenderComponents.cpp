/*
 * Fills cameras, lights, lens flares and particle systems from JSON fields. Each type has one
 * configure function, which registerRenderComponents() hands to the registry along with the type's
 * name. Simple fields go straight through the FieldReader with a range predicate. Fields with
 * structure, such as masks, targets, rectangles and bursts, are first parsed into locals and
 * stored only when the whole value is valid, so a bad entry never leaves one half changed.
 */
#include "platform/render/RenderComponents.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"

namespace rv {
namespace {

// The three predicates reject NaN and infinity as well as numbers out of range; a bare v >= 0
// would let infinity through.
bool finite(float v) { return std::isfinite(v); }
bool nonNegative(float v) { return std::isfinite(v) && v >= 0.f; }
bool positive(float v) { return std::isfinite(v) && v > 0.f; }

// Accepts a number as the raw bit mask, or builds one from layer names. The member is written only
// at the end, so one bad entry leaves the camera's earlier mask whole. An empty array is valid and
// gives mask 0, with which the camera draws no layer.
void readCullingMask(FieldReader& r, Camera& c) {
  const nlohmann::json* v = r.raw("cullingMask");
  if (!v) return;
  if (v->is_number_integer()) {
    // Reading 64 bits first lets both signed and unsigned spellings work: -1 and 4294967295 both
    // become the mask with all 32 bits set.
    c.cullingMask = static_cast<std::uint32_t>(v->get<std::int64_t>());
    return;
  }
  if (!v->is_array()) {
    r.fail("cullingMask", "expected a layer mask number or an array of layer names");
    return;
  }
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < v->size(); ++i) {
    const nlohmann::json& e = (*v)[i];
    // An entry that is not a string takes the same -1 path as a name that yields no layer, so both
    // end in the one error below.
    const int layer = e.is_string() ? Layers::fromName(e.get<std::string>()) : -1;
    if (layer < 0) {
      r.fail("cullingMask", "entry " + std::to_string(i) + " is not a layer name");
      return;
    }
    mask |= 1u << static_cast<unsigned>(layer);
  }
  c.cullingMask = mask;
}

// An explicit null sends the camera back to the screen, while an absent field leaves the target
// alone. Each successful read makes a new image, so two cameras configured from the same JSON do
// not share one.
void readTarget(FieldReader& r, Camera& c) {
  const nlohmann::json* v = r.raw("targetTexture");
  if (!v) return;
  if (v->is_null()) {
    c.targetTexture = nullptr;
    return;
  }
  constexpr int MAX_SIDE = 8192;  // pixels; beyond any GL implementation we meet
  // Yields 0 for a missing or non-integer side, which the range test below then rejects like any
  // other bad size.
  auto side = [v](const char* key) {
    auto it = v->find(key);
    return it != v->end() && it->is_number_integer() ? it->get<int>() : 0;
  };
  const int w = v->is_object() ? side("width") : 0, h = v->is_object() ? side("height") : 0;
  // The size of exactly 2 refuses extra keys, since width and height must both be present to pass.
  if (!v->is_object() || v->size() != 2 || w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) {
    r.fail("targetTexture", "expected {\"width\": pixels, \"height\": pixels}, each 1..8192");
    return;
  }
  c.targetTexture = std::make_shared<RenderTexture>(w, h);
}

void configureCamera(Camera& c, FieldReader& r) {
  // Both ends are excluded, and NaN fails too because every comparison with it is false.
  r.readChecked("fieldOfView", c.fieldOfView, [](float v) { return v > 0.f && v < 180.f; },
              "must be between 0 and 180 degrees");
  r.read("orthographic", c.orthographic);
  r.readChecked("orthographicSize", c.orthographicSize, positive, "must be > 0");
  r.readChecked("nearClipPlane", c.nearClipPlane, positive, "must be > 0");
  r.readChecked("farClipPlane", c.farClipPlane, finite, "must be a finite number");
  // Compares the final values after both reads, so a file that sets only the near plane is checked
  // as well. The repair keeps the camera usable: near 5 with far 3 gives far 1005.
  if (c.farClipPlane <= c.nearClipPlane) {
    r.fail("farClipPlane", "must be beyond nearClipPlane");
    c.farClipPlane = c.nearClipPlane + 1000.f;
  }
  if (std::vector<float> rect; r.read("rect", rect)) {
    if (rect.size() == 4 && rect[2] >= 0.f && rect[3] >= 0.f)
      c.rect = {rect[0], rect[1], rect[2], rect[3]};
    else
      r.fail("rect", "expected [x, y, width, height] with width and height ≥ 0");
  }
  r.readChecked("depth", c.depth, finite, "must be a finite number");
  readCullingMask(r, c);
  r.readEnum("clearFlags", c.clearFlags,
             {{"Skybox", CameraClearFlags::Skybox},
              {"SolidColor", CameraClearFlags::SolidColor},
              {"Depth", CameraClearFlags::Depth},
              {"Nothing", CameraClearFlags::Nothing}});
  r.read("backgroundColor", c.backgroundColor);
  // The list is checked in full before anything is written; its length limit also keeps the index
  // below inside the array.
  if (std::vector<float> d; r.read("layerCullDistances", d)) {
    bool ok = d.size() <= static_cast<std::size_t>(Camera::LAYER_COUNT);
    for (float x : d) ok = ok && nonNegative(x);
    if (ok) {
      // Layers past the end of a short list go back to 0, which means no limit: [0, 50] limits
      // layer 1 to 50 and frees all the others.
      c.layerCullDistances.fill(0.f);
      for (std::size_t i = 0; i < d.size(); ++i) c.layerCullDistances[i] = d[i];
    } else {
      r.fail("layerCullDistances", "expected up to 32 distances ≥ 0");
    }
  }
  readTarget(r, c);
}

void configureLight(Light& l, FieldReader& r) {
  r.read("color", l.color);
  r.readChecked("intensity", l.intensity, nonNegative, "must be ≥ 0");
}

void configureFlare(LensFlare& f, FieldReader& r) {
  r.readChecked("brightness", f.brightness, nonNegative, "must be ≥ 0");
  r.read("color", f.color);
  r.readChecked("size", f.size, nonNegative, "must be ≥ 0");
}

void configureParticles(ParticleSystem& p, FieldReader& r) {
  r.readChecked("duration", p.duration, positive, "must be > 0");
  r.read("loop", p.loop);
  r.read("playOnAwake", p.playOnAwake);
  r.readChecked("startLifetime", p.startLifetime, positive, "must be > 0");
  r.readChecked("startSpeed", p.startSpeed, finite, "must be a finite number");
  r.readChecked("startSize", p.startSize, nonNegative, "must be ≥ 0");
  r.readChecked("endSizeScale", p.endSizeScale, nonNegative, "must be ≥ 0");
  r.read("startColor", p.startColor);
  r.readChecked("endAlphaScale", p.endAlphaScale, nonNegative, "must be ≥ 0");
  r.readChecked("gravityModifier", p.gravityModifier, finite, "must be a finite number");
  r.readChecked("rateOverTime", p.rateOverTime, nonNegative, "must be ≥ 0");
  r.readChecked("coneAngle", p.coneAngle, [](float v) { return v >= 0.f && v <= 180.f; },
              "must be between 0 and 180 degrees");
  r.readChecked("shapeRadius", p.shapeRadius, nonNegative, "must be ≥ 0");
  r.readChecked("maxParticles", p.maxParticles, [](int v) { return v >= 0 && v <= 100000; },
              "must be between 0 and 100000");
  r.read("emissionEnabled", p.emissionEnabled);
  // Bursts are replaced as a whole or not at all, and an empty array removes them.
  if (const nlohmann::json* v = r.raw("bursts")) {
    std::vector<ParticleSystem::Burst> bursts;
    bool ok = v->is_array();
    for (std::size_t i = 0; ok && i < v->size(); ++i) {
      const nlohmann::json& b = (*v)[i];
      // The order matters: the types are proved before get() converts them, and two entries with
      // both keys present leave no room for a misspelt third.
      ok = b.is_object() && b.size() == 2 && b.contains("time") && b["time"].is_number() && b.contains("count") &&
           b["count"].is_number_integer() && b["time"].get<float>() >= 0.f && b["count"].get<int>() >= 0;
      if (ok) bursts.push_back({b["time"].get<float>(), b["count"].get<int>()});
    }
    if (ok)
      p.bursts = std::move(bursts);
    else
      r.fail("bursts", "expected [{\"time\": seconds ≥ 0, \"count\": particles ≥ 0}, ...]");
  }
  r.readAsset("material", p.material);
}

}  // namespace

void registerRenderComponents(ComponentRegistry& registry) {
  registry.registerType<Camera>("Camera", 0, configureCamera);
  registry.registerType<Light>("Light", 0, configureLight);
  registry.registerType<LensFlare>("LensFlare", 0, configureFlare);
  registry.registerType<ParticleSystem>("ParticleSystem", 0, configureParticles);
}

}  // namespace rv
