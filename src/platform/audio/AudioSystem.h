#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rv {

class AudioClip;
class AudioSource;
class AudioWorld;
class Engine;
class EngineSynth;

/// Mirrors the scenes' audio sources and engine synthesisers onto a backend once per frame: voices for playing
/// sources (taken when they start, given back when they stop), pieces for streamed clips and synthesisers, the
/// listener at the main camera (the last known place while there is none).
///
/// Everything it needs per frame is allocated up front: a steady race allocates nothing here.
class AudioSystem {
 public:
  /// Frames per streamed piece of a clip and of a synthesiser.
  static constexpr int CLIP_PIECE_FRAMES = 4096;
  static constexpr int SYNTH_PIECE_FRAMES = 512;  ///< 23 ms at the synthesiser's rate: short, so the engine answers

  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The system's output device, or the silent backend when there is none (said once in the log).
  static std::unique_ptr<AudioSystem> openDefault();

  /// One frame of `seconds` of real time over the engine's active and persistent scenes.
  void update(Engine& engine, float seconds);
  /// Hands every voice back and forgets the engine's scenes (before the system or the engine goes).
  void detach();

  AudioBackend& backend() { return *backend_; }
  /// Voices in use (tests, benchmarks).
  int voicesInUse() const { return inUse_; }

  // Used by AudioWorld when a source or synthesiser leaves.
  void release(AudioSource& source);
  void release(EngineSynth& synth);

 private:
  struct Slot {
    AudioSource* source = nullptr;
    EngineSynth* synth = nullptr;
    std::uint32_t playSerial = 0;
    const AudioClip* clip = nullptr;
    bool streaming = false;
    bool loop = false;
    std::int64_t cursor = 0;  // next frame of a streamed clip to queue
  };
  void visit(AudioWorld& world, float seconds);
  void updateSource(AudioSource& source);
  void updateSynth(EngineSynth& synth);
  int takeVoice();
  void freeVoice(int voice);
  void feedClip(int voice, Slot& slot, const AudioClip& clip);
  void placeListener(Engine& engine);

  std::unique_ptr<AudioBackend> backend_;
  Engine* engine_ = nullptr;
  std::vector<Slot> slots_;
  std::vector<int> freeVoices_;
  int inUse_ = 0;
  bool warnedFull_ = false;
  std::vector<float> synthScratch_;
  std::vector<std::int16_t> pcmScratch_;
};

}  // namespace rv
