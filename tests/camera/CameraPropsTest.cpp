// The small camera components: narrow screens, the bike's look point, tree cards and scrolling arrow signs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "camera/ArrowUVOffset.h"
#include "camera/CameraLookTarget.h"
#include "camera/TestCamera.h"
#include "camera/TreeLookCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"

namespace rivora {
namespace {

using rv::Vector3;

TEST(TestCamera, WidensTheOrthographicViewOnScreensNarrowerThanTheDesignSize) {
  struct Case {
    int width, height;
    float orthographicSize;  // 5 is the camera's own, left alone
  };
  for (const Case c : {Case{1280, 720, 5.f}, Case{800, 480, 5.f}, Case{1024, 768, 1.25f}, Case{960, 960, 5.f / 3.f},
                       Case{480, 800, 5.f}}) {
    rv::Engine engine;
    engine.screen().width = c.width;
    engine.screen().height = c.height;
    rv::GameObject& o = engine.createObject("camera");
    rv::Camera* camera = o.addComponent<rv::Camera>();
    o.addComponent<TestCamera>();
    EXPECT_NEAR(camera->orthographicSize, c.orthographicSize, 1e-5f) << c.width << " x " << c.height;
  }
}

TEST(CameraLookTarget, StaysStraightAboveTheBikeWhateverItsLeanAndPitch) {
  rv::Engine engine;
  rv::GameObject& bike = engine.createObject("moto");
  rv::GameObject& point = engine.createObject("cameraLookTarget", &bike.transform());
  point.transform().setLocalPosition({0.f, 1.75f, 0.4f});
  point.addComponent<CameraLookTarget>()->cameraLookHeight = 1.6f;
  bike.transform().setPositionAndRotation({3.f, 2.f, -7.f}, rv::Quaternion::euler(10.f, 75.f, 35.f));
  engine.frame(0.02f);
  const Vector3 p = point.transform().position();
  EXPECT_NEAR(p.x, 3.f, 1e-4f);
  EXPECT_NEAR(p.y, 3.6f, 1e-4f);
  EXPECT_NEAR(p.z, -7.f, 1e-4f);
}

TEST(TreeLookCamera, TurnsTheCardAboutTheVerticalOnlyTowardsTheMainCamera) {
  struct Case {
    Vector3 camera;
    float yaw;
  };
  for (const Case c : {Case{{10.f, 5.f, 10.f}, 45.f}, Case{{-5.f, -2.f, 0.f}, 270.f}, Case{{0.f, 30.f, -4.f}, 180.f},
                       Case{{0.f, 30.f, 0.f}, 20.f}}) {  // straight overhead: the card keeps its yaw
    rv::Engine engine;
    rv::GameObject& camera = engine.createObject("MainCamera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(c.camera);
    rv::GameObject& card = engine.createObject("tree");
    card.transform().setEulerAngles({0.f, 20.f, 0.f});
    card.addComponent<TreeLookCamera>();
    engine.frame(0.02f);
    EXPECT_NEAR(card.transform().eulerAngles().y, 20.f, 1e-3f) << "no frame drawn, no turn";
    engine.prepareDraw();  // what the renderer does before it draws
    const Vector3 e = card.transform().eulerAngles();
    EXPECT_NEAR(rv::MathUtil::deltaAngle(e.y, c.yaw), 0.f, 1e-3f) << c.camera.x << ", " << c.camera.z;
    EXPECT_NEAR(rv::MathUtil::deltaAngle(e.x, 0.f), 0.f, 1e-3f) << "stays upright";
    EXPECT_NEAR(rv::MathUtil::deltaAngle(e.z, 0.f), 0.f, 1e-3f) << "stays upright";
  }
}

TEST(ArrowUVOffset, ScrollsTenTextureWidthsPerSecondHoweverManySignsShareTheMaterial) {
  for (int signs : {1, 3}) {
    rv::Engine engine;
    auto material = std::make_shared<rv::Material>();
    material->setMainTextureOffset({0.25f, 0.5f});
    for (int i = 0; i < signs; ++i) {
      rv::GameObject& sign = engine.createObject("arrows");
      sign.addComponent<rv::MeshRenderer>()->materials.push_back(material);
      sign.addComponent<ArrowUVOffset>();
    }
    const float dt = 0.013f;
    engine.frame(dt);
    for (int frame = 0; frame < 20; ++frame) {
      const float before = material->mainTextureOffset().x;
      engine.frame(dt);
      const float after = material->mainTextureOffset().x;
      // 0.13 widths towards −u each frame, within one width.
      EXPECT_NEAR(rv::MathUtil::repeat(before - after, 1.f), 0.13f, 1e-4f) << signs << " signs, frame " << frame;
      EXPECT_GE(after, 0.f);
      EXPECT_LT(after, 1.f);
    }
    EXPECT_FLOAT_EQ(material->mainTextureOffset().y, 0.5f);
  }
}

}  // namespace
}  // namespace rivora
