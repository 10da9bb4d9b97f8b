#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Vector3.h"

namespace rv {

class AudioClip;

/// What the audio system plays through: a fixed set of voices, each playing either one whole clip (short sounds) or
/// a stream of queued pieces (long clips, synthesisers), with gain, pitch and an optional position relative to one
/// listener. Positions are in world coordinates (left-handed, metres); the backend converts to its own.
class AudioBackend {
 public:
  static constexpr int STREAM_PIECES = 4;  ///< pieces a streaming voice holds queued at most

  struct VoiceParams {
    float gain = 1.f;
    float pitch = 1.f;
    bool spatial = false;
    Vector3 position;
    float minDistance = 5.f;
    float maxDistance = 500.f;
  };

  virtual ~AudioBackend() = default;

  /// False for a backend that makes no sound (the null backend).
  virtual bool audible() const = 0;
  /// How many voices there are; voices are numbered 0 .. count − 1.
  virtual int voiceCount() const = 0;

  /// Plays `clip` whole from its start (looping or not), replacing what the voice did.
  virtual void playClip(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop) = 0;
  /// Makes the voice a stream (dropping what it did); pieces follow with `queue`.
  virtual void startStream(int voice) = 0;
  /// Pieces the stream can take now (STREAM_PIECES minus those still queued).
  virtual int freePieces(int voice) = 0;
  /// Queues a piece of interleaved 16-bit samples; the stream (re)starts playing if it had run dry.
  virtual void queue(int voice, const std::int16_t* samples, int frames, int channels, int sampleRate) = 0;
  virtual void setParams(int voice, const VoiceParams& params) = 0;
  virtual void stop(int voice) = 0;

  virtual void setListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
  /// The end of a frame of `seconds`: a device without a clock of its own advances it here.
  virtual void endFrame(float /*seconds*/) {}
};

}  // namespace rv
