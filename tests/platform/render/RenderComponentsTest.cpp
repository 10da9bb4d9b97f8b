#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../resources/ResourcesTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/Prefab.h"

namespace rv {
namespace {

using json = nlohmann::json;

class RenderComponentsTest : public ::testing::Test {
 protected:
  RenderComponentsTest() : store(content.path(), content.path()) {
    registerDefaultLoaders(store);
    registerRenderComponents(registry);
    engine.setResources(&store);
    restest::writeFile(content.path() / "materials" / "dust.mat.json", R"({"shader": "Additive"})");
  }

  GameObject* instantiate(json component) {
    Prefab prefab(json{{"name", "o"}, {"components", {std::move(component)}}}, "o.prefab.json", store);
    return prefab.instantiate(engine, registry);
  }

  restest::TempDir content;
  Resources store;
  ComponentRegistry registry;
  Engine engine;
};

TEST_F(RenderComponentsTest, EveryFieldReachesItsComponent) {
  GameObject* o = instantiate({{"type", "Camera"},
                               {"fieldOfView", 45},
                               {"orthographic", true},
                               {"orthographicSize", 12},
                               {"nearClipPlane", 0.5},
                               {"farClipPlane", 800},
                               {"rect", {0.75, 0.5, 0.25, 0.5}},
                               {"depth", 2},
                               {"cullingMask", {"MiniMap", "Road"}},
                               {"clearFlags", "Depth"},
                               {"backgroundColor", {0, 0, 0, 0}},
                               {"layerCullDistances", {0, 0, 0, 0, 0, 0, 0, 0, 150}},
                               {"targetTexture", {{"width", 256}, {"height", 128}}}});
  ASSERT_TRUE(o);
  const Camera* c = o->getComponent<Camera>();
  EXPECT_FLOAT_EQ(c->fieldOfView, 45.f);
  EXPECT_TRUE(c->orthographic);
  EXPECT_FLOAT_EQ(c->orthographicSize, 12.f);
  EXPECT_FLOAT_EQ(c->nearClipPlane, 0.5f);
  EXPECT_FLOAT_EQ(c->farClipPlane, 800.f);
  EXPECT_FLOAT_EQ(c->rect.x, 0.75f);
  EXPECT_FLOAT_EQ(c->rect.height, 0.5f);
  EXPECT_FLOAT_EQ(c->depth, 2.f);
  EXPECT_EQ(c->cullingMask, (1u << 11) | (1u << 8));
  EXPECT_EQ(c->clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(c->backgroundColor, Color::clear());
  EXPECT_FLOAT_EQ(c->layerCullDistances[8], 150.f);
  EXPECT_FLOAT_EQ(c->layerCullDistances[9], 0.f);
  ASSERT_TRUE(c->targetTexture);
  EXPECT_EQ(c->targetTexture->width(), 256);
  EXPECT_EQ(c->targetTexture->height(), 128);

  o = instantiate({{"type", "Light"}, {"color", {1, 0.9, 0.8}}, {"intensity", 1.5}});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->getComponent<Light>()->color, Color(1.f, 0.9f, 0.8f, 1.f));
  EXPECT_FLOAT_EQ(o->getComponent<Light>()->intensity, 1.5f);

  o = instantiate({{"type", "LensFlare"}, {"brightness", 0}, {"color", {1, 0, 0}}, {"size", 2}});
  ASSERT_TRUE(o);
  EXPECT_FLOAT_EQ(o->getComponent<LensFlare>()->brightness, 0.f);
  EXPECT_FLOAT_EQ(o->getComponent<LensFlare>()->size, 2.f);

  o = instantiate({{"type", "ParticleSystem"},
                   {"duration", 2},
                   {"loop", false},
                   {"playOnAwake", false},
                   {"startLifetime", 0.8},
                   {"startSpeed", 3},
                   {"startSize", 0.2},
                   {"endSizeScale", 2},
                   {"startColor", {0.5, 0.4, 0.3, 1}},
                   {"endAlphaScale", 0.5},
                   {"gravityModifier", -0.1},
                   {"rateOverTime", 40},
                   {"coneAngle", 10},
                   {"shapeRadius", 0.3},
                   {"maxParticles", 64},
                   {"emissionEnabled", false},
                   {"bursts", {{{"time", 0.5}, {"count", 12}}}},
                   {"material", {{"asset", "materials/dust"}}}});
  ASSERT_TRUE(o);
  const ParticleSystem* p = o->getComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(p->duration, 2.f);
  EXPECT_FALSE(p->loop);
  EXPECT_FALSE(p->playOnAwake);
  EXPECT_FLOAT_EQ(p->startLifetime, 0.8f);
  EXPECT_FLOAT_EQ(p->startSpeed, 3.f);
  EXPECT_FLOAT_EQ(p->startSize, 0.2f);
  EXPECT_FLOAT_EQ(p->endSizeScale, 2.f);
  EXPECT_EQ(p->startColor, Color(0.5f, 0.4f, 0.3f, 1.f));
  EXPECT_FLOAT_EQ(p->endAlphaScale, 0.5f);
  EXPECT_FLOAT_EQ(p->gravityModifier, -0.1f);
  EXPECT_FLOAT_EQ(p->rateOverTime, 40.f);
  EXPECT_FLOAT_EQ(p->coneAngle, 10.f);
  EXPECT_FLOAT_EQ(p->shapeRadius, 0.3f);
  EXPECT_EQ(p->maxParticles, 64);
  EXPECT_FALSE(p->emissionEnabled);
  ASSERT_EQ(p->bursts.size(), 1u);
  EXPECT_FLOAT_EQ(p->bursts[0].time, 0.5f);
  EXPECT_EQ(p->bursts[0].count, 12);
  ASSERT_TRUE(p->material);
  EXPECT_EQ(p->material->shader(), "Additive");
}

TEST_F(RenderComponentsTest, BadValuesAreReportedAtTheirPath) {
  struct Case {
    json component;
    std::string where;
    std::string what;
  };
  const Case cases[] = {
      {{{"type", "Camera"}, {"fieldOfView", 180}}, "/fieldOfView", "must be between 0 and 180 degrees"},
      {{{"type", "Camera"}, {"nearClipPlane", 0}}, "/nearClipPlane", "must be > 0"},
      {{{"type", "Camera"}, {"farClipPlane", 0.1}}, "/farClipPlane", "must be beyond nearClipPlane"},
      {{{"type", "Camera"}, {"rect", {0, 0, 1}}}, "/rect", "expected [x, y, width, height]"},
      {{{"type", "Camera"}, {"cullingMask", {"Road", "Sky"}}}, "/cullingMask", "entry 1 is not a layer name"},
      {{{"type", "Camera"}, {"clearFlags", "Colour"}}, "/clearFlags", "\"Colour\" is not one of"},
      {{{"type", "Camera"}, {"layerCullDistances", {-1}}}, "/layerCullDistances", "expected up to 32 distances"},
      {{{"type", "Camera"}, {"targetTexture", {{"width", 0}, {"height", 64}}}}, "/targetTexture", "expected {\"width\": pixels"},
      {{{"type", "Light"}, {"intensity", -1}}, "/intensity", "must be ≥ 0"},
      {{{"type", "LensFlare"}, {"size", -2}}, "/size", "must be ≥ 0"},
      {{{"type", "ParticleSystem"}, {"maxParticles", -1}}, "/maxParticles", "must be between 0 and 100000"},
      {{{"type", "ParticleSystem"}, {"bursts", {{{"time", -1}, {"count", 3}}}}}, "/bursts", "expected [{"},
      {{{"type", "ParticleSystem"}, {"startLifetime", 0}}, "/startLifetime", "must be > 0"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(instantiate(c.component)) << c.component.dump();
    const std::string line = "o.prefab.json: /components/0" + c.where + ": ";
    EXPECT_NE(log.text().find(line + c.what), std::string::npos) << c.component.dump() << "\n" << log.text();
    EXPECT_EQ(log.count(LogLevel::Error), 1) << c.component.dump() << "\n" << log.text();
  }
}

}  // namespace
}  // namespace rv
