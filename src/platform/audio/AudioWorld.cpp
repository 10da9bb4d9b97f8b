/*
 * Keeps two lists of plain, unowned pointers that the audio system walks. Adding ignores an object
 * already listed, so none is visited twice. Removing erases the entry first and then has the
 * attached system release its voice.
 */
#include "platform/audio/AudioWorld.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EngineSynth.h"
#include "platform/core/GameObject.h"

namespace rv {

AudioWorld::AudioWorld() {
  // A race has some sixty sources; room for them up front keeps joins from allocating mid-race.
  sources_.reserve(128);
  synths_.reserve(8);
}

AudioWorld::~AudioWorld() = default;

void AudioWorld::add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioWorld::remove(AudioSource& source) {
  auto it = std::find(sources_.begin(), sources_.end(), &source);
  if (it != sources_.end()) sources_.erase(it);
  // Runs even when the source was not listed; `system` is null while no audio system visits this
  // world.
  if (system) system->release(source);
}

void AudioWorld::add(EngineSynth& synth) {
  if (std::find(synths_.begin(), synths_.end(), &synth) == synths_.end()) synths_.push_back(&synth);
}

void AudioWorld::remove(EngineSynth& synth) {
  auto it = std::find(synths_.begin(), synths_.end(), &synth);
  if (it != synths_.end()) synths_.erase(it);
  if (system) system->release(synth);
}

}  // namespace rv
