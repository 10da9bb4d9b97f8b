#include <nlohmann/json.hpp>

#include "ResourcesTestSupport.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/resources/Prefab.h"

namespace rv {
namespace {

using namespace restest;

GameObject* child(GameObject& o, std::string_view path) {
  Transform* t = o.transform().find(path);
  return t ? &t->gameObject() : nullptr;
}

class PrefabTest : public ::testing::Test {
 protected:
  ResourceWorld world;
  Engine& engine = world.engine;

  GameObject* instantiate(std::string_view path, Transform* parent = nullptr) {
    std::shared_ptr<Prefab> p = world.store.load<Prefab>(path);
    return p ? p->instantiate(engine, world.registry, parent) : nullptr;
  }
  // The tree's Probe refers into the tree rooted at `root`, to the nodes Bike.prefab.json names.
  static void expectBikeReferences(GameObject& root) {
    Probe* probe = root.getComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->target, child(root, "Body/Seat"));
    EXPECT_EQ(probe->pivot, &root.transform());
    EXPECT_EQ(probe->spinner, child(root, "Body")->getComponent<Spinner>());
    ASSERT_TRUE(probe->note);
    EXPECT_EQ(probe->note->text(), "hello rivora\n");
  }
};

TEST_F(PrefabTest, InstantiateBuildsTheTreeAndSetsReferencesBeforeAwake) {
  LogCapture log;
  GameObject* bike = instantiate("prefabs/Bike");
  ASSERT_TRUE(bike) << log.text();
  EXPECT_EQ(log.count(LogLevel::Warning), 0) << log.text();
  EXPECT_EQ(bike->name(), "Bike");
  EXPECT_EQ(bike->tag(), "Player");
  EXPECT_EQ(bike->layer(), Layers::Moto);
  EXPECT_EQ(bike->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(bike->transform().localEulerAngles().y, 90.f, 1e-3f);
  ASSERT_EQ(bike->transform().childCount(), 2);

  GameObject* body = child(*bike, "Body");
  GameObject* seat = child(*bike, "Body/Seat");
  GameObject* wheel = child(*bike, "Wheel");
  ASSERT_TRUE(body && seat && wheel);
  EXPECT_EQ(body->layer(), Layers::PlayerMoto);
  EXPECT_FLOAT_EQ(body->getComponent<Spinner>()->speed, 4.5f);
  EXPECT_FALSE(seat->activeSelf());
  EXPECT_EQ(wheel->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(wheel->getComponent<Spinner>()->enabled());
  EXPECT_FLOAT_EQ(wheel->getComponent<Spinner>()->speed, 1.f);  // absent field: the class default

  expectBikeReferences(*bike);
  EXPECT_TRUE(bike->getComponent<Probe>()->refsSetAtAwake);
  EXPECT_EQ(awakeCount(), 3);  // the probe and both spinners (a disabled component still wakes)
}

TEST_F(PrefabTest, RegisteredPriorityOrdersUpdates) {
  ASSERT_TRUE(instantiate("prefabs/Bike"));
  engine.frame(0.02f);
  // The Probe is created first, but the Spinner is registered to run earlier; the wheel's is disabled.
  EXPECT_EQ(updateOrder(), (std::vector<std::string>{"Spinner", "Probe"}));
}

TEST_F(PrefabTest, TwoInstancesAreIndependentTrees) {
  GameObject* a = instantiate("prefabs/Bike");
  GameObject* b = instantiate("prefabs/Bike");
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);
  expectBikeReferences(*a);
  expectBikeReferences(*b);
  child(*a, "Body")->getComponent<Spinner>()->speed = 9.f;
  EXPECT_FLOAT_EQ(child(*b, "Body")->getComponent<Spinner>()->speed, 4.5f);
}

TEST_F(PrefabTest, EngineInstantiateOfABuiltTreeRemapsItsReferences) {
  GameObject* original = instantiate("prefabs/Bike");
  ASSERT_TRUE(original);
  GameObject* copy = engine.instantiate(*original);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Bike(Clone)");
  expectBikeReferences(*copy);
  EXPECT_EQ(copy->getComponent<Probe>()->note, original->getComponent<Probe>()->note);  // assets stay shared
  expectBikeReferences(*original);
}

TEST_F(PrefabTest, ParentGivesTheRootItsPlaceAndTheFileItsLocalPose) {
  GameObject& stand = engine.createObject("Stand");
  stand.transform().setPosition({100, 0, 0});
  GameObject* bike = instantiate("prefabs/Bike", &stand.transform());
  ASSERT_TRUE(bike);
  EXPECT_EQ(bike->transform().parent(), &stand.transform());
  EXPECT_EQ(bike->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(bike->transform().position().x, 101.f, 1e-4f);
}

TEST_F(PrefabTest, NestedPrefabKeepsItsOwnReferencesAndTakesOverrides) {
  LogCapture log;
  GameObject* garage = instantiate("prefabs/Garage");
  ASSERT_TRUE(garage) << log.text();
  GameObject* parked = child(*garage, "Parked");
  ASSERT_TRUE(parked);
  EXPECT_EQ(parked->layer(), 0);
  EXPECT_EQ(parked->tag(), "Player");  // not overridden
  EXPECT_EQ(parked->transform().localPosition(), Vector3(5, 0, 0));
  expectBikeReferences(*parked);  // its paths stay relative to its own root

  Probe* outer = garage->getComponent<Probe>();
  EXPECT_EQ(outer->target, parked);
  EXPECT_EQ(outer->pivot, &child(*garage, "Parked/Body")->transform());
  EXPECT_EQ(outer->spinner, child(*garage, "Parked/Wheel")->getComponent<Spinner>());
  EXPECT_FALSE(outer->note);
}

TEST_F(PrefabTest, APrefabThatContainsItselfFails) {
  LogCapture log;
  EXPECT_FALSE(instantiate("prefabs/Loop"));
  EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
  EXPECT_EQ(log.countContaining("Loop.prefab.json: /children/0/children/0/prefab: prefab \"prefabs/Loop\" contains "
                                "itself"),
            1)
      << log.text();
  engine.frame(0.02f);
  EXPECT_TRUE(engine.activeScene().objects().empty());
}

TEST_F(PrefabTest, EveryFieldTypeReads) {
  GameObject* o = instantiate("prefabs/Fields");
  ASSERT_TRUE(o);
  const AllFields& f = *o->getComponent<AllFields>();
  EXPECT_TRUE(f.flag);
  EXPECT_EQ(f.count, 7);
  EXPECT_EQ(f.wholeFloat, 200);
  EXPECT_FLOAT_EQ(f.ratio, 0.25f);
  EXPECT_DOUBLE_EQ(f.precise, 1.5e-9);
  EXPECT_EQ(f.label, "lap");
  EXPECT_EQ(f.offset, Vector2(0.5f, -1.f));
  EXPECT_EQ(f.point, Vector3(1, 2, 3));
  EXPECT_NEAR(Quaternion::angle(f.turn, Quaternion::euler(0, 90, 0)), 0.f, 1e-3f);
  EXPECT_EQ(f.tint, Color(0.5f, 0.25f, 1.f, 1.f));
  ASSERT_EQ(f.curve.keys().size(), 2u);  // sorted by time
  EXPECT_FLOAT_EQ(f.curve.keys()[0].inTangent, 0.5f);
  EXPECT_FLOAT_EQ(f.curve.keys()[1].outTangent, 1.f);
  EXPECT_FLOAT_EQ(f.curve.evaluate(1.f), 2.f);
  EXPECT_EQ(f.weights, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_EQ(f.gears, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(f.path, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 2}}));
  EXPECT_EQ(f.mode, Mode::Fast);
  EXPECT_FLOAT_EQ(f.tuning.grip, 0.75f);
  EXPECT_EQ(f.tuning.gears, 6);
  EXPECT_EQ(f.tuning.label, "stock");
  EXPECT_FLOAT_EQ(f.untouched, 42.f);
}

TEST_F(PrefabTest, BadFieldValuesNameTheirJsonPath) {
  struct Case {
    const char* fields;
    const char* report;
  };
  const Case cases[] = {
      {R"({"count": 2.5})", "/components/0/count: expected an integer"},
      {R"({"count": 3000000000})", "/components/0/count: expected an integer"},
      {R"({"flag": 1})", "/components/0/flag: expected true or false"},
      {R"({"point": [1, 2]})", "/components/0/point: expected [x, y, z]"},
      {R"({"tint": [1, "red", 0]})", "/components/0/tint: expected a colour"},
      {R"({"gears": [1, 2.5]})", "/components/0/gears: expected an array of integers"},
      {R"({"curve": [{"time": 0, "slope": 1}]})", "/components/0/curve/0/slope: unknown key"},
      {R"({"mode": "Warp"})", "/components/0/mode: \"Warp\" is not one of Slow, Fast"},
      {R"({"tuning": {"grip": "high"}})", "/components/0/tuning: "},
      {R"({"enabled": "yes"})", "/components/0/enabled: expected true or false"},
  };
  for (const Case& c : cases) {
    nlohmann::json node = {{"name", "F"}, {"components", nlohmann::json::array()}};
    nlohmann::json component = nlohmann::json::parse(c.fields);
    component["type"] = "AllFields";
    node["components"].push_back(component);
    Prefab prefab(node, "inline.prefab.json", world.store);
    LogCapture log;
    EXPECT_FALSE(prefab.instantiate(engine, world.registry)) << c.fields;
    EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
    EXPECT_EQ(log.countContaining(std::string("inline.prefab.json: ") + c.report), 1) << log.text();
  }
  engine.frame(0.02f);
  EXPECT_TRUE(engine.activeScene().objects().empty());
  EXPECT_EQ(awakeCount(), 0);
}

TEST_F(PrefabTest, BadPrefabsGiveOneErrorNamingFileAndPathAndLeaveNothing) {
  struct Case {
    const char* name;
    const char* report;  // after "<name>.prefab.json: "
  };
  const Case cases[] = {
      {"UnknownComponent", "/children/0/components/0/type: unknown component type \"Rocket\""},
      {"UnknownField", "/children/0/components/0/sped: unknown field of Spinner"},
      {"WrongType", "/components/1/speed: expected a number"},
      {"UnresolvedNode", "/components/0/target: no node \"Body/Nowhere\""},
      {"MissingComponent", "/components/0/spinner: node \"Body\" has no component \"Spinner\""},
      {"MisfitComponent", "/components/0/spinner: component \"Probe\" of node \".\" is not a Spinner"},
      {"MissingAsset", "/components/0/note/asset: asset \"texts/absent\" not found"},
      {"UnknownNodeKey", "/children/0/colour: unknown key"},
      {"BadLayer", "/layer: no layer is named \"Lava\""},
      {"NoName", "/children/1: an object node needs a \"name\""},
      {"BadTransform", "/transform/position: expected [x, y, z]"},
      {"BadJson", "not valid JSON: parse error at line 2"},
  };
  GameObject& holder = engine.createObject("Holder");
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(instantiate(std::string("prefabs/bad/") + c.name, &holder.transform())) << c.name;
    EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
    EXPECT_EQ(log.countContaining(std::string(c.name) + ".prefab.json: " + c.report), 1) << log.text();
    EXPECT_EQ(holder.transform().childCount(), 0) << c.name;
    engine.frame(0.02f);
    EXPECT_EQ(engine.activeScene().objects().size(), 1u) << c.name;  // only the holder
  }
  EXPECT_EQ(awakeCount(), 0);
}

}  // namespace
}  // namespace rv
