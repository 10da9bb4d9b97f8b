#pragma once
#include <vector>

#include "platform/core/Scene.h"

namespace rv {

class AudioSource;
class AudioSystem;
class EngineSynth;

/// The enabled audio sources and engine synthesisers of one scene, for the audio system to visit each frame.
/// Sources join when enabled and leave when disabled; a leaving one hands its voice back at once.
class AudioWorld : public SceneSystem {
 public:
  AudioWorld();
  ~AudioWorld() override;

  void add(AudioSource& source);
  void remove(AudioSource& source);
  void add(EngineSynth& synth);
  void remove(EngineSynth& synth);

  const std::vector<AudioSource*>& sources() const { return sources_; }
  const std::vector<EngineSynth*>& synths() const { return synths_; }

  /// Set by the audio system that visits this world (null when none does).
  AudioSystem* system = nullptr;

 private:
  std::vector<AudioSource*> sources_;
  std::vector<EngineSynth*> synths_;
};

}  // namespace rv
