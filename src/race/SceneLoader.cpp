#include "race/SceneLoader.h"

#include <algorithm>

#include "ai/AIControl.h"
#include "bike/BikeControl.h"
#include "bike/PlayerSkinSetter.h"
#include "core/BikerData.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/MotoData.h"
#include "core/TrackData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/RenderSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "race/GameController.h"

namespace rivora {

rv::GameObject* SceneLoader::playerMoto = nullptr;
std::array<rv::GameObject*, 6> SceneLoader::aiMoto{};
rv::GameObject* SceneLoader::currentTrack = nullptr;
std::array<AiInfo, 6> SceneLoader::aiInfo{};
std::array<std::string, 6> SceneLoader::nameList{};

namespace {

// Instantiates the prefab at `path`; an absent resource gives null, reported only when `required`.
rv::GameObject* instantiate(rv::Engine& engine, const std::string& path, bool required) {
  rv::Resources& store = engine.resources();
  if (!store.exists(typeid(rv::Prefab), path)) {
    if (required) rv::Log::error("race scene: no resource \"", path, "\"");
    return nullptr;
  }
  std::shared_ptr<rv::Prefab> prefab = store.load<rv::Prefab>(path);
  return prefab ? prefab->instantiate(engine, engine.registry()) : nullptr;
}

void place(rv::GameObject& object, const rv::Vector3& pos, const rv::Vector3& angle) {
  object.transform().setPositionAndRotation(pos, rv::Quaternion::euler(angle));
}

// The player's skin (0) or an AI skin (1).
void applySkin(rv::GameObject& moto, int isAi) {
  if (PlayerSkinSetter* skins = moto.getComponent<PlayerSkinSetter>()) skins->SetSkin(isAi);
}

// The player's bike as every scene sets it up: named, on the player's layer, driven by the player (its AI driver
// waits for the finish) in the player's skin.
BikeControl* preparePlayerBike(rv::GameObject& moto) {
  moto.setName("playerMoto");
  moto.setLayerRecursively(rv::Layers::PlayerMoto);
  BikeControl* c = moto.getComponent<BikeControl>();
  if (c) c->isAI = false;
  if (AIControl* ai = moto.getComponent<AIControl>()) ai->setEnabled(false);
  applySkin(moto, 0);
  return c;
}

}  // namespace

void SceneLoader::reset() {
  playerMoto = nullptr;
  aiMoto.fill(nullptr);
  currentTrack = nullptr;
  aiInfo.fill(AiInfo{});
  nameList.fill(std::string());
}

int SceneLoader::aiModelBase(int dificulty) { return dificulty == 3 ? 5 : dificulty == 2 ? 3 : 0; }

void SceneLoader::loadScene(rv::Engine& engine, int trackID, int playerMotoID, const std::array<int, 6>& aiMotoID,
                            bool isGoodDevice, int dificulty) {
  (void)aiMotoID;
  rv::Log::debug("Load Track Data ", trackID, " Player MotoID ", playerMotoID);
  if (trackID < 0 || trackID >= TrackData::trackCount) {
    rv::Log::error("race scene: no track ", trackID);
    return;
  }
  const TrackInfo& track = TrackData::allTrack[static_cast<std::size_t>(trackID)];
  loadTrack(engine, trackID);
  loadExtraCollider(engine, track.extraCollider);
  if (isGoodDevice) loadExtraCollider(engine, track.highLoad);
  loadMoto(engine, playerMotoID, trackID, dificulty);
  loadSkyBox(engine, trackID);
  setSceneRenderColor(engine, trackID);
  loadMiniMap(engine, trackID);
}

void SceneLoader::loadTrack(rv::Engine& engine, int trackID) {
  const TrackInfo& track = TrackData::allTrack[static_cast<std::size_t>(trackID)];
  currentTrack = instantiate(engine, "track_indo/" + track.name, true);
  if (currentTrack) place(*currentTrack, track.pos, track.angle);
}

void SceneLoader::loadExtraCollider(rv::Engine& engine, const std::string& name) {
  if (name == "null" || name.empty()) return;
  if (rv::GameObject* o = instantiate(engine, "track_indo/" + name, false)) place(*o, {}, {});
}

void SceneLoader::generateAiInfo(rv::Engine& engine) {
  const int names = static_cast<int>(BikerData::aiNameList.size());
  std::array<int, 6> drawn{};
  int count = 0;
  // Distinct indices while the list has enough names; a shorter list repeats names rather than looping forever.
  while (count < 6) {
    const int index = engine.random().range(0, names);
    const bool seen = std::find(drawn.begin(), drawn.begin() + count, index) != drawn.begin() + count;
    if (seen && count < names) continue;
    drawn[static_cast<std::size_t>(count++)] = index;
  }
  for (std::size_t j = 0; j < 6; ++j) nameList[j] = BikerData::aiNameList[static_cast<std::size_t>(drawn[j])];
}

void SceneLoader::loadMoto(rv::Engine& engine, int playerMotoID, int trackID, int dificulty) {
  generateAiInfo(engine);
  aiInfo.fill(AiInfo{});
  aiMoto.fill(nullptr);
  playerMoto = nullptr;
  const TrackInfo& track = TrackData::allTrack[static_cast<std::size_t>(trackID)];
  if (track.motoNum < 1) return;
  const int base = aiModelBase(dificulty);
  const int slots = std::min(track.motoNum, 6);
  for (int i = 0; i < slots; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    if (!track.isAI[slot]) {
      if (playerMotoID < 0 || playerMotoID >= MotoData::motoCount) {
        rv::Log::error("race scene: no bike ", playerMotoID);
        continue;
      }
      rv::GameObject* moto =
          instantiate(engine, "moto/" + MotoData::allMoto[static_cast<std::size_t>(playerMotoID)].name, true);
      if (!moto) continue;
      playerMoto = moto;
      if (BikeControl* c = preparePlayerBike(*moto)) c->currentMotoID = i;
      place(*moto, track.motoPos[slot], track.motoAngle[slot]);
      aiMoto[slot] = moto;
      aiInfo[slot].name = GameData::playerName;
      aiInfo[slot].country = "INA";
      rv::Log::debug("BikerData.playerBiker[GlobalData.currentColorIndex=", GlobalData::currentColorIndex);
    } else if (GameController::instance && GameController::instance->loadAI) {
      const int model = base + i < MotoData::motoCount ? base : 4;
      rv::GameObject* moto =
          instantiate(engine, "moto_ai/" + MotoData::allMoto[static_cast<std::size_t>(model)].name, true);
      if (!moto) continue;
      aiMoto[slot] = moto;
      moto->setName("AIMoto");
      place(*moto, track.motoPos[slot], track.motoAngle[slot]);
      if (BikeControl* c = moto->getComponent<BikeControl>()) {
        c->isAI = true;
        c->currentMotoID = i;
      }
      if (AIControl* ai = moto->getComponent<AIControl>()) {
        ai->setEnabled(true);
        ai->currentRoad = track.curRoad[slot];
      }
      applySkin(*moto, 1);
      aiInfo[slot].name = nameList[slot];
      const int b = engine.random().range(0, static_cast<int>(BikerData::countryName.size()));
      aiInfo[slot].country = BikerData::countryName[static_cast<std::size_t>(b)];
      aiInfo[slot].countryID = b;
    }
  }
}

void SceneLoader::LoadMotoFreePlay(rv::Engine& engine) {
  const int id = GlobalData::currentPlayerMotoID;
  playerMoto = nullptr;
  if (id < 0 || id >= MotoData::motoCount) {
    rv::Log::error("free ride: no bike ", id);
    return;
  }
  rv::GameObject* moto = instantiate(engine, "moto/" + MotoData::allMoto[static_cast<std::size_t>(id)].name, true);
  if (!moto) return;
  playerMoto = moto;
  preparePlayerBike(*moto);
}

void SceneLoader::loadSkyBox(rv::Engine& engine, int trackID) {
  const TrackInfo& track = TrackData::allTrack[static_cast<std::size_t>(trackID)];
  rv::GameObject* sky = GameController::instance ? GameController::instance->Sky : nullptr;
  if (!sky) return;
  if (trackID == 10) {  // the long track rides under its own scenery
    sky->setActive(false);
    return;
  }
  sky->setActive(true);
  std::shared_ptr<rv::Texture> texture;
  if (engine.resources().exists(typeid(rv::Texture), "skyBox/" + track.skyBoxName))
    texture = engine.resources().load<rv::Texture>("skyBox/" + track.skyBoxName);
  else
    rv::Log::error("race scene: no sky texture \"skyBox/", track.skyBoxName, "\"");
  if (auto* renderer = sky->getComponent<rv::MeshRenderer>(); renderer && renderer->material())
    renderer->material()->setMainTexture(texture);
}

void SceneLoader::setSceneRenderColor(rv::Engine& engine, int trackID) {
  engine.activeScene().system<rv::RenderSettings>().ambientColor =
      TrackData::allTrack[static_cast<std::size_t>(trackID)].renderColor;
}

void SceneLoader::loadMiniMap(rv::Engine& engine, int trackID) {
  const TrackInfo& track = TrackData::allTrack[static_cast<std::size_t>(trackID)];
  if (track.miniMapName == "null") return;
  rv::Log::debug("Load Track ", track.miniMapName);
  if (rv::GameObject* map = instantiate(engine, "miniMap_indo/" + track.miniMapName, false))
    place(*map, track.mapPos, track.mapAngle);
}

}  // namespace rivora
