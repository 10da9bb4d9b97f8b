#include "loading/Loading.h"

#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "services/ApiAds.h"

namespace rivora {

std::string Loading::nextLevelName;
int Loading::progress = 0;
bool Loading::hasGet100 = false;

void Loading::loadLevel(rv::Engine& engine, const std::string& nextLevel) {
  nextLevelName = nextLevel;
  if (nextLevel == "Racing" || nextLevel == "FreePlayScene") ApiAds::ShowInterstitialAds();
  if (!engine.hasScene(LoadingLevelName)) {
    rv::Log::error("Loading: no \"", LoadingLevelName, "\" scene; \"", nextLevel, "\" is loaded directly");
    engine.loadScene(nextLevel);
    return;
  }
  engine.loadScene(LoadingLevelName);
}

std::optional<std::string> Loading::hintFor(RaceType raceType, PlayMethod playMethod) {
  if (raceType != RaceType::Normal) return std::nullopt;
  switch (playMethod) {
    case PlayMethod::Normal: return "Obtain Top 3 to unlock the next level";
    case PlayMethod::KnockOut: return "Make sure you are not the last one at then end of timing";
    case PlayMethod::TimeTrail: return "Arrive the Checkpoint before time up";
    case PlayMethod::Null: break;
  }
  return std::nullopt;
}

void Loading::start() {
  // The description, track name, percentage and spinner widgets come with the interface toolkit.
  hint = nextLevelName == "MainMenu" ? std::nullopt
                                     : hintFor(GlobalData::currentRaceType, GlobalData::currentPlayMethod);
  hasGet100 = false;
  progress = 0;
  if (engine().hasResources()) engine().resources().unloadUnusedAssets();
  const std::string target = destination();
  if (target.empty()) return;
  async_ = engine().loadSceneAsync(target);
  if (!async_->isDone) startRoutine(hideBannerWhileLoading());
}

std::string Loading::destination() const {
  if (nextLevelName != LoadingLevelName && engine().hasScene(nextLevelName)) return nextLevelName;
  const std::string why = nextLevelName == LoadingLevelName ? std::string("the loading screen cannot lead to itself")
                                                            : "no scene named \"" + nextLevelName + "\"";
  const bool menu = engine().hasScene("MainMenu");
  rv::Log::error("Loading: ", why, menu ? "; going to the main menu" : " and no main menu; the loading screen stays");
  return menu ? "MainMenu" : "";
}

rv::Routine Loading::hideBannerWhileLoading() {
  do {
    ApiAds::HideBanner();
    co_await rv::waitRealSeconds(hideBannerInterval);  // a paused race left the time scale at 0
  } while (!async_->isDone);
}

void Loading::update() {
  if (async_) progress = static_cast<int>(async_->progress * 100.f);
}

void Loading::onEnable() { ApiAds::HideBanner(); }
void Loading::onDisable() { ApiAds::ShowBanner(); }

}  // namespace rivora
