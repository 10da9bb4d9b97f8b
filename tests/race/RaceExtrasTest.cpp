// Tilt steering, the bike's upright collider, free-ride scenery groups and the lane gizmo's prefab fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/FreezeCollider.h"
#include "race/GizmoObject.h"
#include "race/GravityControl.h"
#include "race/GroupController.h"
#include "race/RaceComponents.h"

namespace rivora {
namespace {

constexpr float EXTRAS_FRAME = 1.f / 60.f;

TEST(GravityControl, SteersFromTheSidewaysTiltAndSaturatesFromAbout0714g) {
  struct Case {
    float x, ratio;
  };
  const Case cases[] = {{0.f, 0.f},   {0.25f, 0.35f}, {-0.5f, -0.7f}, {0.7f, 0.98f},
                        {0.72f, 1.f}, {-0.72f, -1.f}, {1.f, 1.f},     {-3.f, -1.f}};
  rv::Input input;
  rv::Engine engine;
  engine.setInput(&input);
  input.handle(rv::InputEvent::accelerometer({0.2f, 0.f, -0.98f}));
  GravityControl* g = engine.createObject("tilt").addComponent<GravityControl>();
  EXPECT_EQ(GravityControl::instance, g);
  engine.frame(EXTRAS_FRAME);
  EXPECT_FLOAT_EQ(g->lowPassFilterFactor, 1.f / 60.f);
  EXPECT_FLOAT_EQ(g->lowPassValue.x, 0.2f) << "the filter starts at the reading of the start";
  for (const Case& c : cases) {
    input.handle(rv::InputEvent::accelerometer({c.x, 0.f, -0.7f}));
    engine.frame(EXTRAS_FRAME);
    EXPECT_NEAR(g->inputRatio, c.ratio, 1e-5f) << "x " << c.x;
  }
  EXPECT_FLOAT_EQ(GravityControl::ratioFromTilt(1.f / 1.4f), 1.f);
  EXPECT_LT(GravityControl::ratioFromTilt(0.71f), 1.f);

  input.handle(rv::InputEvent::accelerometer({1.f, 0.f, 0.f}));
  const rv::Vector3 before = g->lowPassValue;
  const rv::Vector3 v = g->lowPassFilterAccelerometer();
  EXPECT_NEAR(v.x, before.x + (1.f - before.x) / 60.f, 1e-6f) << "one sixtieth of the way to the reading";
  EXPECT_FLOAT_EQ(g->lowPassValue.x, v.x);
}

// A bike leaning into a turn with its upright collider as a child.
struct Bike {
  rv::Engine engine;
  rv::GameObject* body = nullptr;
  rv::GameObject* freeze = nullptr;
  rv::BoxCollider* box = nullptr;
  FreezeCollider* fc = nullptr;

  Bike() {
    body = &engine.createObject("moto");
    body->transform().setRotation(rv::Quaternion::euler(0.f, 30.f, 40.f));
    freeze = &engine.createObject("freezeCollider", &body->transform());
    freeze->transform().setLocalPosition({0.f, 0.5f, 0.2f});
    box = freeze->addComponent<rv::BoxCollider>();
    fc = freeze->addComponent<FreezeCollider>();
    fc->motor = &body->transform();
    engine.frame(EXTRAS_FRAME);
  }
  float width() const { return box->size().x; }
};

TEST(FreezeCollider, StaysUprightUnderTheLeaningBikeOnceTheRaceHasStarted) {
  Bike b;
  EXPECT_FLOAT_EQ(b.width(), 0.7f) << "takes the normal size on start";
  EXPECT_EQ(b.fc->myTransform, &b.freeze->transform());
  EXPECT_NEAR(b.freeze->transform().eulerAngles().z, 40.f, 1e-3f) << "before the start it leans with the bike";

  for (bool viaHook : {false, true}) {
    Bike r;
    if (viaHook)
      r.fc->raceStandIn.startRaceHook = [] { return true; };
    else
      r.fc->raceStandIn.startRace = true;
    r.engine.frame(EXTRAS_FRAME);
    const rv::Vector3 e = r.freeze->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0.f, 1e-3f) << "hook " << viaHook;
    EXPECT_NEAR(e.y, 30.f, 1e-3f) << "hook " << viaHook;
    EXPECT_NEAR(e.z, 0.f, 1e-3f) << "hook " << viaHook;
    EXPECT_NEAR(r.freeze->transform().localPosition().magnitude(), 0.f, 1e-6f);
  }
}

TEST(FreezeCollider, IsThinnerAfterACrashUntilTheReset) {
  Bike b;
  b.freeze->transform().setLocalEulerAngles({0.f, 0.f, -40.f});
  b.fc->setColliderSize(true);
  EXPECT_FLOAT_EQ(b.width(), 0.3f);
  EXPECT_FLOAT_EQ(b.box->size().z, 2.f);
  EXPECT_NEAR(rv::Quaternion::angle(b.freeze->transform().localRotation(), rv::Quaternion::identity()), 0.f,
              1e-3f);
  for (int i = 0; i < 5; ++i) b.engine.frame(EXTRAS_FRAME);
  EXPECT_FLOAT_EQ(b.width(), 0.3f) << "stays thin while down";
  b.fc->reset();
  EXPECT_FLOAT_EQ(b.width(), 0.7f);
}

TEST(GroupController, EnteringShowsTheSceneryAndArmsTheLeaveTriggerAndOtherIndicesDoNothing) {
  struct Case {
    bool enter;
    int index;
    bool changes;
  };
  const Case cases[] = {{true, 0, true}, {false, 1, true}, {true, 2, false}, {true, -1, false}};
  for (const Case& c : cases) {
    rv::Engine engine;
    GroupController* gc = engine.createObject("groups").addComponent<GroupController>();
    for (int i = 0; i < 2; ++i) {
      // Start each group in the opposite of what the call would set, so that every change shows.
      GroupObj g{&engine.createObject("item"), &engine.createObject("in"), &engine.createObject("out")};
      g.objItem->setActive(!c.enter);
      g.colEnter->setActive(c.enter);
      g.clOut->setActive(!c.enter);
      gc->groups.push_back(g);
    }
    gc->SetOnEnter(c.enter, c.index);
    for (int i = 0; i < 2; ++i) {
      const GroupObj& g = gc->groups[static_cast<size_t>(i)];
      const bool set = c.changes && i == c.index;
      EXPECT_EQ(g.objItem->activeSelf(), set ? c.enter : !c.enter) << c.index << " group " << i;
      EXPECT_EQ(g.colEnter->activeSelf(), set ? !c.enter : c.enter) << c.index << " group " << i;
      EXPECT_EQ(g.clOut->activeSelf(), set ? c.enter : !c.enter) << c.index << " group " << i;
    }
  }
}

struct Prefabs {
  rv::Resources store{std::filesystem::path("/nonexistent/cooked"), std::filesystem::path("/nonexistent")};
  rv::ComponentRegistry registry;
  rv::Engine engine;
  Prefabs() {
    rv::registerDefaultLoaders(store);
    registerRaceComponents(registry);
    engine.setResources(&store);
  }
  rv::GameObject* make(const nlohmann::json& component) {
    const nlohmann::json root = {
        {"name", "freeRide"},
        {"components", nlohmann::json::array({component})},
        {"children", nlohmann::json::array({{{"name", "scenery"}, {"children", {{{"name", "a"}}}}},
                                            {{"name", "aIn"}},
                                            {{"name", "aOut"}}})}};
    rv::Prefab prefab(root, "free_ride.prefab.json", store);
    return prefab.instantiate(engine, registry);
  }
};

TEST(RaceExtrasPrefab, ReadsGroupsByNodePathAndTheOtherFieldsAndNamesBadValues) {
  Prefabs p;
  rv::GameObject* o = p.make(nlohmann::json::parse(R"({"type": "GroupController", "groups": [
      {"objItem": "scenery/a", "colEnter": "aIn", "clOut": "aOut"}]})"));
  ASSERT_NE(o, nullptr);
  const GroupController& gc = *o->getComponent<GroupController>();
  ASSERT_EQ(gc.groups.size(), 1u);
  EXPECT_EQ(gc.groups[0].objItem, &o->transform().find("scenery/a")->gameObject());
  EXPECT_EQ(gc.groups[0].colEnter, &o->transform().find("aIn")->gameObject());
  EXPECT_EQ(gc.groups[0].clOut, &o->transform().find("aOut")->gameObject());

  rv::GameObject* g = p.make(nlohmann::json::parse(
      R"({"type": "GizmoObject", "GColor": [1, 0, 0], "GSize": 0.5, "isUpdate": true})"));
  ASSERT_NE(g, nullptr);
  const GizmoObject& gizmo = *g->getComponent<GizmoObject>();
  EXPECT_FLOAT_EQ(gizmo.GColor.g, 0.f);
  EXPECT_FLOAT_EQ(gizmo.GSize, 0.5f);
  EXPECT_TRUE(gizmo.isUpdate);
  EXPECT_FLOAT_EQ(GizmoObject().GColor.g, 1.f) << "white unless set";

  struct Bad {
    const char* fields;
    const char* report;
  };
  const Bad bad[] = {
      {R"({"type": "GroupController", "groups": [{"objItem": "nowhere"}]})", "\"nowhere\" is not a node under it"},
      {R"({"type": "FreezeCollider", "crashColliderSize": [0, 1, 2]})", "/crashColliderSize: needs every edge > 0"},
      {R"({"type": "GravityControl", "lowPassKernelWidthInSeconds": 0})", "must be > 0"},
  };
  for (const Bad& b : bad) {
    rv::LogCapture log;
    p.make(nlohmann::json::parse(b.fields));
    EXPECT_EQ(log.countContaining(b.report), 1) << b.fields;
  }
}

}  // namespace
}  // namespace rivora
