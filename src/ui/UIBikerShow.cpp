#include "ui/UIBikerShow.h"

#include "core/BikerData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/TrackData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "sound/AudioController.h"
#include "ui/SkipWhenSeen.h"
#include "ui/UIPlay.h"

namespace rivora {

UIBikerShow* UIBikerShow::instance = nullptr;

namespace {

template <class T, std::size_t N>
void resolve(rv::Transform& root, const std::vector<std::string>& paths, std::array<T*, N>& out, const char* field) {
  for (std::size_t i = 0; i < N && i < paths.size(); ++i) {
    rv::Transform* t = root.find(paths[i]);
    out[i] = t ? t->gameObject().getComponent<T>() : nullptr;
    if (!out[i]) rv::Log::error("UIBikerShow: ", field, " ", i, ": no widget at \"", paths[i], "\"");
  }
}

}  // namespace

void UIBikerShow::awake() {
  instance = this;
  SceneEntry::current = this;
  resolve(transform(), flagPaths, flag, "flag");
  resolve(transform(), bikerNamePaths, bikerName, "bikerName");
}

void UIBikerShow::onDestroy() {
  if (instance == this) instance = nullptr;
  if (SceneEntry::current == this) SceneEntry::current = nullptr;
}

void UIBikerShow::init() {
  if (UIPlay::instance) UIPlay::instance->hide();
  gameObject().setActive(true);
  const int track = GlobalData::currentTrackID;
  const bool knownTrack = track >= 0 && track < TrackData::trackCount;
  if (countryName && knownTrack) countryName->text = TrackData::trackName[static_cast<std::size_t>(track)];
  for (auto& t : flagTexture)
    t = engine().hasResources() ? engine().resources().load<rv::Texture>(flagTextureName) : nullptr;
  for (std::size_t j = 0; j < static_cast<std::size_t>(riderCount); ++j) {
    const AiInfo& rider = SceneLoader::aiInfo[j];
    const bool player = knownTrack && !TrackData::allTrack[static_cast<std::size_t>(track)].isAI[j];
    if (rv::UITexture* f = flag[j]) {
      const auto id = static_cast<std::size_t>(rider.countryID);
      f->mainTexture = id < flagTexture.size() ? flagTexture[id] : nullptr;
      f->gameObject().setActive(!player);
    }
    if (bikerName[j]) bikerName[j]->text = rider.name;
  }
}

void UIBikerShow::autoContinue() {
  if (GlobalData::isGoodDevice && AudioController::instance)
    AudioController::instance->play(AudioType::BackGroundMusicInPlay);
  continuing_ = true;
  invoke("continueGame", continueDelay, [this] { continueGame(); });
}

void UIBikerShow::update() {
  if (!continuing_ || !SkipWhenSeen::skip(engine(), SkipWhenSeen::riderIntro)) return;
  cancelInvoke("continueGame");
  continueGame();
}

void UIBikerShow::continueGame() {
  continuing_ = false;
  SkipWhenSeen::markSeen(SkipWhenSeen::riderIntro);
  GameController* gc = GameController::instance;
  if (gc) gc->setState(GameState::Play);
  // The player may hold the throttle through the countdown; it opens at the green light.
  if (UIPlay* hud = UIPlay::instance) {
    hud->disableControl();
    if (hud->btAddSpeed) hud->btAddSpeed->setIsEnabled(true);
  }
  if (gc) gc->startCountTime();
  hide();
}

void UIBikerShow::hide() {
  gameObject().setActive(false);
  for (rv::UITexture* f : flag)
    if (f) f->mainTexture = nullptr;
  for (auto& t : flagTexture) t.reset();
  if (engine().hasResources()) engine().resources().unloadUnusedAssets();
}

}  // namespace rivora
