// Free ride's own bike camera: its view cycle, the HUD's side views, the righting push's cool-down, the field of
// view by speed, and the camera placed where the bike stands at the end of the frame.
#include <gtest/gtest.h>

#include <cmath>

#include "bike/BikeControl.h"
#include "freeride/BikeCameraFreePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/GameController.h"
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
  void TearDown() override {
    SceneLoader::reset();
    GameController::isFreePlay = false;
  }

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

// The angle from a to b, degrees, 0..180.
float angleGap(float a, float b) { return std::fabs(rv::MathUtil::deltaAngle(a, b)); }

// The yaw (degrees) of a direction on the ground plane, 0 along +z, 90 along +x.
float yawOf(const rv::Vector3& d) { return std::atan2(d.x, d.z) * rv::MathUtil::RAD2DEG; }

TEST_F(BikeCameraFreePlayTest, TheHudsCameraButtonSwingsTheFollowViewSeventyDegreesToEitherSide) {
  GameController* gc = engine.createObject("GameController").addComponent<GameController>();
  gc->testTrackLength = true;  // builds no race
  frames(20);
  GameController::isFreePlay = true;
  bike->setEnabled(false);
  bike->transform().setPositionAndRotation({10.f, 0.f, 20.f}, rv::Quaternion::euler(0.f, 30.f, 0.f));
  frames(200);
  struct Case {
    int camSwitchPos;
    float side;  // degrees to the right of the bike's heading that the camera looks
  };
  // In the order the button steps through them.
  for (const Case c : {Case{1, 70.f}, Case{2, -70.f}, Case{0, 0.f}}) {
    gc->camSwitchPos = c.camSwitchPos;
    frames(1);
    const float wanted = 30.f + c.side;
    EXPECT_GT(angleGap(view->transform().eulerAngles().y, wanted), 30.f) << "swings, does not jump";
    frames(200);
    EXPECT_LT(angleGap(view->transform().eulerAngles().y, wanted), 0.05f) << "switch " << c.camSwitchPos;
    const rv::Vector3 pivot = bike->transform().position() + rv::Vector3{0.f, view->height, 0.f};
    EXPECT_LT(angleGap(yawOf(pivot - view->transform().position()), wanted), 0.05f) << "looking at the bike";
    EXPECT_NEAR((view->transform().position() - pivot).magnitude(), view->distance, 1e-3f);
    // Righting the bike stands it on its heading, not across the road towards where the camera looks.
    view->RestBike();
    EXPECT_LT(angleGap(bike->transform().eulerAngles().y, 30.f), 0.1f) << "switch " << c.camSwitchPos;
    frames(110);  // past the push's cool-down
    body->setVelocity({});
  }
}

// Moves the bike in the frame step, as the bike's own frame step does, from an object made after the camera.
struct LateMover : rv::Behaviour<LateMover> {
  rv::Transform* bike = nullptr;
  void update() override { bike->translate({0.f, 0.f, 0.5f}); }
};

TEST_F(BikeCameraFreePlayTest, TheCameraStandsWhereTheBikeIsAtTheEndOfTheFrame) {
  frames(20);
  bike->setEnabled(false);
  engine.createObject("mover").addComponent<LateMover>()->bike = &bike->transform();
  frames(100);
  const rv::Vector3 pivot = bike->transform().position() + rv::Vector3{0.f, view->height, 0.f};
  EXPECT_NEAR((view->transform().position() - pivot).magnitude(), view->distance, 1e-3f)
      << "no frame behind the bike it follows";
}

}  // namespace
}  // namespace rivora
