/*
 * Plays voices through OpenAL, on the default device or on a loopback device whose mix the caller
 * pulls with `render`. A voice number indexes both `sources_` and `streams_`, so the two stay the
 * same length. Whole clips share one cached buffer each, while a streaming voice cycles its own
 * small set: `queue` takes a free buffer and `reclaim` brings back the played ones. `startStream`
 * must come before `queue`, and `freePieces` should be asked first, because it does the
 * reclaiming.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cassert>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace rv {

namespace {

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }

// Any channel count but 2 is taken as mono. OpenAL places only mono buffers in space; stereo ones
// play without a position.
ALenum formatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::openDevice() {
  ALCdevice* d = alcOpenDevice(nullptr);
  if (!d) return nullptr;
  std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
  b->device_ = d;
  ALCint rate = 0;
  alcGetIntegerv(d, ALC_FREQUENCY, 1, &rate);
  b->sampleRate_ = rate;
  ALCcontext* c = alcCreateContext(d, nullptr);
  if (!c || !alcMakeContextCurrent(c)) {
    Log::warning("audio: the sound device opened but gave no context");
    if (c) alcDestroyContext(c);
    alcCloseDevice(d);
    // The device is already closed here, so clearing the pointer keeps the destructor from closing
    // it a second time.
    b->device_ = nullptr;
    return nullptr;
  }
  b->context_ = c;
  // On failure the destructor of `b` gives back the context and the device.
  if (!b->init()) return nullptr;
  return b;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::error("audio: OpenAL has no ALC_SOFT_loopback; nothing can be recorded");
    return nullptr;
  }
  // Extension functions are looked up at run time, as the library need not export them.
  auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoop || !render) {
    Log::error("audio: the loopback functions are missing");
    return nullptr;
  }
  ALCdevice* d = openLoop(nullptr);
  if (!d) {
    Log::error("audio: no loopback device could be opened");
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
  b->device_ = d;
  b->loopback_ = true;
  b->sampleRate_ = sampleRate;
  b->renderSamples_ = reinterpret_cast<void (*)(void*, void*, int)>(render);
  // Key and value pairs ended by a zero; they fix the mix to the 16-bit stereo that `render` hands
  // out.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* c = alcCreateContext(d, attrs);
  if (!c || !alcMakeContextCurrent(c)) {
    Log::error("audio: the loopback device gave no context for 16-bit stereo at ", sampleRate, " Hz");
    if (c) alcDestroyContext(c);
    return nullptr;  // the destructor closes the device
  }
  b->context_ = c;
  if (!b->init()) return nullptr;
  return b;
}

bool OpenAlBackend::init() {
  sources_.resize(VOICES);
  // Clears any older error, so that the check below reports on `alGenSources` alone.
  alGetError();
  alGenSources(VOICES, sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    // Fewer sources than asked: take what there is, one by one.
    sources_.clear();
    for (int i = 0; i < VOICES; ++i) {
      ALuint s = 0;
      alGenSources(1, &s);
      if (alGetError() != AL_NO_ERROR) break;
      sources_.push_back(s);
    }
    Log::warning("audio: the device gives only ", sources_.size(), " voices");
  }
  // May be fewer than VOICES; `streams_` follows the number of sources really obtained.
  streams_.resize(sources_.size());
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Headroom: six engines side by side on the grid, each at full volume, must not clip the mix.
  alListenerf(AL_GAIN, MIX_GAIN);
  return !sources_.empty();
}

// The order matters: sources let go of their buffers first, because OpenAL refuses to delete a
// buffer still attached to one, and all of it needs the context, which goes before its device.
OpenAlBackend::~OpenAlBackend() {
  if (context_) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      alSourceStop(sources_[i]);
      alSourcei(sources_[i], AL_BUFFER, 0);
    }
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    // Stream buffers are made on a voice's first `startStream`, so a voice that never streamed has
    // none to delete.
    for (Stream& s : streams_)
      if (s.active || s.buffers[0]) alDeleteBuffers(STREAM_PIECES, s.buffers.data());
    for (auto& [clip, entry] : clipBuffers_) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_) alcCloseDevice(dev(device_));
}

// Uploads a clip's samples on first use and returns the same buffer afterwards, so many voices can
// play one clip from one copy. Entries stay until the backend is destroyed.
unsigned OpenAlBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = clipBuffers_.find(clip.get());
  if (it != clipBuffers_.end()) return it->second.second;
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, formatOf(clip->channels()), clip->data().data(),
               static_cast<ALsizei>(clip->data().size() * sizeof(std::int16_t)), clip->frequency());
  // The clip is kept alive with its buffer: another clip can never come to share its address.
  clipBuffers_.emplace(clip.get(), std::make_pair(clip, b));
  return b;
}

void OpenAlBackend::playClip(int v, const std::shared_ptr<const AudioClip>& clip, bool loop) {
  const ALuint s = sources_[static_cast<std::size_t>(v)];
  // A source must be stopped before its buffer can be changed.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, 0);
  streams_[static_cast<std::size_t>(v)].active = false;
  if (!clip) return;
  alSourcei(s, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(s);
}

void OpenAlBackend::startStream(int v) {
  const ALuint s = sources_[static_cast<std::size_t>(v)];
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, 0);
  // The voice may have looped a clip before, and a looping source does not report its queued
  // buffers as processed, so none would come back.
  alSourcei(s, AL_LOOPING, AL_FALSE);
  Stream& st = streams_[static_cast<std::size_t>(v)];
  if (!st.buffers[0]) alGenBuffers(STREAM_PIECES, st.buffers.data());
  // Clearing the source's buffer above emptied its queue, so all the pieces are free again.
  st.free = st.buffers;
  st.freeCount = STREAM_PIECES;
  st.active = true;
}

// Moves the buffers the source has finished with from its queue back to the free list, oldest
// first.
void OpenAlBackend::reclaim(int v) {
  const ALuint s = sources_[static_cast<std::size_t>(v)];
  Stream& st = streams_[static_cast<std::size_t>(v)];
  ALint done = 0;
  alGetSourcei(s, AL_BUFFERS_PROCESSED, &done);
  while (done-- > 0 && st.freeCount < STREAM_PIECES) {
    ALuint b = 0;
    alSourceUnqueueBuffers(s, 1, &b);
    st.free[static_cast<std::size_t>(st.freeCount++)] = b;
  }
}

int OpenAlBackend::freePieces(int v) {
  // A voice playing a whole clip has no queue to fill.
  if (!streams_[static_cast<std::size_t>(v)].active) return 0;
  reclaim(v);
  return streams_[static_cast<std::size_t>(v)].freeCount;
}

void OpenAlBackend::queue(int v, const std::int16_t* samples, int frames, int channels, int sampleRate) {
  Stream& st = streams_[static_cast<std::size_t>(v)];
  assert(st.active && st.freeCount > 0);
  const ALuint s = sources_[static_cast<std::size_t>(v)];
  // Takes the last free buffer; which one does not matter, since playing order comes from the
  // source's queue.
  const ALuint b = st.free[static_cast<std::size_t>(--st.freeCount)];
  alBufferData(b, formatOf(channels), samples, frames * channels * static_cast<ALsizei>(sizeof(std::int16_t)),
               sampleRate);
  alSourceQueueBuffers(s, 1, &b);
  ALint state = 0;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  // A source stops by itself when its queue runs dry, and a new stream has not started yet; both
  // are set going here.
  if (state != AL_PLAYING) alSourcePlay(s);
}

void OpenAlBackend::setParams(int v, const VoiceParams& p) {
  const ALuint s = sources_[static_cast<std::size_t>(v)];
  alSourcef(s, AL_GAIN, std::max(p.gain, 0.f));
  // OpenAL rejects a pitch of zero or less.
  alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 10.f));
  // A voice that is not spatial sits at the origin relative to the listener, so it follows the
  // listener and does not fade with distance.
  alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
  if (p.spatial)
    alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
  else
    alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
  alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
  // The gain is the reference distance over the distance, held constant past the maximum. With 5
  // and 50, a source at 10 plays at half gain, and from 50 onwards it stays at a tenth instead of
  // falling silent.
  alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
  alSourcef(s, AL_ROLLOFF_FACTOR, 1.f);
}

void OpenAlBackend::stop(int v) {
  const ALuint s = sources_[static_cast<std::size_t>(v)];
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, 0);
  Stream& st = streams_[static_cast<std::size_t>(v)];
  // Detaching the buffer emptied the queue, so the pieces are free. The stream stays active and
  // can be queued to again.
  if (st.active) {
    st.free = st.buffers;
    st.freeCount = STREAM_PIECES;
  }
}

// z is negated here as it is for the voices, turning the game's axes into OpenAL's, where forward
// is −z: a forward of (0, 0, 1) becomes (0, 0, −1). Flipping only one of the two places would swap
// front and back.
void OpenAlBackend::setListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

// Loopback only. `out` needs room for two samples per frame, so 512 frames fill 1024 values.
void OpenAlBackend::render(std::int16_t* out, int frames) {
  assert(loopback_ && renderSamples_);
  renderSamples_(device_, out, frames);
}

}  // namespace rv
