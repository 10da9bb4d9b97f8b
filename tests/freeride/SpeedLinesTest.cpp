// Free ride's speed lines: clear while slow, fading in with the player's bike's speed, gone while it lies crashed,
// and fading a material of their own, never the shared one.
#include <gtest/gtest.h>

#include <memory>

#include "bike/BikeControl.h"
#include "freeride/SpeedLines.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "race/SceneLoader.h"

namespace rivora {
namespace {

TEST(SpeedLinesTest, ClearWhenSlowAndFadingInWithSpeedUpToTheirFullOpacity) {
  SpeedLines s;  // 60..130 km/h, 0.55 at full
  struct Case {
    float speed, alpha;
  };
  for (const Case c : {Case{0, 0}, Case{-90, 0}, Case{60, 0}, Case{95, 0.275f}, Case{130, 0.55f}, Case{400, 0.55f}})
    EXPECT_NEAR(s.alphaAt(c.speed), c.alpha, 1e-5f) << c.speed;
}

TEST(SpeedLinesTest, DrawnOnlyWhileThePlayersBikeIsFastWithAMaterialOfTheirOwn) {
  rv::Engine engine;
  rv::GameObject& moto = engine.createObject("playerMoto");
  BikeControl* bike = nullptr;
  {
    rv::LogCapture quiet;  // the bare bike reports its missing wheels
    bike = moto.addComponent<BikeControl>();
  }
  bike->setEnabled(false);  // only its speed is read
  SceneLoader::playerMoto = &moto;

  auto shared = std::make_shared<rv::Material>("Additive");
  shared->setColor({1.f, 1.f, 1.f, 0.f});
  engine.beginConstruction();
  rv::GameObject& effect = engine.createObject("Effect_Speed");
  rv::GameObject& lines = engine.createObject("lines", &effect.transform());
  rv::MeshRenderer* renderer = lines.addComponent<rv::MeshRenderer>();
  renderer->materials.push_back(shared);
  SpeedLines* speed = effect.addComponent<SpeedLines>();
  speed->lines = &lines.transform();
  engine.endConstruction();

  struct Case {
    float speed;
    bool crashed, drawn;
  };
  for (const Case c : {Case{20, false, false}, Case{130, false, true}, Case{130, true, false}, Case{95, false, true}}) {
    bike->speed = c.speed;
    bike->crash = c.crashed;
    engine.frame(0.02f);
    EXPECT_EQ(renderer->enabled(), c.drawn) << c.speed << (c.crashed ? " crashed" : "");
    if (c.drawn) {
      EXPECT_NEAR(renderer->material()->color().a, speed->alphaAt(c.speed), 1e-5f) << c.speed;
    }
  }
  EXPECT_NE(renderer->material(), shared);
  EXPECT_FLOAT_EQ(shared->color().a, 0.f) << "the shared material is never faded";
  SceneLoader::reset();
}

}  // namespace
}  // namespace rivora
