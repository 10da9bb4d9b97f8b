// The chase camera: where SmoothFollow puts the camera in each of its views and how SmoothLookat rolls it.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraRig.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "race/RaceListener.h"

namespace rivora {
namespace {

using rv::MathUtil;
using rv::Vector3;
using test::CameraRig;

float yawOf(const Vector3& v) { return std::atan2(v.x, v.z) * MathUtil::RAD2DEG; }
Vector3 ground(Vector3 v) { return {v.x, 0.f, v.z}; }
float angleGap(float a, float b) { return std::fabs(MathUtil::deltaAngle(a, b)); }

// Where a fresh placement puts the camera: `distance` straight behind the bike, `normalHeight` above it.
Vector3 freshPlacement(const CameraRig& r) {
  Vector3 p = r.bikePos() - rv::Quaternion::euler(0.f, r.bikeYaw(), 0.f) * Vector3::forward() * r.follow->distance;
  p.y = r.bikePos().y + r.follow->normalHeight;
  return p;
}

void expectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(SmoothFollow, DistanceHeightAndFieldOfViewGrowWithSpeedUpToTheTopSpeed) {
  struct Case {
    float speedRatio, distance, height, fieldOfView;
  };
  for (const Case c : {Case{0.f, 4.5f, 1.8f, 60.f}, Case{0.5f, 5.25f, 2.1f, 80.f}, Case{1.f, 6.f, 2.4f, 100.f},
                       Case{1.5f, 6.f, 2.4f, 100.f}}) {
    CameraRig r;
    r.ctrl->speed = c.speedRatio * CameraRig::topSpeed;
    r.run(250);
    const Vector3 offset = r.cam().position() - r.bikePos();
    EXPECT_NEAR(ground(offset).magnitude(), c.distance, 1e-3f) << "speed ratio " << c.speedRatio;
    EXPECT_NEAR(offset.y, c.height, 1e-3f) << "speed ratio " << c.speedRatio;
    EXPECT_NEAR(r.camera->fieldOfView, c.fieldOfView, 1e-3f) << "speed ratio " << c.speedRatio;
    EXPECT_LT(angleGap(yawOf(offset), r.bikeYaw() + 180.f), 0.05f) << "straight behind the bike";
    const Vector3 toLook = (r.look->position() - r.cam().position()).normalized();
    EXPECT_GT(Vector3::dot(r.cam().forward(), toLook), 0.9999f) << "looking at the look point";
  }
}

TEST(SmoothFollow, LookBackSitsAboveTheRiderFacingBackAndReleasingItPlacesTheCameraBehindAtOnce) {
  CameraRig r;
  r.run(50);
  r.gc->isSwitchVision = true;
  r.run(1);
  const Vector3 look = r.look->position();
  expectNear(r.cam().position(), {look.x, look.y + r.follow->backVisionHeight, look.z}, 1e-4f, "look-back");
  EXPECT_LT(angleGap(r.cam().eulerAngles().y, r.bikeYaw() + 180.f), 1e-3f);
  EXPECT_FALSE(r.lookat->enabled()) << "the look-back view keeps its own orientation";
  r.run(20);

  r.gc->isSwitchVision = false;
  r.run(1);
  expectNear(r.cam().position(), freshPlacement(r), 1e-3f, "one frame after the release");
  EXPECT_TRUE(r.lookat->enabled());
}

TEST(SmoothFollow, FreeRideCameraSwitchSwingsTheCameraSeventyDegreesToEitherSide) {
  struct Case {
    int camSwitchPos;
    float side;
  };
  for (const Case c : {Case{0, 0.f}, Case{1, 70.f}, Case{2, -70.f}}) {
    CameraRig r;
    GameController::isFreePlay = true;
    r.run(50);
    r.gc->camSwitchPos = c.camSwitchPos;
    r.run(1);
    const float wanted = r.bikeYaw() + 180.f + c.side;
    const float firstFrame = angleGap(yawOf(r.cam().position() - r.bikePos()), wanted);
    if (c.side != 0.f) {
      EXPECT_GT(firstFrame, 50.f) << "swings with the yaw damping, does not jump";
    }
    r.run(300);
    EXPECT_LT(angleGap(yawOf(r.cam().position() - r.bikePos()), wanted), 0.05f) << "switch " << c.camSwitchPos;
    EXPECT_NEAR(ground(r.cam().position() - r.bikePos()).magnitude(), r.follow->minDis, 1e-3f);
  }
}

TEST(SmoothFollow, AfterTheFinishTheCameraStandsAheadAndToTheRightOfTheBike) {
  CameraRig r;
  r.gc->isSwitchVision = true;  // finishing while looking back
  r.run(5);
  r.gc->hasComplete = true;
  r.run(300);
  EXPECT_TRUE(r.lookat->enabled()) << "the showcase view looks at the bike";
  const Vector3 ahead = rv::Quaternion::euler(0.f, r.bikeYaw(), 0.f) * Vector3{1.f, 0.f, 1.f} * r.follow->maxDis;
  expectNear(r.cam().position(), r.bikePos() + ahead + Vector3{0.f, r.follow->normalHeight, 0.f}, 1e-3f,
             "showcase");
}

TEST(SmoothFollow, ATargetWithoutABikeControllerIsReportedOnceAndTheCameraStaysPut) {
  CameraRig r;
  r.run(10);
  rv::GameObject& prop = r.engine.createObject("prop");
  prop.transform().setPosition({50.f, 0.f, 50.f});
  r.follow->target = &prop.transform();
  r.follow->myCtrl = nullptr;
  const Vector3 before = r.cam().position();
  rv::LogCapture log;
  r.run(20);
  EXPECT_EQ(log.countContaining("there is no moto controller!"), 1);
  EXPECT_EQ(r.cam().position(), before);
}

TEST(SmoothFollow, ACrashRidesAndShakesWithTheBikeThenHandsBackToTheRaceController) {
  CameraRig r;
  r.run(50);
  r.camera->fieldOfView = 90.f;
  r.raceCamera->disableCameraControl(r.bike->transform());
  EXPECT_EQ(r.cam().parent(), &r.bike->transform());
  EXPECT_FALSE(r.lookat->enabled());
  EXPECT_FLOAT_EQ(r.camera->fieldOfView, 60.f);
  const Vector3 onBike = r.cam().localPosition();
  r.run(10);
  EXPECT_GT((r.cam().localPosition() - onBike).magnitude(), 1e-3f) << "the shake moves the camera";
  r.run(45);  // past the 1 s shake
  EXPECT_EQ(r.cam().parent(), nullptr);
  EXPECT_FALSE(r.follow->enabled());
  EXPECT_FALSE(r.follow->isShake);
  EXPECT_EQ(r.hud.blackScreens, 1) << "the screen fades out until the bike is back";

  r.raceCamera->enableCameraControl();
  EXPECT_TRUE(r.follow->enabled());
  EXPECT_TRUE(r.lookat->enabled());
  expectNear(r.cam().position(), freshPlacement(r), 1e-4f, "back behind the bike at once");
}

TEST(SmoothFollow, ARestartDuringTheShakeTakesTheCameraOffTheBikeForGood) {
  CameraRig r;
  r.run(10);
  r.raceCamera->disableCameraControl(r.bike->transform());
  r.gc->isSwitchVision = true;
  r.run(5);
  r.follow->reset();
  EXPECT_EQ(r.cam().parent(), nullptr);
  EXPECT_FALSE(r.gc->isSwitchVision);
  r.run(60);
  EXPECT_TRUE(r.follow->enabled()) << "the shake's end no longer comes";
  EXPECT_TRUE(r.lookat->enabled());
}

TEST(RaceCamera, OnlyThePlayersCrashAndRecoveryMoveTheCamera) {
  for (const bool ai : {true, false}) {
    CameraRig r;
    r.run(10);
    r.ctrl->isAI = ai;
    RaceListener::notify(&RaceListener::bikeCrashed, *r.ctrl, r.bike->transform());
    EXPECT_EQ(r.follow->isShake, !ai) << (ai ? "an AI bike" : "the player's bike");
    EXPECT_EQ(r.lookat->enabled(), ai);
    r.run(60);  // past the shake
    RaceListener::notify(&RaceListener::bikeBackOnTrack, *r.ctrl, true);
    EXPECT_TRUE(r.follow->enabled()) << (ai ? "an AI bike" : "the player's bike");
    EXPECT_TRUE(r.lookat->enabled());
  }
}

TEST(SmoothLookat, RollsAgainstTheSteeringWhileTheRaceRuns) {
  struct Case {
    const char* what;
    float rotationSpeed, steer;
    bool startRace, complete;
    float startRoll, roll;
  };
  for (const Case c : {Case{"steering right rolls left", 3.f, 1.f, true, false, 0.f, -20.f},
                       Case{"half left", 3.f, -0.5f, true, false, 0.f, 10.f},
                       Case{"rotationSpeed 0 keeps the roll", 0.f, 1.f, true, false, 15.f, 15.f},
                       Case{"level after the finish", 3.f, 1.f, true, true, 15.f, 0.f},
                       Case{"level before the start", 3.f, 1.f, false, false, 15.f, 0.f}}) {
    CameraRig r;
    r.run(50);
    r.lookat->rotationSpeed = c.rotationSpeed;
    r.hud.steering = c.steer;
    r.gc->startRace = c.startRace;
    r.gc->hasComplete = c.complete;
    const Vector3 e = r.cam().eulerAngles();
    r.cam().setEulerAngles({e.x, e.y, c.startRoll});
    r.run(200);
    EXPECT_LT(angleGap(r.cam().eulerAngles().z, c.roll), 0.05f) << c.what;
  }
}

TEST(SmoothFollow, InASteadyTurnTheChaseViewLeadsTheBikesHeading) {
  constexpr float SPEED = 20.f;  // m/s along the heading
  struct Case {
    float turnRate;    // degrees per second, positive to the right
    float leadAtLeast; // degrees the view must be ahead of the heading, into the turn
  };
  for (const Case c : {Case{40.f, 4.f}, Case{-40.f, 4.f}, Case{15.f, 1.5f}, Case{0.f, 0.f}}) {
    CameraRig r;
    r.gc->startRace = true;
    r.ctrl->speed = 100.f;
    float yaw = r.bikeYaw();
    Vector3 p = r.bikePos();
    for (int i = 0; i < 250; ++i) {  // 5 s: long past the swing's settling
      yaw += c.turnRate * CameraRig::dt;
      p += rv::Quaternion::euler(0.f, yaw, 0.f) * Vector3::forward() * (SPEED * CameraRig::dt);
      r.placeBike(p, yaw);
      r.run(1);
    }
    const float viewAhead = MathUtil::deltaAngle(r.bikeYaw(), yawOf(r.cam().forward()));
    const float intoTurn = c.turnRate >= 0.f ? viewAhead : -viewAhead;
    EXPECT_GE(intoTurn, c.leadAtLeast) << c.turnRate << " degrees/s: the view looks into the turn";
    EXPECT_LE(std::fabs(viewAhead), r.follow->maxTurnLead) << c.turnRate << " degrees/s";
  }
}

TEST(SmoothFollow, AWallBehindTheBikePullsTheCameraInOnTheBikesSide) {
  // Without a wall; with one in a drawn frame; with one in frames nobody draws (a headless race casts no wall ray,
  // and the camera stands where the chase puts it).
  struct Case {
    bool wall, drawn;
  };
  for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
    const bool pulledIn = c.wall && c.drawn;
    CameraRig r;
    const Vector3 back = rv::Quaternion::euler(0.f, r.bikeYaw(), 0.f) * Vector3::back();
    const Vector3 wallAt = r.bikePos() + back * 2.5f;  // a barrier 2.5 m behind, across the view
    if (c.wall) {
      rv::GameObject& w = r.engine.createObject("barrier");
      w.transform().setPositionAndRotation(wallAt, rv::Quaternion::euler(0.f, r.bikeYaw(), 0.f));
      w.addComponent<rv::BoxCollider>()->setSize({20.f, 10.f, 0.4f});
    }
    r.run(100, c.drawn);
    const Vector3 cam = r.cam().position();
    const float behindWall = Vector3::dot(cam - wallAt, back);  // > 0: on the far side of the wall
    if (pulledIn) {
      EXPECT_LT(behindWall, -0.2f) << "the camera stays in front of the wall, with the bike";
      EXPECT_GT(Vector3::distance(cam, r.look->position()), r.follow->minWallDistance - 0.01f);
    } else {
      EXPECT_GT(behindWall, 1.f) << "no wall (or no frame drawn): the camera stands its full distance behind";
    }
  }
}

TEST(SmoothFollow, TheComfortSettingsReduceTheViewsWideningAndTheShakeToNone) {
  // Top speed: the view widens by the setting's share of 60..100 degrees.
  for (const float amount : {1.f, 0.5f, 0.f}) {
    CameraRig r;
    r.follow->speedViewAmount = amount;
    r.ctrl->speed = CameraRig::topSpeed;
    r.run(250);
    EXPECT_NEAR(r.camera->fieldOfView, 60.f + 40.f * amount, 1e-3f) << amount;
  }
  // A crash without shake: the camera rides the bike still.
  CameraRig r;
  r.follow->shakeAmount = 0.f;
  r.run(50);
  r.raceCamera->disableCameraControl(r.bike->transform());
  const Vector3 onBike = r.cam().localPosition();
  r.run(10);
  EXPECT_LT((r.cam().localPosition() - onBike).magnitude(), 1e-5f) << "no shake";
}

}  // namespace
}  // namespace rivora
