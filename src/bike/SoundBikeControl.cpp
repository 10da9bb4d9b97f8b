/*
 * Mixes one bike's sounds on eight audio sources hung under the bike, and can hand the engine part
 * over to a synthesiser. `Init` has to come first: until it sets `isInit` the source pointers are
 * null, so the sound calls return without touching them. Once `SetSoundBikeNormalOff` finds a
 * synthesiser it sets `isUseRES`, which makes `SetSoundControl` return early and lets `update`
 * feed the synthesiser from the bike's state. Tyre sounds and one-shots stay on their own sources
 * either way.
 */
#include "bike/SoundBikeControl.h"

#include "bike/BikeControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"

namespace rivora {

using rv::MathUtil;

namespace {

constexpr float SYNTH_RPM_LIMIT = 5400.f;
constexpr float AI_MASTER_VOLUME = 0.5f;
constexpr float PLAYER_MASTER_VOLUME = 1.f;

// A source's volume is 0..1, so a target below 0 (the idle loop at pitch 1.8 and above) fades it to silence.
void glide(rv::AudioSource* s, float target, float rate) {
  // Each call covers the fraction `rate` of what is left: from 0 towards 1 at 0.1 the volume goes
  // 0.1, 0.19, 0.271. The fade's speed therefore depends on how often it is called.
  if (s) s->volume = MathUtil::clamp01(MathUtil::lerp(s->volume, target, rate));
}

}  // namespace

void SoundBikeControl::loadClips() {
  // At Init, not when the template is made: a template that never rides loads nothing.
  if (!engine().hasResources()) return;
  rv::Resources& store = engine().resources();
  auto load = [&store](std::shared_ptr<rv::AudioClip>& clip, const std::string& path) {
    // A clip that is already set wins over its path.
    if (!clip && !path.empty()) clip = rv::AudioClip::load(store, path);
  };
  load(SwitchGearSound, SwitchGearSoundPath);
  load(LowCrashSound, LowCrashSoundPath);
  load(CrashSound, CrashSoundPath);
  load(IdleSound, IdleSoundPath);
  load(LowSound, LowSoundPath);
  load(HighSound, HighSoundPath);
}

rv::AudioSource* SoundBikeControl::makeSource(const char* name, const std::shared_ptr<rv::AudioClip>& clip, bool loop,
                                              float volume) {
  rv::GameObject* o = nullptr;
  if (objSoundTemp) {
    o = engine().instantiate(*objSoundTemp, &transform());
    o->transform().setLocalPosition(objSoundTemp->transform().localPosition());
  } else {
    o = &engine().createObject(name, &transform());  // a bike without a template source still sounds, from its root
  }
  o->setName(name);
  o->setActive(true);
  rv::AudioSource* s = o->getComponent<rv::AudioSource>();
  if (!s) {
    s = o->addComponent<rv::AudioSource>();
    s->spatial = true;
  }
  s->clip = clip;
  s->loop = loop;
  s->volume = volume;
  s->pitch = 1.f;
  return s;
}

// The loops start at volume 0 and stay inaudible until `SetSoundControl` raises them. `isInit` is
// set last, once every source exists.
void SoundBikeControl::Init(bool ai) {
  if (isInit) return;
  isAi = ai;
  loadClips();
  audioIdle = makeSource("audioIdle", IdleSound, true, 0.f);
  audioLow = makeSource("audioLow", LowSound, true, 0.f);
  audioHigh = makeSource("audioHigh", HighSound, true, 0.f);
  audioWheelEffect1 = makeSource("audioWheelEffect1", nullptr, false, 0.7f);
  audioWheelEffect2 = makeSource("audioWheelEffect2", nullptr, false, 0.7f);
  audioLowCrash = makeSource("audioLowCrash", LowCrashSound, false, 1.f);
  audioCrash = makeSource("audioCrash", CrashSound, false, 1.f);
  audioSwitchGear = makeSource("audioSwitchGear", SwitchGearSound, false, 0.1f);
  audioIdle->play();
  audioLow->play();
  audioHigh->play();
  isInit = true;
  isUseRES = false;
}

void SoundBikeControl::SetSoundBikeNormalOff(BikeControl& bike, int n) {
  if (!isInit || n == 0 || isAi || isUseRES) return;
  builtWait_ = waitAtShifting;
  bikeControl = &bike;
  // Set `n` is child `n - 1`, so 1 takes the first child. A number outside the children leaves the
  // loops in charge.
  if (!objRESRoot || n < 0 || n > objRESRoot->childCount()) return;
  rv::GameObject& set = objRESRoot->child(n - 1)->gameObject();
  set.setActive(true);
  res = set.getComponent<rv::EngineSynth>();
  if (!res) return;
  res->rpmLimit = SYNTH_RPM_LIMIT;
  res->topSpeed = bike.bikeSetting.LimitForwardSpeed;
  // Starting from the gear the bike is in now keeps the first `driveSynth` from taking it for a
  // gear change.
  currentSavedGear = bike.currentGear;
  for (rv::AudioSource* s : {audioIdle, audioLow, audioHigh}) s->gameObject().setActive(false);
  isUseRES = true;
}

void SoundBikeControl::SetSoundControl(int mode, float pitch) {
  if (!isInit || isUseRES) return;
  if (mode == 1) {
    glide(audioIdle, isAi ? 0.5f : 1.f, 0.1f);
    glide(audioLow, 0.5f, 0.1f);
    glide(audioHigh, 0.f, 0.1f);
  } else if (mode == 2 || mode == 3) {
    // Idle fades out as the pitch rises: pitch 1.2 aims at 0.6. Meanwhile the low and high loops
    // cross-fade at twice that rate, high for mode 2 and low for mode 3.
    glide(audioIdle, 1.8f - pitch, 0.1f);
    glide(audioLow, mode == 2 ? 0.f : 1.f, 0.2f);
    glide(audioHigh, mode == 2 ? 1.f : 0.f, 0.2f);
    audioLow->pitch = pitch;
    audioHigh->pitch = pitch;
  }
  // The loops keep playing at volume 0, so when sound is switched on again they fade in from
  // silence.
  if (!isAudioOn) audioIdle->volume = audioLow->volume = audioHigh->volume = 0.f;
}

void SoundBikeControl::PlaySwitchGear() {
  if (isInit && isAudioOn) audioSwitchGear->play();
}
void SoundBikeControl::PlayCrashLow() {
  if (isInit && isAudioOn) audioLowCrash->play();
}
void SoundBikeControl::PlayHardCrash() {
  if (isInit && isAudioOn) audioCrash->play();
}

bool SoundBikeControl::GetWheelSoundPlaying(int wheel) const { return isInit && wheelSource(wheel)->isPlaying(); }

float SoundBikeControl::GetWheelVolSound(int wheel) const { return isInit ? wheelSource(wheel)->volume : 0.f; }

void SoundBikeControl::SetWheelClip(int wheel, const std::shared_ptr<rv::AudioClip>& clip) {
  if (!isInit || !clip) return;
  rv::AudioSource* s = wheelSource(wheel);
  if (s->clip != clip) s->clip = clip;
}

void SoundBikeControl::SetWheelClip(int wheel, const std::string& clipPath) {
  if (!isInit || clipPath.empty()) return;
  SetWheelClip(wheel, wheelClip(clipPath));
}

void SoundBikeControl::preloadWheelClip(const std::string& clipPath) {
  if (!clipPath.empty()) wheelClip(clipPath);
}

// The reference points into `wheelClips_`, so it holds only until a new path is added. A null
// result is stored too: that path is not tried again, and `SetWheelClip` then leaves the wheel's
// clip as it was.
const std::shared_ptr<rv::AudioClip>& SoundBikeControl::wheelClip(const std::string& clipPath) {
  // Called every fixed step per wheel: the clips by path are looked up here, not in the store.
  for (const auto& [path, clip] : wheelClips_)
    if (path == clipPath) return clip;
  std::shared_ptr<rv::AudioClip> clip =
      engine().hasResources() ? rv::AudioClip::load(engine().resources(), clipPath) : nullptr;
  return wheelClips_.emplace_back(clipPath, std::move(clip)).second;
}

void SoundBikeControl::SetWheelVolSound(int wheel, float volume) {
  if (!isInit) return;
  rv::AudioSource* s = wheelSource(wheel);
  s->volume = isAudioOn ? volume : 0.f;
  // Tyre sources do not loop; repeated calls restart a clip that has ended, even at volume 0.
  if (!s->isPlaying()) s->play();
}

// `gear` is the one seen when the wait began. If the bike shifts from 2 to 3 and on to 4 during
// the wait, 3 is saved, still differs from 4, and `driveSynth` starts a second wait.
rv::Routine SoundBikeControl::shiftWait(int gear) {
  shiftWaiting_ = true;
  gearShifting_ = true;
  co_await rv::waitSeconds(builtWait_);
  currentSavedGear = gear;
  gearShifting_ = false;
  shiftWaiting_ = false;
}

void SoundBikeControl::update() {
  if (isUseRES) driveSynth();
}

void SoundBikeControl::driveSynth() {
  if (!res || !bikeControl) return;
  const BikeControl& bike = *bikeControl;
  res->currentRpm = bike.motorRPM + bike.bikeSetting.idleRPM;
  res->currentSpeed = bike.speed;
  bool shifting = bike.shifting;
  if (releaseGasAtShifting) {
    // Only full gas opens the throttle: an `accelFwd` of 0.9 counts as shut.
    res->throttle = bike.accelFwd == 1.f;
    if (builtWait_ != waitAtShifting) builtWait_ = waitAtShifting;  // the shift wait follows a changed setting
  } else if (bike.accelFwd != 1.f) {
    res->throttle = false;
  } else if (bike.currentGear == currentSavedGear) {
    res->throttle = true;
  } else {
    res->throttle = false;
    // `shiftWaiting_` keeps later frames from starting a second wait while one runs.
    if (!shiftWaiting_) startRoutine(shiftWait(bike.currentGear));
  }
  res->shifting = shifting || gearShifting_;
  res->masterVolume = !isAudioOn ? 0.f : isAi ? AI_MASTER_VOLUME : PLAYER_MASTER_VOLUME;
}

}  // namespace rivora
