#include "camera/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameSettings.h"
#include "core/GlobalData.h"
#include "core/MarkerPalette.h"
#include "core/TrackData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"

namespace rivora {

namespace {

// Each renderer below `root` draws with its own copy of its materials in `colour` (the copies leave the shared
// materials, which the bikes' frames use too, as they are).
void recolour(rv::GameObject& root, const rv::Color& colour) {
  std::vector<rv::MeshRenderer*> renderers;
  root.getComponentsInChildren(renderers, true);
  for (rv::MeshRenderer* r : renderers)
    for (std::shared_ptr<rv::Material>& m : r->materials) {
      if (!m) continue;
      m = std::make_shared<rv::Material>(*m);
      m->setColor(colour);
    }
}

float groundDistance(const rv::Transform& a, const rv::Transform& c) {
  const rv::Vector3 d = a.position() - c.position();
  return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace

void MiniMap::awake() {
  instance = this;
  RaceListener::add(*this);
}

void MiniMap::onDestroy() {
  RaceListener::remove(*this);
  if (instance == this) instance = nullptr;
}

void MiniMap::raceBuilt(const GameController& race) {
  // Free ride has no field to mark, and the track-length test builds none.
  if (!GameController::isFreePlay && !race.testTrackLength) init();
}

void MiniMap::init() {
  const int id = GlobalData::currentTrackID;
  if (id < 0 || id >= TrackData::trackCount) {
    rv::Log::error("MiniMap: no track ", id, "; the minimap stays empty");
    return;
  }
  const TrackInfo& track = TrackData::allTrack[static_cast<std::size_t>(id)];
  findReferencePoints(track);
  init(track.isAI);
}

void MiniMap::findReferencePoints(const TrackInfo& track) {
  mapPoint1 = mapPoint2 = miniMapPoint1 = miniMapPoint2 = nullptr;
  if (rv::GameObject* model = SceneLoader::currentTrack) {
    mapPoint1 = model->transform().find("mapPoint1");
    mapPoint2 = model->transform().find("mapPoint2");
  }
  missingModel_.clear();
  if (track.miniMapName == "null") return;
  if (rv::GameObject* map = engine().find("/" + track.miniMapName)) {
    miniMapPoint1 = map->transform().find("miniMapPoint1");
    miniMapPoint2 = map->transform().find("miniMapPoint2");
  } else {
    // The scene assembly loads it when it is there: without it, there is nothing to look for points in.
    const std::string path = "miniMap_indo/" + track.miniMapName;
    missingModel_ = engine().resources().exists(typeid(rv::Prefab), path)
                        ? "the minimap prefab \"" + path + "\" did not load"
                        : "the minimap prefab \"" + path + "\" is missing";
  }
}

void MiniMap::init(const std::array<bool, motoNum>& isAI) {
  const GameController* gc = GameController::instance;
  miniPoint = gc ? gc->miniPoint : std::vector<rv::Transform*>{};
  const auto player = static_cast<std::size_t>(std::find(isAI.begin(), isAI.end(), false) - isAI.begin());
  if (player < miniPoint.size()) std::swap(miniPoint[player], miniPoint[0]);
  for (std::size_t i = 0; i < moto.size(); ++i)
    moto[i] = SceneLoader::aiMoto[i] ? &SceneLoader::aiMoto[i]->transform() : nullptr;

  mapped_ = false;
  std::string problem;
  if (!mapPoint1 || !mapPoint2)
    problem = "the track model has no \"mapPoint1\" and \"mapPoint2\"";
  else if (!missingModel_.empty())
    problem = missingModel_;
  else if (!miniMapPoint1 || !miniMapPoint2)
    problem = "the minimap model has no \"miniMapPoint1\" and \"miniMapPoint2\"";
  else if (groundDistance(*mapPoint1, *mapPoint2) < 1e-3f)
    problem = "\"mapPoint1\" and \"mapPoint2\" stand on the same spot";
  if (!problem.empty()) {
    rv::Log::error("MiniMap: ", problem, "; the markers stay hidden");
    for (rv::Transform* m : miniPoint)
      if (m) m->gameObject().setActive(false);
    return;
  }
  // Ground-plane distances: the map is flat, and the markers keep their own height anyway.
  k = groundDistance(*miniMapPoint1, *miniMapPoint2) / groundDistance(*mapPoint1, *mapPoint2);
  b = miniMapPoint1->position() - mapPoint1->position() * k;
  b.y = 0.f;
  mapped_ = true;
  // The standard palette is what the materials draw; another one recolours the markers and the map's line.
  if (const int palette = GameSettings::getInt(GameSettings::PALETTE); palette != 0) {
    const MarkerPalette::Colours& colours = MarkerPalette::colours(palette);
    for (std::size_t i = 0; i < miniPoint.size(); ++i)
      if (miniPoint[i]) recolour(miniPoint[i]->gameObject(), i == 0 ? colours.player : colours.rival);
    if (rv::Transform* model = miniMapPoint1->parent()) recolour(model->gameObject(), colours.line);
  }
  showMarkers();
  setPointPos();
}

// A marker without a bike (an AI slot left empty) would stand still on the map, so it stays hidden.
void MiniMap::showMarkers() {
  const std::size_t n = std::min(miniPoint.size(), moto.size());
  for (std::size_t i = 0; i < n; ++i)
    if (miniPoint[i]) miniPoint[i]->gameObject().setActive(mapped_ && moto[i]);
}

void MiniMap::setPointPos() {
  if (!mapped_) return;
  const GameController* gc = GameController::instance;
  const std::size_t n = std::min(miniPoint.size(), moto.size());
  for (std::size_t i = 0; i < n; ++i) {
    rv::Transform* marker = miniPoint[i];
    if (!marker) continue;
    if (gc && gc->hasKnockOut[i]) {
      if (marker->gameObject().activeSelf()) marker->gameObject().setActive(false);
      continue;
    }
    if (!moto[i]) continue;
    tempy = marker->position().y;
    rv::Vector3 p = moto[i]->position() * k + b;
    p.y = tempy;
    marker->setPosition(p);
  }
}

void MiniMap::reset() {
  setPointPos();
  showMarkers();
}

void MiniMap::lateUpdate() {
  const GameController* gc = GameController::instance;
  if (gc && gc->loadAI) setPointPos();
}

}  // namespace rivora
