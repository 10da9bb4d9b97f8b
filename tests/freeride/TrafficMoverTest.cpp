// Every vehicle of the free-ride traffic is a mover the bike's collision handling knows: on a bike's layer with a
// PathMover, so that a hit at 40 or more throws the rider off and a slower one does not.
#include <gtest/gtest.h>

#include <string>

#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/MotoCollider.h"
#include "race/PathMover.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

TEST(TrafficMoverTest, EveryVehiclePrefabCrashesTheBikeFrom40Up) {
  rv::test::TempDir save("rivora-traffic");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path());
  rv::Engine& engine = app->engine();
  int vehicles = 0;
  for (const std::string& path : app->resources().list("freeride", ".prefab.json")) {
    if (path.find("TrafficCar_") == std::string::npos) continue;
    ++vehicles;
    auto prefab = app->resources().load<rv::Prefab>(path);
    ASSERT_NE(prefab, nullptr) << path;
    rv::GameObject* car = prefab->instantiate(engine, engine.registry());
    ASSERT_NE(car, nullptr) << path;
    EXPECT_EQ(car->layer(), rv::Layers::Moto) << path;
    EXPECT_NE(car->getComponent<PathMover>(), nullptr) << path;
    for (float speed : {39.f, 40.f}) {
      rv::LogCapture quiet;  // a bare bike reports its missing parts
      rv::GameObject& moto = engine.createObject("playerMoto");
      moto.setLayer(rv::Layers::PlayerMoto);
      auto* bike = moto.addComponent<BikeControl>();
      auto* collider = moto.addComponent<MotoCollider>();
      collider->motoCtrl = bike;
      bike->speed = speed;
      rv::Collision hit;
      hit.gameObject = car;
      collider->onCollisionEnter(hit);
      EXPECT_EQ(bike->crash, speed >= 40.f) << path << " at " << speed;
      engine.destroy(&moto);
    }
    engine.destroy(car);
    engine.frame(0.02f);
  }
  EXPECT_GE(vehicles, 3) << "cars and small props";
}

}  // namespace
}  // namespace rivora
