/*
 * Trims what a built race scene draws to suit a quality preset, then keeps the shared render scale
 * up to date while the race runs. `awake` subscribes to race events, and `raceBuilt` does the
 * setup: `apply` walks the scene's components, the player's own scale is written, and the dynamic
 * scale is created or dropped according to the setting. From then on `update` passes frame times
 * to the dynamic scale and writes back its answer. That dynamic state belongs to the file, not to
 * the component, so `onDestroy` clears it and puts the player's scale back.
 */
#include "camera/RaceQuality.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "bike/Shadow.h"
#include "bike/Skidmarks.h"
#include "camera/CameraLayerCullDistance.h"
#include "core/DynamicRenderScale.h"
#include "core/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScale.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/MeshRenderer.h"

namespace rivora {
namespace {

template <typename T>
std::vector<T*> everything(rv::Scene& scene) {
  std::vector<rv::GameObject*> roots;
  scene.roots(roots);
  std::vector<T*> out;
  for (rv::GameObject* r : roots) r->getComponentsInChildren(out, true);
  return out;
}

// The race's dynamic scale; one race at a time.
std::optional<DynamicRenderScale> dynamic;

}  // namespace

// Particle budgets and draw distances are multiplied in place, so a second call on the same scene
// would shorten them again.
void RaceQuality::apply(rv::Scene& scene, const QualityPreset& preset) {
  if (!preset.shadows)
    for (Shadow* s : everything<Shadow>(scene)) s->gameObject().setActive(false);
  if (!preset.skidMarks)
    for (Skidmarks* s : everything<Skidmarks>(scene))
      if (auto* r = s->gameObject().getComponent<rv::MeshRenderer>()) r->setEnabled(false);
  if (!preset.treeCards)
    for (rv::MeshFilter* f : everything<rv::MeshFilter>(scene)) {
      // The mesh is checked first because the next line reads its path.
      if (!f->mesh || f->gameObject().layer() == rv::Layers::MiniMap) continue;
      if (f->mesh->path().find("treeCard") == std::string::npos) continue;
      if (auto* r = f->gameObject().getComponent<rv::MeshRenderer>()) r->setEnabled(false);
    }
  if (preset.particles < 1.f)
    for (rv::ParticleSystem* p : everything<rv::ParticleSystem>(scene))
      p->maxParticles = std::max(1, static_cast<int>(std::lround(static_cast<float>(p->maxParticles) * preset.particles)));
  if (preset.drawDistance < 1.f)
    for (rv::Camera* c : everything<rv::Camera>(scene)) {
      if (c->targetTexture) continue;  // the minimap's own camera sees the whole map
      // The far plane stays at least 1 beyond the near plane, however small the factor.
      c->farClipPlane = std::max(c->nearClipPlane + 1.f, c->farClipPlane * preset.drawDistance);
      for (float& d : c->layerCullDistances) d *= preset.drawDistance;
    }
  if (preset.drawDistance < 1.f)
    for (CameraLayerCullDistance* c : everything<CameraLayerCullDistance>(scene))
      for (float& d : c->layerCullDis) d *= preset.drawDistance;  // for a camera whose start has not run yet
}

void RaceQuality::awake() { RaceListener::add(*this); }

void RaceQuality::onDestroy() {
  RaceListener::remove(*this);
  dynamic.reset();
  rv::RenderScale::current().scale = QualityPreset::currentRenderScale();
}

void RaceQuality::raceBuilt(const GameController&) {
  apply(gameObject().scene(), QualityPreset::of(QualityPreset::currentIndex()));
  const float own = QualityPreset::currentRenderScale();
  rv::RenderScale::current().scale = own;
  if (GameSettings::getInt(GameSettings::DYNAMIC_SCALE) != 0) {
    // The floor is capped at the player's own scale, so a player already below the default floor
    // gets a range of a single value.
    dynamic.emplace(own, std::min(own, DynamicRenderScale::defaultFloor));
  } else {
    dynamic.reset();
  }
}

void RaceQuality::update() {
  if (!dynamic) return;
  rv::RenderScale& s = rv::RenderScale::current();
  s.scale = dynamic->frame(s.frameSeconds);
}

}  // namespace rivora
