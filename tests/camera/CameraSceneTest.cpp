// The "Racing" scene's cameras and minimap as a quick race sets them up, on cooked tracks.
#include <gtest/gtest.h>

#include <cmath>

#include "bike/BikeControl.h"
#include "camera/MiniMap.h"
#include "camera/RaceCamera.h"
#include "camera/SmoothFollow.h"
#include "camera/SmoothLookat.h"
#include "core/DataCommands.h"
#include "core/GlobalData.h"
#include "core/TrackData.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

using rv::Vector3;

constexpr float MAX_ROLL_DEGREES = 5.f;  // the chase view's roll at full steering

class CameraSceneTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    app = test::gameApplication(save.path());
    GameController::debugMode2 = false;
    initialiseGameData(app->resources(), app->saveDir());
  }
  void TearDown() override {
    app.reset();
    GameController::debugMode2 = true;
  }

  rv::test::TempDir save{"rivora-camera"};
  std::unique_ptr<rv::Application> app;
};

TEST_P(CameraSceneTest, TheMainCameraChasesThePlayerAndTheMinimapMarksEveryBikeOnTheMap) {
  GlobalData::currentRaceType = RaceType::QuickRace;
  GlobalData::currentPlayMethod = PlayMethod::Normal;
  GlobalData::currentTrackID = GetParam();
  GlobalData::currentPlayerMotoID = 2;
  rv::Engine& engine = app->engine();
  engine.loadScene("Racing");
  for (int i = 0; i < 100; ++i) engine.frame(0.02f);
  ASSERT_TRUE(GameController::instance);
  const GameController& gc = *GameController::instance;
  ASSERT_TRUE(SceneLoader::playerMoto);
  const rv::Transform& bike = SceneLoader::playerMoto->transform();

  const rv::GameObject* cameraObject = engine.find("MainCamera");
  const RaceCamera* rc = cameraObject ? cameraObject->getComponent<RaceCamera>() : nullptr;
  ASSERT_TRUE(rc && rc->mainCamera);
  EXPECT_EQ(rc->mainCamera, cameraObject);
  ASSERT_TRUE(rc->cameraFollow && rc->cameraLookat);
  EXPECT_EQ(rc->cameraFollow->target, &bike);
  EXPECT_EQ(rc->cameraFollow->myCtrl, gc.playerMoto);
  EXPECT_EQ(rc->cameraLookat->target, bike.find("cameraLookTarget"));
  EXPECT_LE(rc->cameraLookat->maxAngleZ, MAX_ROLL_DEGREES) << "full steering rolls the view a little, not 20 degrees";
  EXPECT_GT(rc->cameraFollow->turnLeadSeconds, 0.f) << "the chase view leads the bike's turns";
  const Vector3 offset = rc->mainCamera->transform().position() - bike.position();
  const Vector3 behind{offset.x, 0.f, offset.z};
  EXPECT_NEAR(behind.magnitude(), rc->cameraFollow->minDis, 0.05f) << "at rest on the grid";
  EXPECT_LT(Vector3::dot(behind.normalized(), bike.forward()), -0.99f) << "behind the bike";
  EXPECT_NEAR(offset.y, rc->cameraFollow->minHeight, 0.2f);

  const MiniMap* map = MiniMap::instance;
  ASSERT_TRUE(map);
  ASSERT_TRUE(map->mapped()) << "track " << GetParam() << " has its four reference points";
  ASSERT_EQ(map->miniPoint.size(), 6u);
  // Every cooked map fills a 0.6 m square whose middle the catalogue puts at (0, 0, 1.134).
  for (const rv::Transform* marker : map->miniPoint) {
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->gameObject().activeSelf());
    EXPECT_LT(std::abs(marker->position().x), 0.32f) << marker->gameObject().name();
    EXPECT_LT(std::abs(marker->position().z - 1.134f), 0.32f) << marker->gameObject().name();
  }
  // The map is drawn only by its own camera, over the main view, and every marker is within that camera's view.
  const rv::Camera* main = rc->mainCamera->getComponent<rv::Camera>();
  ASSERT_TRUE(gc.uiCamera);
  const rv::Camera* mapCamera = gc.uiCamera->gameObject().getComponent<rv::Camera>();
  ASSERT_TRUE(main && mapCamera);
  EXPECT_FLOAT_EQ(main->fieldOfView, 60.f) << "at rest";
  const std::uint32_t mapLayer = 1u << rv::Layers::MiniMap;
  EXPECT_EQ(main->cullingMask & mapLayer, 0u);
  EXPECT_EQ(mapCamera->cullingMask, mapLayer);
  EXPECT_GT(mapCamera->depth, main->depth);
  EXPECT_EQ(mapCamera->clearFlags, rv::CameraClearFlags::Depth);
  const rv::Screen& screen = engine.screen();
  const float aspect = mapCamera->rect.width * static_cast<float>(screen.width) /
                       (mapCamera->rect.height * static_cast<float>(screen.height));
  const float halfV = 0.5f * mapCamera->fieldOfView * rv::MathUtil::DEG2RAD;
  const float halfH = std::atan(std::tan(halfV) * aspect);
  for (const rv::Transform* marker : map->miniPoint) {
    const Vector3 v = gc.uiCamera->inverseTransformPoint(marker->position());
    ASSERT_GT(v.z, 0.f) << marker->gameObject().name();
    EXPECT_LT(std::abs(std::atan2(v.y, v.z)), halfV) << marker->gameObject().name() << " in view";
    EXPECT_LT(std::abs(std::atan2(v.x, v.z)), halfH) << marker->gameObject().name() << " in view";
  }

  const rv::GameObject* first = engine.find("miniPoints/mini0");
  ASSERT_TRUE(first);
  const Vector3 mapped = bike.position() * map->k + map->b;
  EXPECT_NEAR(first->transform().position().x, mapped.x, 1e-4f) << "the scene's first marker is the player's";
  EXPECT_NEAR(first->transform().position().z, mapped.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AllTracks, CameraSceneTest, ::testing::Range(0, TrackData::trackCount));

}  // namespace
}  // namespace rivora
