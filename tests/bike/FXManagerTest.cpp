// The shared dust effect: brake and sand dust hold it on by their flags, the gear-change puff never interrupts them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bike/FXManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace rivora {
namespace {

using P = ParticleType;

struct Step {
  enum Op { Play, Stop, StopAll, Disable, Reset } op;
  P type = P::NULL_START;
};

TEST(FXManagerTest, BrakeAndSandDustEachHoldTheEffectOnAndTheGearPuffNeverInterruptsThem) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    bool playing, brake, sand;
  } cases[] = {
      {"gear puff alone", {{Step::Play, P::ChangeGearDust}}, true, false, false},
      {"gear puff stopped", {{Step::Play, P::ChangeGearDust}, {Step::Stop, P::ChangeGearDust}}, false, false, false},
      {"stopping the puff leaves brake dust", {{Step::Play, P::BrakeDust}, {Step::Stop, P::ChangeGearDust}}, true, true,
       false},
      {"stopping sand leaves brake dust",
       {{Step::Play, P::SandDust}, {Step::Play, P::BrakeDust}, {Step::Stop, P::SandDust}}, true, true, false},
      {"stopping brake leaves sand dust",
       {{Step::Play, P::BrakeDust}, {Step::Play, P::SandDust}, {Step::Stop, P::BrakeDust}}, true, false, true},
      {"both stopped",
       {{Step::Play, P::BrakeDust}, {Step::Play, P::SandDust}, {Step::Stop, P::BrakeDust}, {Step::Stop, P::SandDust}},
       false, false, false},
      {"stop all", {{Step::Play, P::BrakeDust}, {Step::Play, P::SandDust}, {Step::StopAll}}, false, false, false},
      {"a crash cuts the dust and leaves the flags", {{Step::Play, P::SandDust}, {Step::Disable}}, false, false, true},
      {"reset clears the flags only", {{Step::Play, P::BrakeDust}, {Step::Reset}}, true, false, false},
      {"types outside the range do nothing", {{Step::Play, P::NULL_END}, {Step::Play, P::NULL_START}}, false, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rv::Engine engine;
    rv::GameObject& o = engine.createObject("FXManager");
    auto* dust = o.addComponent<rv::ParticleSystem>();
    dust->stop();  // as the scene's effect, which waits to be played
    auto* fx = o.addComponent<FXManager>();
    fx->dustParticle = dust;
    EXPECT_EQ(FXManager::instance, fx);
    for (const Step& s : c.steps) {
      switch (s.op) {
        case Step::Play: fx->play(s.type); break;
        case Step::Stop: fx->stop(s.type); break;
        case Step::StopAll: fx->stopAll(); break;
        case Step::Disable: fx->disableDust(); break;
        case Step::Reset: fx->reset(); break;
      }
    }
    EXPECT_EQ(dust->isPlaying(), c.playing);
    EXPECT_EQ(fx->isPlayingBrakeDust, c.brake);
    EXPECT_EQ(fx->isPlayingSandDust, c.sand);
  }
  EXPECT_EQ(FXManager::instance, nullptr) << "cleared with its scene";
}

TEST(FXManagerTest, TheGearPuffDoesNotRestartARunningBrakeOrSandEffect) {
  for (const P held : {P::BrakeDust, P::SandDust}) {
    rv::Engine engine;
    rv::GameObject& o = engine.createObject("FXManager");
    auto* dust = o.addComponent<rv::ParticleSystem>();
    auto* fx = o.addComponent<FXManager>();
    fx->dustParticle = dust;
    fx->play(held);
    EXPECT_TRUE(dust->loop);
    dust->loop = false;  // a mark: playing again would set it
    fx->play(P::ChangeGearDust);
    EXPECT_FALSE(dust->loop);
    EXPECT_TRUE(dust->isPlaying());
  }
}

TEST(FXManagerTest, WithoutAnEffectEveryOperationDoesNothing) {
  rv::Engine engine;
  auto* fx = engine.createObject("FXManager").addComponent<FXManager>();
  fx->play(P::BrakeDust);
  fx->stop(P::SandDust);
  fx->disableDust();
  EXPECT_FALSE(fx->isPlayingBrakeDust);
}

}  // namespace
}  // namespace rivora
