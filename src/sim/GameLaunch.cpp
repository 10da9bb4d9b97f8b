#include "sim/GameLaunch.h"

#include <vector>

#include "core/AchievementData.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/MotoData.h"
#include "loading/Loading.h"
#include "loading/SceneEntry.h"
#include "menu/MainMenuGameControl.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeapRelease.h"
#include "race/SceneLoader.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "sim/ReplayKeeper.h"

namespace rivora {

bool GameLaunch::begin(rv::Application& app, std::string& error) {
  rv::Engine& engine = app.engine();
  rv::HeapRelease::mapLargeBlocks();  // before the first scene, so every scene's big buffers are laid out alike
  if (!GameData::open(app.saveDir())) {
    error = "the saved progress in " + app.saveDir().string() + " cannot be used (see the log)";
    return false;
  }
  ReplayKeeper::install(app);  // every race started from the menus keeps its replay
  if (engine.hasScene(startScene)) return engine.loadSceneNow(startScene);
  if (engine.hasScene(menuScene)) {
    Loading::loadLevel(engine, menuScene);
    return true;
  }
  error = std::string("the content has neither the start scene \"") + startScene + "\" nor \"" + menuScene + "\"";
  return false;
}

void GameLaunch::end(rv::Application& app) {
  // What a player closing the window gets: the progress flushed, as the play command does on quit.
  if (GameData::store()) GameData::saveAllData();
  rv::Engine& engine = app.engine();
  std::vector<rv::GameObject*> roots;
  engine.activeScene().roots(roots);
  engine.persistentScene().roots(roots);
  for (rv::GameObject* o : roots) engine.destroy(o);
  // The destroy queue empties at the end of a frame: every component's onDestroy runs, and with it the instances go.
  engine.frame(0.f);
  // A new process starts from these.
  GlobalData::reset();
  GameData::reset();
  LevelData::reset();
  MotoData::reset();
  AchievementData::reset();
  SceneLoader::reset();
  MainMenuGameControl::reset();
  Platform::reset();
  ApiAds::reset();
  Loading::nextLevelName.clear();
  Loading::progress = 0;
  Loading::hasGet100 = false;
  SceneEntry::current = nullptr;
}

}  // namespace rivora
