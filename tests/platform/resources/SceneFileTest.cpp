#include "ResourcesTestSupport.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/RenderSettings.h"
#include "platform/resources/SceneLoading.h"

namespace rv {
namespace {

using namespace restest;

class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() { installSceneResolver(engine, world.store, world.registry); }
  ResourceWorld world;
  Engine& engine = world.engine;
};

TEST_F(SceneFileTest, ResolverKnowsTheSceneFilesOnly) {
  EXPECT_TRUE(engine.hasScene("Track"));
  EXPECT_FALSE(engine.hasScene("Nowhere"));
  EXPECT_FALSE(engine.hasScene("../scenes/Track"));
  EXPECT_FALSE(engine.hasScene("scenes/Track"));
}

TEST_F(SceneFileTest, LoadSceneBuildsTheObjectsAndRenderSettings) {
  LogCapture log;
  engine.loadScene("Track");
  engine.frame(0.02f);
  EXPECT_EQ(log.count(LogLevel::Warning), 0) << log.text();
  ASSERT_EQ(engine.activeScene().name(), "Track");

  GameObject* road = engine.find("Road");
  ASSERT_TRUE(road);
  EXPECT_EQ(road->layer(), Layers::Road);
  ASSERT_TRUE(road->getComponent<MeshFilter>()->mesh);
  EXPECT_EQ(road->getComponent<MeshFilter>()->mesh, world.store.load<Mesh>("models/road"));
  const auto& materials = road->getComponent<MeshRenderer>()->materials;
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0], world.store.load<Material>("materials/Road"));
  EXPECT_FALSE(materials[1]);

  GameObject* player = engine.find("Player");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->transform().position(), Vector3(0, 0, 10));
  Probe* camera = engine.find("Camera")->getComponent<Probe>();
  EXPECT_EQ(camera->target, player);
  EXPECT_EQ(camera->pivot, &engine.find("Player/Body")->transform());
  EXPECT_EQ(camera->spinner, engine.find("Player/Body")->getComponent<Spinner>());
  EXPECT_TRUE(camera->refsSetAtAwake);

  const RenderSettings* settings = engine.activeScene().findSystem<RenderSettings>();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ambientColor, Color(0.1f, 0.2f, 0.3f, 1.f));
  ASSERT_TRUE(settings->skyMaterial);
  EXPECT_EQ(settings->skyMaterial->shader(), "Skybox");
}

TEST_F(SceneFileTest, AsyncLoadPreparesOverSeveralFramesWithRisingProgress) {
  std::shared_ptr<AsyncOperation> op = engine.loadSceneAsync("Track");
  std::vector<float> progress;
  bool roadBeforeDone = false;
  bool meshPreloaded = false;
  for (int frame = 0; frame < 30 && !op->isDone; ++frame) {
    engine.frame(0.02f);
    progress.push_back(op->progress);
    if (!op->isDone) {
      roadBeforeDone = roadBeforeDone || engine.find("Road");
      meshPreloaded = meshPreloaded || world.store.isCached(typeid(Mesh), "models/road");
    }
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(op->cancelled);
  // A start frame, the file, five assets (sky, mesh, road material, bike prefab, note), then the activation.
  EXPECT_EQ(progress.size(), 8u);
  EXPECT_GT(progress.front(), 0.f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]) << "frame " << i;
  EXPECT_FLOAT_EQ(progress.back(), 1.f);
  EXPECT_FALSE(roadBeforeDone);
  EXPECT_TRUE(meshPreloaded);
  EXPECT_TRUE(engine.find("Road"));
}

TEST_F(SceneFileTest, ABrokenSceneIsReportedAndLeavesNothing) {
  LogCapture log;
  EXPECT_FALSE(engine.loadSceneNow("Broken"));
  EXPECT_EQ(log.countContaining("Broken.scene.json: /objects/1/components/0/target: no node \"Nobody\""), 1)
      << log.text();
  engine.frame(0.02f);
  EXPECT_TRUE(engine.activeScene().objects().empty());
  EXPECT_EQ(awakeCount(), 0);
}

TEST_F(SceneFileTest, ASceneWithBadSettingsDoesNotLoad) {
  LogCapture log;
  EXPECT_FALSE(engine.loadSceneNow("BadSettings"));
  EXPECT_EQ(log.countContaining("BadSettings.scene.json: /renderSettings/haze: unknown render setting"), 1)
      << log.text();
}

}  // namespace
}  // namespace rv
