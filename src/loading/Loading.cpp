#include "loading/Loading.h"

#include <algorithm>
#include <cstdio>

#include "core/GlobalData.h"
#include "core/TrackData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeapRelease.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "services/ApiAds.h"

namespace rivora {

std::string Loading::nextLevelName;
long Loading::loadRequests = 0;
int Loading::progress = 0;
bool Loading::hasGet100 = false;

void Loading::loadLevel(rv::Engine& engine, const std::string& nextLevel) {
  nextLevelName = nextLevel;
  ++loadRequests;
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

void Loading::showHint(rv::UILabel* description) {
  if (!description) return;
  const bool toMenu = nextLevelName == "MainMenu";
  const std::optional<std::string> text =
      toMenu ? std::nullopt : hintFor(GlobalData::currentRaceType, GlobalData::currentPlayMethod);
  const bool career = !toMenu && GlobalData::currentRaceType == RaceType::Normal;
  description->gameObject().setActive(career);
  if (text) description->text = *text;
}

void Loading::showProgress(rv::UILabel* label, rv::UISprite* spinner, int percent, float fill) {
  if (spinner) spinner->fillAmount = std::clamp(fill, 0.f, 1.f);
  if (!label) return;
  char buf[8];
  const int n = std::snprintf(buf, sizeof buf, "%d%%", percent);
  const std::string_view shown(buf, static_cast<std::size_t>(std::max(0, n)));
  if (label->text != shown) label->text.assign(shown);
}

float Loading::spin(rv::UISprite* spinner, float angle, float degrees) {
  angle -= degrees;
  if (angle <= -360.f) angle += 360.f;
  if (spinner) spinner->transform().setLocalEulerAngles({0.f, 0.f, angle});
  return angle;
}

void Loading::reloadActiveScene(rv::Engine& engine) {
  progress = 100;
  hasGet100 = false;
  engine.reloadScene();
}

void Loading::start() {
  hint = nextLevelName == "MainMenu" ? std::nullopt
                                     : hintFor(GlobalData::currentRaceType, GlobalData::currentPlayMethod);
  if (nextLevelName == "MainMenu" && currentTrack) currentTrack->gameObject().setActive(false);
  showHint(description);
  if (currentTrack && nextLevelName != "MainMenu") {
    const int track = GlobalData::currentTrackID;
    if (track >= 0 && track < TrackData::trackCount) currentTrack->text = TrackData::trackName[static_cast<std::size_t>(track)];
  }
  if (progressTXT) progressTXT->text.reserve(8);
  hasGet100 = false;
  progress = 0;
  if (engine().hasResources()) engine().resources().unloadUnusedAssets();
  rv::HeapRelease::returnFreed();  // the old scene and its unused assets are gone: hand their pages back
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
  showProgress(progressTXT, circleSprite, progress, async_ ? async_->progress : 0.f);
  spin_ = spin(circleSprite, spin_, rotateSpeed * time().unscaledDeltaTime);
}

void Loading::onEnable() { ApiAds::HideBanner(); }
void Loading::onDisable() { ApiAds::ShowBanner(); }

}  // namespace rivora
