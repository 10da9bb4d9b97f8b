#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rv {

// A copy (a template's sound source copied for a bike) plays nothing yet and owns no voice.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip(other.clip),
      clipPath(other.clipPath),
      loop(other.loop),
      volume(other.volume),
      pitch(other.pitch),
      playOnAwake(other.playOnAwake),
      spatial(other.spatial),
      music(other.music),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance) {}

void AudioSource::play() {
  if (!clip || clip->samples() == 0) return;
  playing_ = true;
  time_ = 0.f;
  ++playSerial_;
}

void AudioSource::stop() {
  playing_ = false;
  time_ = 0.f;
}

void AudioSource::awake() {
  if (!clip && !clipPath.empty() && engine().hasResources()) clip = AudioClip::load(engine().resources(), clipPath);
}

void AudioSource::onEnable() {
  gameObject().scene().system<AudioWorld>().add(*this);
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  playing_ = false;
  if (AudioWorld* w = gameObject().scene().findSystem<AudioWorld>()) w->remove(*this);
}

void AudioSource::update() {
  if (!playing_) return;
  if (!clip) {
    playing_ = false;
    return;
  }
  time_ += engine().time().unscaledDeltaTime * (pitch > 0.f ? pitch : 0.f);
  const float length = clip->length();
  if (time_ < length) return;
  if (loop && length > 0.f)
    time_ = std::fmod(time_, length);
  else
    stop();
}

}  // namespace rv
