#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/EngineSynth.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace rv {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  assert(backend_);
  const int n = backend_->voiceCount();
  slots_.resize(static_cast<std::size_t>(n));
  freeVoices_.reserve(static_cast<std::size_t>(n));
  for (int v = n - 1; v >= 0; --v) freeVoices_.push_back(v);
  synthScratch_.resize(SYNTH_PIECE_FRAMES);
  pcmScratch_.resize(static_cast<std::size_t>(std::max(SYNTH_PIECE_FRAMES, CLIP_PIECE_FRAMES * 2)));
}

AudioSystem::~AudioSystem() { detach(); }

std::unique_ptr<AudioSystem> AudioSystem::openDefault() {
  if (std::unique_ptr<OpenAlBackend> al = OpenAlBackend::openDevice())
    return std::make_unique<AudioSystem>(std::move(al));
  Log::info("audio: no sound device; the game runs silent");
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

void AudioSystem::detach() {
  for (std::size_t v = 0; v < slots_.size(); ++v) {
    Slot& s = slots_[v];
    if (s.source) s.source->voice = -1;
    if (s.synth) s.synth->voice = -1;
    if (s.source || s.synth) freeVoice(static_cast<int>(v));
  }
  if (engine_) {
    for (Scene* scene : {&engine_->activeScene(), &engine_->persistentScene()})
      if (AudioWorld* w = scene->findSystem<AudioWorld>(); w && w->system == this) w->system = nullptr;
  }
  engine_ = nullptr;
}

void AudioSystem::update(Engine& engine, float seconds) {
  engine_ = &engine;
  placeListener(engine);
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    if (AudioWorld* w = scene->findSystem<AudioWorld>()) visit(*w, seconds);
  backend_->endFrame(seconds);
}

void AudioSystem::placeListener(Engine& engine) {
  const Camera* camera = Camera::main(engine);
  if (!camera) return;
  const Transform& t = camera->transform();
  backend_->setListener(t.position(), t.forward(), t.rotation() * Vector3{0.f, 1.f, 0.f});
}

void AudioSystem::visit(AudioWorld& world, float) {
  world.system = this;
  for (AudioSource* s : world.sources()) updateSource(*s);
  for (EngineSynth* s : world.synths()) updateSynth(*s);
}

int AudioSystem::takeVoice() {
  if (freeVoices_.empty()) {
    if (!warnedFull_) Log::warning("audio: every voice is busy; sounds beyond ", slots_.size(), " are dropped");
    warnedFull_ = true;
    return -1;
  }
  const int v = freeVoices_.back();
  freeVoices_.pop_back();
  ++inUse_;
  return v;
}

void AudioSystem::freeVoice(int v) {
  backend_->stop(v);
  slots_[static_cast<std::size_t>(v)] = Slot{};
  freeVoices_.push_back(v);
  --inUse_;
}

void AudioSystem::release(AudioSource& source) {
  if (source.voice < 0) return;
  freeVoice(source.voice);
  source.voice = -1;
}

void AudioSystem::release(EngineSynth& synth) {
  if (synth.voice < 0) return;
  freeVoice(synth.voice);
  synth.voice = -1;
}

void AudioSystem::feedClip(int v, Slot& slot, const AudioClip& clip) {
  const std::int64_t total = clip.samples();
  const int ch = clip.channels();
  for (int free = backend_->freePieces(v); free > 0; --free) {
    if (slot.cursor >= total) {
      if (!slot.loop) return;
      slot.cursor = 0;
    }
    const int frames = static_cast<int>(std::min<std::int64_t>(CLIP_PIECE_FRAMES, total - slot.cursor));
    backend_->queue(v, clip.data().data() + slot.cursor * ch, frames, ch, clip.frequency());
    slot.cursor += frames;
  }
}

void AudioSystem::updateSource(AudioSource& src) {
  const bool wants = src.isPlaying() && src.clip && src.isActiveAndEnabled();
  if (!wants) {
    if (src.voice >= 0) release(src);
    return;
  }
  if (src.voice < 0) {
    src.voice = takeVoice();
    if (src.voice < 0) return;
    slots_[static_cast<std::size_t>(src.voice)].source = &src;
  }
  Slot& slot = slots_[static_cast<std::size_t>(src.voice)];
  const AudioClip& clip = *src.clip;
  if (slot.playSerial != src.playSerial() || slot.clip != &clip) {
    // A new start, or the clip changed under a playing source: from the clip's beginning (or where the source's
    // clock says, for a clip swapped while it plays).
    slot.playSerial = src.playSerial();
    slot.clip = &clip;
    slot.loop = src.loop;
    slot.streaming = clip.streamed();
    if (slot.streaming) {
      backend_->startStream(src.voice);
      slot.cursor = static_cast<std::int64_t>(src.time() * static_cast<float>(clip.frequency()));
    } else {
      backend_->playClip(src.voice, src.clip, src.loop);
    }
  }
  slot.loop = src.loop;
  AudioBackend::VoiceParams p;
  p.gain = std::clamp(src.volume, 0.f, 1.f) * AudioMix::current().gainFor(src.music);
  p.pitch = src.pitch;
  p.spatial = src.spatial;
  p.position = src.transform().position();
  p.minDistance = src.minDistance;
  p.maxDistance = src.maxDistance;
  backend_->setParams(src.voice, p);
  if (slot.streaming) feedClip(src.voice, slot, clip);
}

void AudioSystem::updateSynth(EngineSynth& synth) {
  if (!synth.isActiveAndEnabled()) {
    if (synth.voice >= 0) release(synth);
    return;
  }
  if (synth.voice < 0) {
    synth.voice = takeVoice();
    if (synth.voice < 0) return;
    Slot& slot = slots_[static_cast<std::size_t>(synth.voice)];
    slot.synth = &synth;
    slot.streaming = true;
    backend_->startStream(synth.voice);
  }
  AudioBackend::VoiceParams p;
  p.gain = AudioMix::current().gainFor(false);
  p.spatial = synth.spatial;
  p.position = synth.transform().position();
  p.minDistance = synth.minDistance;
  backend_->setParams(synth.voice, p);
  // Keeps the queue full: a piece for every one the device has played since the last frame.
  for (int free = backend_->freePieces(synth.voice); free > 0; --free) {
    synth.render(synthScratch_.data(), SYNTH_PIECE_FRAMES);
    for (int i = 0; i < SYNTH_PIECE_FRAMES; ++i)
      pcmScratch_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
          std::lround(std::clamp(synthScratch_[static_cast<std::size_t>(i)], -1.f, 1.f) * 32767.f));
    backend_->queue(synth.voice, pcmScratch_.data(), SYNTH_PIECE_FRAMES, 1, EngineSynth::SAMPLE_RATE);
  }
}

}  // namespace rv
