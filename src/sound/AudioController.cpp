/*
 * Plays the scene's sounds by index and ties them to race events. On awake it registers as a race
 * listener and resolves the scene's paths into audio sources; the race callbacks then start and
 * stop entries, and an index without a source is ignored. Bike engines are not in that list: they
 * are switched through isAudioOn on the bikes of the current GameController.
 */
#include "sound/AudioController.h"

#include "bike/BikeControl.h"
#include "bike/SoundBikeControl.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "race/GameController.h"

namespace rivora {

AudioController* AudioController::instance = nullptr;

// Positions follow AudioType: the true values are 0, Menu, and 9, BackGroundMusicInPlay.
// Renumbering the enum means reordering this list.
const std::array<bool, AudioController::AudioCount> AudioController::isMusicList = {
    true, false, false, false, false, false, false, false, false, true};

void AudioController::awake() {
  instance = this;
  RaceListener::add(*this);
  if (!audioSourcePaths.empty()) {
    // One slot for each path, filled or null, because a sound's position is its AudioType value;
    // dropping blanks would shift the later sounds.
    audioSources.assign(audioSourcePaths.size(), nullptr);
    for (std::size_t i = 0; i < audioSourcePaths.size(); ++i) {
      const std::string& path = audioSourcePaths[i];
      if (path.empty() || path == "null") continue;
      rv::Transform* t = transform().find(path);
      if (t) audioSources[i] = t->gameObject().getComponent<rv::AudioSource>();
      // The music's entries are mixed with the player's music level, the rest with the effects level.
      if (audioSources[i] && i < isMusicList.size()) audioSources[i]->music = isMusicList[i];
      if (!audioSources[i]) rv::Log::warning("AudioController: no audio source at \"", path, "\"; entry ", i, " stays silent");
    }
  }
}

void AudioController::onDestroy() {
  RaceListener::remove(*this);
  // Another controller may have taken over the instance since, and must then keep it.
  if (instance == this) instance = nullptr;
}

void AudioController::racePlaying() {
  // The music may already run: the rider introduction starts it as the race comes up.
  if (GlobalData::isGoodDevice && !isPlaying(AudioType::BackGroundMusicInPlay)) play(AudioType::BackGroundMusicInPlay);
  onAllAudio();
}

void AudioController::bikeCrashed(const BikeControl& bike, rv::Transform& /*root*/) {
  if (!bike.isAI) play(AudioType::Shuaidao);  // the player's fall
  // Runs for a rival's crash too, unlike the fall above.
  stop(AudioType::Shatu);
}

void AudioController::play(AudioType type) {
  const int i = static_cast<int>(type);
  // Turns away Null_Start (-1), and also Null_End (10) when the list has ten entries.
  if (i < 0 || i >= static_cast<int>(audioSources.size()) || !audioSources[static_cast<std::size_t>(i)]) return;
  const bool music = i < AudioCount && isMusicList[static_cast<std::size_t>(i)];
  // The setting is checked just when a sound starts; this class does not stop a playing source
  // when the setting changes.
  if (music ? GameData::isMusicOn : GameData::isSoundOn) audioSources[static_cast<std::size_t>(i)]->play();
}

void AudioController::stop(AudioType type) {
  const int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(audioSources.size())) return;
  if (rv::AudioSource* s = audioSources[static_cast<std::size_t>(i)]) s->stop();
}

bool AudioController::isPlaying(AudioType type) const {
  const int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(audioSources.size())) return false;
  const rv::AudioSource* s = audioSources[static_cast<std::size_t>(i)];
  return s && s->isPlaying();
}

void AudioController::stopAll() {
  isPlayingHuanhu = false;
  isPlayingShatu = false;
  for (rv::AudioSource* s : audioSources)
    if (s) s->stop();
  if (GameController* gc = GameController::instance)
    for (BikeControl* bike : gc->motoCtrl)
      if (bike && bike->bikeSoundControl) bike->bikeSoundControl->isAudioOn = false;
}

// Unmuting needs sound to be on, while stopAll mutes regardless, so engines stay silent after a
// pause if sound was turned off meanwhile.
void AudioController::onAllAudio() {
  if (GameController* gc = GameController::instance)
    for (BikeControl* bike : gc->motoCtrl)
      if (bike && bike->bikeSoundControl && GameData::isSoundOn) bike->bikeSoundControl->isAudioOn = true;
}

}  // namespace rivora
