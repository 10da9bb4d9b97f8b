/*
 * Checks a bike's sound component on a hand-built bike in a bare engine. The fixture lays out the
 * objects and clips; Init must then run before a test can expect sound, as it copies the template
 * into eight sources. Tests step SetSoundControl by hand and watch the loop volumes move.
 * SetSoundBikeNormalOff can hand the player's bike over to a synthesiser set, which engine frames
 * then feed from the BikeControl fields. Where each case needs a fresh start, the test calls SetUp
 * again, which adds another bike to the same engine and repoints the fixture's pointers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "bike/BikeControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "bike/SoundBikeControl.h"

namespace rivora {
namespace {

// One channel at 1000 samples a second, so 0.3 s gives 300 samples. Each call returns a new
// object, which lets tests tell clips apart by pointer.
std::shared_ptr<rv::AudioClip> clipOf(float seconds) {
  return std::make_shared<rv::AudioClip>(1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100));
}

// A bike's sound as the templates build it: a template source, three synthesiser sets, the six clips.
class SoundBikeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rv::GameObject& bikeObject = engine.createObject("moto");
    rv::GameObject& temp = engine.createObject("soundTemp", &bikeObject.transform());
    temp.addComponent<rv::AudioSource>()->spatial = true;
    // The template stays inactive, yet the copies must be active in the hierarchy, or the loops
    // started by Init could not play.
    temp.setActive(false);
    rv::GameObject& sets = engine.createObject("engineSoundSets", &bikeObject.transform());
    for (int n = 1; n <= 3; ++n) {
      rv::GameObject& set = engine.createObject("set" + std::to_string(n), &sets.transform());
      // The cylinder count doubles as a label: a test reads it back to see which set was chosen.
      set.addComponent<rv::EngineSynth>()->cylinders = n;
      set.setActive(false);
    }
    sound = bikeObject.addComponent<SoundBikeControl>();
    sound->IdleSound = clipOf(1.f);
    sound->LowSound = clipOf(1.f);
    sound->HighSound = clipOf(1.f);
    sound->SwitchGearSound = clipOf(0.3f);
    sound->LowCrashSound = clipOf(0.5f);
    sound->CrashSound = clipOf(0.5f);
    sound->objSoundTemp = &temp;
    sound->objRESRoot = &sets.transform();
    // The bike controller only lends its fields here: kept inactive, it never sets itself up.
    rv::GameObject& bikeHolder = engine.createObject("bikeFields");
    // Must come before addComponent, so that the controller is added to an object that is already
    // inactive.
    bikeHolder.setActive(false);
    bike = bikeHolder.addComponent<BikeControl>();
  }

  // Repeats the call until the volumes have converged. At a tenth of the remaining distance per
  // step, 300 steps leave 0.9^300 of it, far below the 1e-3 the tests allow.
  void settle(int mode, float pitch, int steps = 300) {
    for (int i = 0; i < steps; ++i) sound->SetSoundControl(mode, pitch);
  }

  rv::Engine engine;
  SoundBikeControl* sound = nullptr;
  BikeControl* bike = nullptr;
};

TEST_F(SoundBikeTest, InitMakesTheEightSourcesOnceAndStartsTheLoops) {
  sound->Init(false);
  struct Expect {
    // A pointer to member, so that one loop can check a different source field for each row.
    rv::AudioSource* SoundBikeControl::*field;
    const char* name;
    bool loop;
    float volume;
    bool playing;
  };
  const Expect table[] = {
      {&SoundBikeControl::audioIdle, "audioIdle", true, 0.f, true},
      {&SoundBikeControl::audioLow, "audioLow", true, 0.f, true},
      {&SoundBikeControl::audioHigh, "audioHigh", true, 0.f, true},
      {&SoundBikeControl::audioWheelEffect1, "audioWheelEffect1", false, 0.7f, false},
      {&SoundBikeControl::audioWheelEffect2, "audioWheelEffect2", false, 0.7f, false},
      {&SoundBikeControl::audioLowCrash, "audioLowCrash", false, 1.f, false},
      {&SoundBikeControl::audioCrash, "audioCrash", false, 1.f, false},
      {&SoundBikeControl::audioSwitchGear, "audioSwitchGear", false, 0.1f, false},
  };
  for (const Expect& e : table) {
    rv::AudioSource* s = sound->*e.field;
    ASSERT_NE(s, nullptr) << e.name;
    EXPECT_EQ(s->gameObject().name(), e.name);
    EXPECT_EQ(s->transform().parent(), &sound->transform()) << e.name;
    EXPECT_TRUE(s->gameObject().activeInHierarchy()) << e.name;
    EXPECT_EQ(s->loop, e.loop) << e.name;
    EXPECT_FLOAT_EQ(s->volume, e.volume) << e.name;
    EXPECT_FLOAT_EQ(s->pitch, 1.f) << e.name;
    EXPECT_EQ(s->isPlaying(), e.playing) << e.name;
    EXPECT_TRUE(s->spatial) << e.name << " is a copy of the template source";
  }
  EXPECT_EQ(sound->audioIdle->clip, sound->IdleSound);
  rv::AudioSource* idle = sound->audioIdle;
  sound->Init(true);
  // Init(true) after Init(false) also leaves isAi false: the first call decides both the sources
  // and the kind of bike.
  EXPECT_EQ(sound->audioIdle, idle) << "a second Init makes nothing";
  EXPECT_FALSE(sound->isAi);
}

TEST_F(SoundBikeTest, IdleVolumesSettleForAiAndPlayer) {
  struct Case {
    bool ai;
    float idle, low, high;
  };
  for (const Case c : {Case{true, 0.5f, 0.5f, 0.f}, Case{false, 1.f, 0.5f, 0.f}}) {
    // A new bike for each case is needed because a second Init on the same one would keep the
    // first case's AI flag.
    SetUp();
    sound->Init(c.ai);
    // The loops start at volume 0, so without this the expected 0 would hold even if nothing faded
    // the high loop.
    sound->audioHigh->volume = 1.f;  // from earlier pulling
    settle(1, 1.f);
    EXPECT_NEAR(sound->audioIdle->volume, c.idle, 1e-3f) << (c.ai ? "AI" : "player");
    EXPECT_NEAR(sound->audioLow->volume, c.low, 1e-3f);
    EXPECT_NEAR(sound->audioHigh->volume, c.high, 1e-3f);
  }
}

TEST_F(SoundBikeTest, PullingAndCoastingSetTheLoopsAndTheirPitch) {
  sound->Init(false);
  struct Case {
    int mode;
    float pitch;
    float idle, low, high;
  };
  // The idle loop aims at 1.8 − pitch: at 1.8 and above it fades to silence.
  const Case table[] = {{2, 1.3f, 0.5f, 0.f, 1.f}, {3, 1.3f, 0.5f, 1.f, 0.f}, {2, 1.8f, 0.f, 0.f, 1.f},
                        {3, 2.4f, 0.f, 1.f, 0.f},  {2, 6.f, 0.f, 0.f, 1.f}};
  for (const Case& c : table) {
    // Starting from 1 forces the idle loop to move in each case. The low and high loops carry over
    // from the case before, and as modes 2 and 3 alternate, both have to cross over each time.
    sound->audioIdle->volume = 1.f;
    settle(c.mode, c.pitch);
    EXPECT_NEAR(sound->audioIdle->volume, c.idle, 1e-3f) << "mode " << c.mode << " pitch " << c.pitch;
    EXPECT_NEAR(sound->audioLow->volume, c.low, 1e-3f) << "mode " << c.mode;
    EXPECT_NEAR(sound->audioHigh->volume, c.high, 1e-3f) << "mode " << c.mode;
    EXPECT_FLOAT_EQ(sound->audioLow->pitch, c.pitch);
    EXPECT_FLOAT_EQ(sound->audioHigh->pitch, c.pitch);
    EXPECT_FLOAT_EQ(sound->audioIdle->pitch, 1.f) << "the idle loop keeps its pitch";
  }
}

TEST_F(SoundBikeTest, VolumeRatesAreOneTenthAndOneFifthPerStep) {
  sound->Init(false);
  // A single step from volume 0 shows the rate. At pitch 1 the idle target is 1.8 − 1 = 0.8, and a
  // tenth of that distance is 0.08; a fixed step of 0.1 would give 0.1 instead.
  sound->SetSoundControl(2, 1.f);
  EXPECT_NEAR(sound->audioIdle->volume, 0.08f, 1e-6f);  // towards 0.8 at 0.1
  EXPECT_NEAR(sound->audioHigh->volume, 0.2f, 1e-6f);   // towards 1 at 0.2
}

TEST_F(SoundBikeTest, WithTheSoundSwitchOffTheLoopsAreSilentAndNoOneShotStarts) {
  sound->Init(false);
  sound->isAudioOn = false;
  // With the sound on, this one step would start to raise the idle loop towards 1.8 − 1.2 = 0.6
  // and the low loop towards 1, so exact zeros show that the switch overrides the targets.
  settle(3, 1.2f, 1);
  EXPECT_EQ(sound->audioIdle->volume, 0.f);
  EXPECT_EQ(sound->audioLow->volume, 0.f);
  EXPECT_EQ(sound->audioHigh->volume, 0.f);

  struct OneShot {
    std::function<void(SoundBikeControl&)> play;
    std::function<rv::AudioSource*(SoundBikeControl&)> source;
    const char* name;
  };
  const OneShot shots[] = {
      {[](SoundBikeControl& c) { c.PlaySwitchGear(); }, [](SoundBikeControl& c) { return c.audioSwitchGear; }, "gear"},
      {[](SoundBikeControl& c) { c.PlayCrashLow(); }, [](SoundBikeControl& c) { return c.audioLowCrash; }, "low crash"},
      {[](SoundBikeControl& c) { c.PlayHardCrash(); }, [](SoundBikeControl& c) { return c.audioCrash; }, "hard crash"}};
  for (const OneShot& s : shots) {
    // The switch has to be turned off again for each shot, since the one before left it on.
    // Playing the same shot both ways shows that the switch alone held it back.
    sound->isAudioOn = false;
    s.play(*sound);
    EXPECT_FALSE(s.source(*sound)->isPlaying()) << s.name << " with sound off";
    sound->isAudioOn = true;
    s.play(*sound);
    EXPECT_TRUE(s.source(*sound)->isPlaying()) << s.name << " with sound on";
  }
}

// The sources are still null here, so each call has to return without touching them, and the
// getters answer false and 0. Set 1 exists, yet the synthesiser must not take over either.
TEST_F(SoundBikeTest, NothingHappensBeforeInit) {
  sound->PlaySwitchGear();
  sound->SetSoundControl(1, 1.f);
  sound->SetWheelClip(1, clipOf(1.f));
  sound->SetWheelVolSound(1, 0.5f);
  sound->SetSoundBikeNormalOff(*bike, 1);
  EXPECT_FALSE(sound->GetWheelSoundPlaying(1));
  EXPECT_EQ(sound->GetWheelVolSound(1), 0.f);
  EXPECT_FALSE(sound->isUseRES);
  EXPECT_EQ(sound->audioIdle, nullptr);
}

TEST_F(SoundBikeTest, SetWheelClipChangesTheClipWithoutStartingIt) {
  sound->Init(false);
  const auto brake = clipOf(1.f), roll = clipOf(1.f);
  sound->SetWheelClip(1, brake);
  EXPECT_EQ(sound->audioWheelEffect1->clip, brake) << "wheel 1 is the rear wheel";
  EXPECT_FALSE(sound->audioWheelEffect1->isPlaying());
  EXPECT_EQ(sound->audioWheelEffect2->clip, nullptr);
  sound->SetWheelClip(0, roll);
  EXPECT_EQ(sound->audioWheelEffect2->clip, roll) << "any other wheel is the second source";
  // An empty pointer is ignored rather than stored, so the wheel keeps the clip it had.
  sound->SetWheelClip(0, std::shared_ptr<rv::AudioClip>{});
  EXPECT_EQ(sound->audioWheelEffect2->clip, roll) << "no clip changes nothing";

  // A playing wheel keeps playing through a change of clip, and from the volume call it plays.
  sound->SetWheelVolSound(1, 0.4f);
  EXPECT_TRUE(sound->GetWheelSoundPlaying(1));
  EXPECT_FLOAT_EQ(sound->GetWheelVolSound(1), 0.4f);
  sound->SetWheelClip(1, roll);
  EXPECT_EQ(sound->audioWheelEffect1->clip, roll);
  EXPECT_TRUE(sound->GetWheelSoundPlaying(1));
  sound->isAudioOn = false;
  sound->SetWheelVolSound(1, 0.9f);
  EXPECT_EQ(sound->GetWheelVolSound(1), 0.f) << "volume 0 while the bike's sound is off";
}

TEST_F(SoundBikeTest, TheSynthesiserReplacesTheLoopsOnThePlayersBikeOnly) {
  bike->bikeSetting.LimitForwardSpeed = 190.f;
  bike->currentGear = 2;
  struct Case {
    bool ai;
    int n;
    bool takes;
  };
  // Sets are numbered from 1 to 3, so 0 and 4 fall just outside and leave the loops running. The
  // AI bike is refused even with a valid number.
  for (const Case c : {Case{true, 2, false}, Case{false, 0, false}, Case{false, 4, false}, Case{false, 2, true}}) {
    SetUp();
    // SetUp has just replaced the bike, so the values must be written to the new one, and before
    // SetSoundBikeNormalOff reads them.
    bike->bikeSetting.LimitForwardSpeed = 190.f;
    bike->currentGear = 2;
    sound->Init(c.ai);
    sound->SetSoundBikeNormalOff(*bike, c.n);
    EXPECT_EQ(sound->isUseRES, c.takes) << "ai " << c.ai << " set " << c.n;
    EXPECT_EQ(sound->audioIdle->gameObject().activeSelf(), !c.takes);
    if (!c.takes) continue;
    ASSERT_NE(sound->res, nullptr);
    EXPECT_EQ(sound->res->cylinders, 2) << "set n is child n − 1";
    EXPECT_TRUE(sound->res->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(sound->res->rpmLimit, 5400.f);
    EXPECT_FLOAT_EQ(sound->res->topSpeed, 190.f);
    EXPECT_EQ(sound->currentSavedGear, 2);
    // Loops are left alone from now on.
    const float before = sound->audioIdle->volume;
    // On loops still in use, ten steps of mode 1 would lift the player's idle volume from 0
    // towards 1.
    settle(1, 1.f, 10);
    EXPECT_EQ(sound->audioIdle->volume, before);
  }
}

TEST_F(SoundBikeTest, TheSynthesiserFollowsTheEngineEveryFrame) {
  sound->Init(false);
  sound->SetSoundBikeNormalOff(*bike, 1);
  ASSERT_TRUE(sound->isUseRES);
  bike->motorRPM = 2300.f;
  bike->bikeSetting.idleRPM = 700.f;
  bike->speed = 80.f;
  bike->shifting = true;
  // The values go in before the frame because the sound component reads them during it. The
  // inactive bike does not run, so it cannot overwrite them. The synthesiser's rpm is the motor's
  // plus the idle rpm: 2300 + 700 = 3000.
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(sound->res->currentRpm, 3000.f);
  EXPECT_FLOAT_EQ(sound->res->currentSpeed, 80.f);
  EXPECT_TRUE(sound->res->shifting);
  EXPECT_FALSE(sound->res->throttle) << "the race never writes accelFwd";
  EXPECT_FLOAT_EQ(sound->res->masterVolume, 1.f);

  // Free ride: full throttle, then a gear change shuts it for waitAtShifting.
  bike->shifting = false;
  bike->accelFwd = 1.f;
  engine.frame(0.02f);
  EXPECT_TRUE(sound->res->throttle);
  // The gear now differs from currentSavedGear. As bike->shifting is false, the shifting seen
  // after the next frame can come only from that difference.
  bike->currentGear = 3;
  engine.frame(0.02f);
  EXPECT_FALSE(sound->res->throttle);
  EXPECT_TRUE(sound->res->shifting);
  // Twenty frames of 0.02 s make 0.4 s, enough for the wait to run out; the new gear is then the
  // saved one and the throttle opens again.
  for (int i = 0; i < 20; ++i) engine.frame(0.02f);
  EXPECT_EQ(sound->currentSavedGear, 3);
  EXPECT_TRUE(sound->res->throttle);
  EXPECT_FALSE(sound->res->shifting);

  sound->isAudioOn = false;
  engine.frame(0.02f);
  EXPECT_EQ(sound->res->masterVolume, 0.f);
}

}  // namespace
}  // namespace rivora
