#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace rv {

class AudioClip;

/// A sound player on an object: a clip, looping or not, volume and pitch, play and stop.
///
/// The source keeps its own clock (real time × pitch), so `isPlaying` answers the same with a sound card, without one
/// and in tests: a clip that does not loop stops by itself at its end. The audio system, when one runs, mirrors the
/// source onto a device voice every frame. A `spatial` source is heard from its object's position relative to the
/// listener (the main camera) and falls off beyond `minDistance`; others (interface sounds, music) are heard as they
/// are.
class AudioSource : public Behaviour<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;
  /// The clip's resource path as a scene or template names it; loaded when the source wakes (if `clip` is unset).
  std::string clipPath;
  bool loop = false;
  float volume = 1.f;  ///< 0..1
  float pitch = 1.f;   ///< playback rate, > 0
  bool playOnAwake = false;
  bool spatial = false;
  /// Mixed with the music level rather than the effects level (AudioMix).
  bool music = false;
  float minDistance = 5.f;    ///< m
  float maxDistance = 500.f;  ///< m; no further fall-off beyond

  AudioSource() = default;
  AudioSource(const AudioSource& other);

  /// From the start of the clip (again, if it was playing). Nothing without a clip.
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  /// Seconds into the clip.
  float time() const { return time_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  std::string_view typeName() const override { return "AudioSource"; }

  // Bookkeeping of the audio system.
  int voice = -1;
  std::uint32_t playSerial() const { return playSerial_; }

 private:
  bool playing_ = false;
  float time_ = 0.f;
  std::uint32_t playSerial_ = 0;  // counts `play` calls: a new one restarts the voice
};

}  // namespace rv
