#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rv {

/// OpenAL Soft: one OpenAL source per voice, short clips as one buffer each (made on first play and kept), streams
/// through STREAM_PIECES rotating buffers. The world's left-handed coordinates become OpenAL's right-handed ones by
/// flipping z, which keeps left and right where they are. Distances fall off as inverse distance, clamped.
///
/// Two kinds of device: the system's output (`openDevice`), or a loopback device (`openLoopback`, through
/// ALC_SOFT_loopback) that makes no sound but renders the mix on request with `render` — recording without a sound
/// card. Only one backend may exist at a time (OpenAL has one current context).
class OpenAlBackend final : public AudioBackend {
 public:
  static constexpr int VOICES = 96;
  static constexpr int LOOPBACK_RATE = 44100;
  static constexpr float MIX_GAIN = 0.7f;  ///< the listener's gain over the sum of every voice

  /// The default output device; null when there is none (the caller says so and goes silent).
  static std::unique_ptr<OpenAlBackend> openDevice();
  /// A loopback device mixing stereo 16-bit at `sampleRate`; null with the reason logged.
  static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate = LOOPBACK_RATE);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  bool audible() const override { return !loopback_; }
  int voiceCount() const override { return static_cast<int>(sources_.size()); }
  void playClip(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop) override;
  void startStream(int voice) override;
  int freePieces(int voice) override;
  void queue(int voice, const std::int16_t* samples, int frames, int channels, int sampleRate) override;
  void setParams(int voice, const VoiceParams& params) override;
  void stop(int voice) override;
  void setListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;

  /// Loopback only: mixes the next `frames` stereo frames into `out` (2 × frames samples).
  void render(std::int16_t* out, int frames);
  bool loopback() const { return loopback_; }
  int sampleRate() const { return sampleRate_; }

 private:
  struct Stream {
    std::array<unsigned, STREAM_PIECES> buffers{};
    std::array<unsigned, STREAM_PIECES> free{};
    int freeCount = 0;
    bool active = false;
  };
  OpenAlBackend() = default;
  bool init();
  unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
  void reclaim(int voice);  // returns the stream's played pieces to its free list

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool loopback_ = false;
  int sampleRate_ = 0;
  void (*renderSamples_)(void*, void*, int) = nullptr;
  std::vector<unsigned> sources_;
  std::vector<Stream> streams_;
  std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> clipBuffers_;
};

}  // namespace rv
