#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EngineSynth.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

namespace rv {
namespace {

std::shared_ptr<AudioClip> clipOf(float seconds, int rate = 1000) {
  return std::make_shared<AudioClip>(1, rate, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 7));
}

// A scene heard through the silent backend, one frame at a time.
class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    null = backend.get();
    audio = std::make_unique<AudioSystem>(std::move(backend));
  }
  void frame(float seconds = 0.02f) {
    engine.frame(seconds);
    audio->update(engine, seconds);
  }
  AudioSource& source(std::shared_ptr<AudioClip> clip, bool loop = false) {
    AudioSource* s = engine.createObject("source").addComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return *s;
  }

  Engine engine;
  NullAudioBackend* null = nullptr;
  std::unique_ptr<AudioSystem> audio;
};

TEST_F(AudioSystemTest, APlayingSourceHoldsAVoiceWithItsSettings) {
  AudioSource& s = source(clipOf(2.f), true);
  s.volume = 0.4f;
  s.pitch = 1.5f;
  s.spatial = true;
  s.transform().setPosition({3.f, 0.f, 8.f});
  frame();
  EXPECT_EQ(audio->voicesInUse(), 0) << "a source that does not play holds nothing";
  s.play();
  frame();
  ASSERT_GE(s.voice, 0);
  const NullAudioBackend::Voice& v = null->voice(s.voice);
  EXPECT_TRUE(v.playing);
  EXPECT_EQ(v.clip, s.clip);
  EXPECT_TRUE(v.loop);
  EXPECT_FLOAT_EQ(v.params.gain, 0.4f);
  EXPECT_FLOAT_EQ(v.params.pitch, 1.5f);
  EXPECT_TRUE(v.params.spatial);
  EXPECT_FLOAT_EQ(v.params.position.z, 8.f);
  s.stop();
  frame();
  EXPECT_EQ(s.voice, -1);
  EXPECT_EQ(audio->voicesInUse(), 0);
}

TEST_F(AudioSystemTest, AOneShotEndsByItsOwnClockAndGivesItsVoiceBack) {
  AudioSource& s = source(clipOf(0.1f));
  s.pitch = 2.f;  // 0.05 s of real time
  s.play();
  frame();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio->voicesInUse(), 1);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio->voicesInUse(), 0);
}

TEST_F(AudioSystemTest, DisablingASourceFreesItsVoiceAtOnce) {
  AudioSource& s = source(clipOf(1.f), true);
  s.play();
  frame();
  ASSERT_EQ(audio->voicesInUse(), 1);
  s.gameObject().setActive(false);
  EXPECT_EQ(audio->voicesInUse(), 0);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSystemTest, LongClipsStreamInPiecesAndLoopRound) {
  // 6 s at 1000 Hz: two pieces of at most AudioSystem::CLIP_PIECE_FRAMES.
  AudioSource& once = source(clipOf(6.f));
  AudioSource& looped = source(clipOf(6.f), true);
  ASSERT_TRUE(once.clip->streamed());
  once.play();
  looped.play();
  frame();
  const NullAudioBackend::Voice& a = null->voice(once.voice);
  const NullAudioBackend::Voice& b = null->voice(looped.voice);
  EXPECT_TRUE(a.streaming);
  EXPECT_EQ(a.piecesQueued, 2) << "the whole clip, in two pieces";
  EXPECT_EQ(b.piecesQueued, AudioBackend::STREAM_PIECES) << "a looping stream keeps its queue full";
  for (int i = 0; i < 500; ++i) frame();  // 10 s
  EXPECT_EQ(a.piecesQueued, 2);
  EXPECT_GT(b.piecesQueued, 5) << "the loop went round";
  EXPECT_EQ(b.queued, AudioBackend::STREAM_PIECES);
}

TEST_F(AudioSystemTest, ASynthesiserIsFedAtThePaceOfTheDevice) {
  EngineSynth* e = engine.createObject("engine").addComponent<EngineSynth>();
  frame();
  ASSERT_GE(e->voice, 0);
  const NullAudioBackend::Voice& v = null->voice(e->voice);
  EXPECT_EQ(v.piecesQueued, AudioBackend::STREAM_PIECES);
  for (int i = 0; i < 50; ++i) frame();  // 1 s
  const double pieces = 1.0 * EngineSynth::SAMPLE_RATE / AudioSystem::SYNTH_PIECE_FRAMES;
  EXPECT_NEAR(static_cast<double>(v.piecesQueued - AudioBackend::STREAM_PIECES), pieces, 2.0);
  e->setEnabled(false);
  EXPECT_EQ(audio->voicesInUse(), 0);
}

TEST_F(AudioSystemTest, TheListenerIsTheMainCamera) {
  GameObject& cam = engine.createObject("MainCamera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  cam.transform().setPosition({5.f, 2.f, -7.f});
  frame();
  EXPECT_FLOAT_EQ(null->listenerPosition().x, 5.f);
  EXPECT_FLOAT_EQ(null->listenerPosition().z, -7.f);
}

TEST_F(AudioSystemTest, DetachingForgetsTheVoices) {
  AudioSource& s = source(clipOf(1.f), true);
  s.play();
  frame();
  audio.reset();
  EXPECT_EQ(s.voice, -1);
  s.gameObject().setActive(false);  // the scene's sources may go later without the system
}

TEST(AudioClip, MissingAndBadClipsAreReportedOnceAndSkipped) {
  test::TempDir dir("rivora-audio");
  std::filesystem::create_directories(dir.path() / "sounds");
  std::ofstream(dir.path() / "sounds" / "bad.wav") << "not a wav";
  WavFile::Data d;
  d.samples = {1, 2, 3};
  ASSERT_TRUE(WavFile::write(dir.path() / "sounds" / "good.wav", d));
  Resources store(dir.path() / "cooked", dir.path());
  registerAudioLoaders(store);
  LogCapture log;
  EXPECT_NE(AudioClip::load(store, "sounds/good"), nullptr);
  EXPECT_EQ(AudioClip::load(store, "sounds/good")->samples(), 3);
  EXPECT_EQ(log.countContaining("sound clip"), 0) << log.text();
  EXPECT_EQ(AudioClip::load(store, "sounds/nothing_here"), nullptr);
  EXPECT_EQ(AudioClip::load(store, "sounds/bad"), nullptr);
  EXPECT_EQ(log.countContaining("sound clip \"sounds/nothing_here\""), 1) << log.text();
  EXPECT_EQ(log.countContaining("sound clip \"sounds/bad\""), 1);
  const int lines = log.count(LogLevel::Debug);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AudioClip::load(store, "sounds/nothing_here"), nullptr);
    EXPECT_EQ(AudioClip::load(store, "sounds/bad"), nullptr);
  }
  EXPECT_EQ(log.count(LogLevel::Debug), lines) << "asked again, they are skipped quietly";
  EXPECT_EQ(AudioClip::load(store, "null"), nullptr);
  EXPECT_EQ(AudioClip::load(store, ""), nullptr);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

// The volume levels, restored after each case so that the other tests mix at full level.
class AudioMixTest : public AudioSystemTest {
 protected:
  ~AudioMixTest() override { AudioMix::current() = AudioMix{}; }
};

TEST_F(AudioMixTest, VolumesScaleMusicEffectsAndEnginesOnTheMixer) {
  struct Case {
    AudioMix mix;
    float music, effect, engine;  // the voices' gains
  };
  const Case cases[] = {
      {{1.f, 1.f, 1.f}, 0.5f, 0.8f, 1.f},        // the defaults: every voice at its own volume
      {{0.5f, 1.f, 1.f}, 0.25f, 0.4f, 0.5f},     // master scales everything
      {{1.f, 0.f, 1.f}, 0.f, 0.8f, 1.f},         // music only
      {{1.f, 1.f, 0.25f}, 0.5f, 0.2f, 0.25f},    // effects and the engine synthesiser
      {{0.5f, 0.5f, 2.f}, 0.125f, 0.4f, 0.5f},   // a level beyond 1 is 1
      {{-1.f, 1.f, 1.f}, 0.f, 0.f, 0.f},         // and below 0 is 0
  };
  AudioSource& music = source(clipOf(5.f), true);
  music.volume = 0.5f;
  music.music = true;
  AudioSource& effect = source(clipOf(5.f), true);
  effect.volume = 0.8f;
  EngineSynth* synth = engine.createObject("engine").addComponent<EngineSynth>();
  (void)synth;
  music.play();
  effect.play();
  for (const Case& c : cases) {
    AudioMix::current() = c.mix;
    frame();
    ASSERT_GE(music.voice, 0);
    ASSERT_GE(effect.voice, 0);
    ASSERT_GE(synth->voice, 0);
    EXPECT_FLOAT_EQ(null->voice(music.voice).params.gain, c.music);
    EXPECT_FLOAT_EQ(null->voice(effect.voice).params.gain, c.effect);
    EXPECT_FLOAT_EQ(null->voice(synth->voice).params.gain, c.engine);
  }
}

}  // namespace
}  // namespace rv
