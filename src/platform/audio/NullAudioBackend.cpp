/*
 * Stands in for a sound device by keeping only bookkeeping: starting, queueing and stopping change
 * a voice's record, and no sample is read. Streams drain by the frame time given to `endFrame`,
 * which is what makes `freePieces` rise again.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cassert>

namespace rv {

void NullAudioBackend::playClip(int v, const std::shared_ptr<const AudioClip>& clip, bool loop) {
  assert(v >= 0 && v < VOICES);
  Voice& s = voices_[static_cast<std::size_t>(v)];
  s.clip = clip;
  s.loop = loop;
  s.streaming = false;
  s.queued = 0;
  // A null clip leaves the voice idle. A playing clip stays marked so until it is stopped or
  // replaced, since `endFrame` passes over voices that do not stream.
  s.playing = clip != nullptr;
}

void NullAudioBackend::startStream(int v) {
  assert(v >= 0 && v < VOICES);
  Voice& s = voices_[static_cast<std::size_t>(v)];
  s.clip = nullptr;
  s.streaming = true;
  s.queued = 0;
  s.playing = false;
}

int NullAudioBackend::freePieces(int v) { return STREAM_PIECES - voices_[static_cast<std::size_t>(v)].queued; }

void NullAudioBackend::queue(int v, const std::int16_t*, int frames, int, int sampleRate) {
  Voice& s = voices_[static_cast<std::size_t>(v)];
  assert(s.streaming && s.queued < STREAM_PIECES && sampleRate > 0);
  // Only the length counts: 512 frames at 22050 Hz last about 0.023 s, whatever the channel count.
  s.pieceSeconds[static_cast<std::size_t>(s.queued++)] = static_cast<double>(frames) / sampleRate;
  ++s.piecesQueued;
  s.playing = true;
}

void NullAudioBackend::setParams(int v, const VoiceParams& params) { voices_[static_cast<std::size_t>(v)].params = params; }

void NullAudioBackend::stop(int v) {
  Voice& s = voices_[static_cast<std::size_t>(v)];
  s.playing = false;
  s.queued = 0;
  s.clip = nullptr;
}

void NullAudioBackend::setListener(const Vector3& position, const Vector3&, const Vector3&) { listener_ = position; }

void NullAudioBackend::endFrame(float seconds) {
  for (Voice& s : voices_) {
    if (!s.streaming || !s.playing) continue;
    // Plays the frame's share of the queue (faster or slower with the pitch), retiring finished pieces.
    double left = seconds * static_cast<double>(s.params.pitch);
    // One frame may finish several pieces. With two of 0.023 s queued and 0.03 s to play, the
    // first is retired and the second keeps 0.016 s.
    while (left > 0.0 && s.queued > 0) {
      double& head = s.pieceSeconds[0];
      const double used = head < left ? head : left;
      head -= used;
      left -= used;
      if (head <= 1e-12) {
        for (int i = 1; i < s.queued; ++i) s.pieceSeconds[static_cast<std::size_t>(i - 1)] = s.pieceSeconds[static_cast<std::size_t>(i)];
        --s.queued;
      }
    }
    if (s.queued == 0) s.playing = false;  // ran dry
  }
}

}  // namespace rv
