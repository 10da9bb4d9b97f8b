#pragma once
#include <array>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace rv {

/// The silent backend (tests, and a machine without a sound device): it keeps each voice's state for inspection and
/// plays streams at the pace of the frames, so that streaming voices ask for pieces as on a real device.
class NullAudioBackend final : public AudioBackend {
 public:
  static constexpr int VOICES = 96;

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool streaming = false;
    bool playing = false;
    VoiceParams params;
    std::array<double, STREAM_PIECES> pieceSeconds{};  // queued pieces, oldest first
    int queued = 0;
    std::int64_t piecesQueued = 0;  // ever, for tests
  };

  bool audible() const override { return false; }
  int voiceCount() const override { return VOICES; }
  void playClip(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop) override;
  void startStream(int voice) override;
  int freePieces(int voice) override;
  void queue(int voice, const std::int16_t* samples, int frames, int channels, int sampleRate) override;
  void setParams(int voice, const VoiceParams& params) override;
  void stop(int voice) override;
  void setListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
  void endFrame(float seconds) override;

  const Voice& voice(int index) const { return voices_[static_cast<std::size_t>(index)]; }
  const Vector3& listenerPosition() const { return listener_; }

 private:
  std::array<Voice, VOICES> voices_{};
  Vector3 listener_;
};

}  // namespace rv
