// Free ride's own bike camera: its view cycle, the righting push's cool-down and the field of view by speed.
#include <gtest/gtest.h>

#include "bike/BikeControl.h"
#include "freeride/BikeCameraFreePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/SceneLoader.h"

namespace rivora {
namespace {

constexpr float CAMERA_DT = 0.02f;

class BikeCameraFreePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rv::LogCapture quiet;  // the bare bike reports its missing wheels
    rv::GameObject& moto = engine.createObject("playerMoto");
    body = moto.addComponent<rv::Rigidbody>();
    body->setUseGravity(false);
    body->setMass(200.f);
    moto.addComponent<rv::BoxCollider>();
    bike = moto.addComponent<BikeControl>();
    for (const char* name : {"view0", "view1"}) {
      rv::GameObject& v = engine.createObject(name);
      v.transform().setParent(&moto.transform(), false);
      bike->bikeSetting.cameraSwitchView.push_back(&v.transform());
    }
    SceneLoader::playerMoto = &moto;
    rv::GameObject& cam = engine.createObject("MainCamera");
    camera = cam.addComponent<rv::Camera>();
    view = cam.addComponent<BikeCameraFreePlay>();
  }
  void TearDown() override { SceneLoader::reset(); }

  void frames(int n) {
    rv::LogCapture quiet;
    for (int i = 0; i < n; ++i) engine.frame(CAMERA_DT);
  }

  rv::Engine engine;
  rv::Rigidbody* body = nullptr;
  BikeControl* bike = nullptr;
  rv::Camera* camera = nullptr;
  BikeCameraFreePlay* view = nullptr;
};

TEST_F(BikeCameraFreePlayTest, TakesThePlayersBikeAFewFramesAfterItStarts) {
  frames(5);
  EXPECT_EQ(view->target, nullptr) << "the scene assembly is given 0.3 s to make the bike";
  frames(15);
  ASSERT_EQ(view->target, &bike->transform());
  EXPECT_EQ(view->bikeScript, bike);
  EXPECT_EQ(view->myRigidbody, body);
  EXPECT_EQ(view->cameraSwitchView.size(), 2u);
}

TEST_F(BikeCameraFreePlayTest, TheSwitchCyclesFollowThenEachViewPointThenFollow) {
  frames(20);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    view->CameraSwitch();
    seen.push_back(view->Switch);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  frames(1);
  EXPECT_EQ(view->transform().position(), bike->bikeSetting.cameraSwitchView[0]->position());
}

TEST_F(BikeCameraFreePlayTest, RightingTheBikeTwiceWithinTwoSecondsPushesItOnce) {
  frames(20);
  bike->setEnabled(false);  // only the push moves the body
  view->RestBike();
  frames(1);
  const float afterFirst = body->velocity().y;
  EXPECT_GT(afterFirst, 1.f);
  body->setVelocity({});
  view->RestBike();  // within the cool-down
  frames(1);
  EXPECT_FLOAT_EQ(body->velocity().y, 0.f);
  frames(100);  // 2 s later it may push again
  view->RestBike();
  frames(1);
  EXPECT_GT(body->velocity().y, 1.f);
}

TEST_F(BikeCameraFreePlayTest, FieldOfViewGrowsWithSpeedBetween35And90Degrees) {
  struct Case {
    float speed, fov;
  };
  for (const Case& c : {Case{0, 35}, Case{-50, 35}, Case{100, 45}, Case{549, 89.9f}, Case{550, 90}, Case{900, 90}})
    EXPECT_NEAR(BikeCameraFreePlay::fieldOfViewFor(c.speed), c.fov, 1e-4f) << c.speed;
  frames(20);
  bike->setEnabled(false);
  bike->speed = 200.f;
  frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55.f);
}

TEST_F(BikeCameraFreePlayTest, TheFollowViewSitsBehindTheBikeAtItsDistanceAndPitch) {
  frames(20);
  bike->setEnabled(false);
  bike->transform().setPosition({10.f, 0.f, 20.f});
  frames(200);  // the yaw settles
  const rv::Vector3 pivot = bike->transform().position() + rv::Vector3{0.f, view->height, 0.f};
  EXPECT_NEAR((view->transform().position() - pivot).magnitude(), view->distance, 1e-3f);
  EXPECT_LT(view->transform().position().z, pivot.z) << "behind a bike facing +z";
  EXPECT_NEAR(view->transform().eulerAngles().x, view->Angle, 1e-2f);
}

}  // namespace
}  // namespace rivora
