#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../resources/ResourcesTestSupport.h"
#include "PhysicsTestUtil.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Prefab.h"

namespace rv {
namespace {

using json = nlohmann::json;

// One mesh of two parts: submesh 0 a 20 m square floor at y = −3, submesh 1 the same at y = 0.
std::string floorsGlb() {
  restest::GltfBuilder b;
  tinygltf::Mesh floors;
  for (float y : {-3.f, 0.f}) {
    tinygltf::Primitive p;
    p.attributes["POSITION"] = b.vec3({-10, y, -10, 10, y, -10, 10, y, 10, -10, y, 10});
    p.indices = b.accessor(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                           TINYGLTF_TYPE_SCALAR, 6);
    p.mode = TINYGLTF_MODE_TRIANGLES;
    floors.primitives.push_back(p);
  }
  b.model.meshes = {floors};
  return b.glb();
}

class PhysicsComponentsTest : public ::testing::Test {
 protected:
  PhysicsComponentsTest() : store(content.path(), content.path()) {
    registerDefaultLoaders(store);
    registerPhysicsComponents(registry);
    engine.setResources(&store);
    restest::writeFile(content.path() / "models" / "floors.glb", floorsGlb());
  }

  GameObject* instantiate(json root) {
    Prefab prefab(std::move(root), "drop.prefab.json", store);
    return prefab.instantiate(engine, registry);
  }

  restest::TempDir content;
  Resources store;
  ComponentRegistry registry;
  Engine engine;
};

TEST_F(PhysicsComponentsTest, BoxFromAPrefabFallsOntoTheChosenPartOfTheMesh) {
  struct Case {
    json meshFields;
    float restY;  // the box's centre: the floor it lands on plus half its 0.5 m height
  };
  const Case cases[] = {
      {json::object(), 0.25f},  // every part: the upper floor holds it
      {{{"submesh", 0}}, -2.75f},
      {{{"submesh", 1}}, 0.25f},
  };
  for (const Case& c : cases) {
    Engine fresh;
    fresh.setResources(&store);
    json ground = {{"type", "MeshCollider"}, {"mesh", {{"asset", "models/floors"}}}, {"friction", 0.8}};
    ground.update(c.meshFields);
    const json prefab = {
        {"name", "drop"},
        {"children",
         {{{"name", "ground"}, {"components", {ground}}},
          {{"name", "crate"},
           {"transform", {{"position", {0.5, 2, -0.5}}}},
           {"components",
            {{{"type", "Rigidbody"}, {"mass", 5}, {"constraints", {"FreezeRotationX", "FreezeRotationZ"}}},
             {{"type", "BoxCollider"}, {"size", {1, 0.5, 1}}}}}}}}};
    LogCapture log;
    GameObject* root = Prefab(prefab, "drop.prefab.json", store).instantiate(fresh, registry);
    ASSERT_TRUE(root) << log.text();
    GameObject& crate = root->transform().find("crate")->gameObject();
    ASSERT_TRUE(crate.getComponent<Rigidbody>()->inWorld());
    test::steps(fresh, 150);
    EXPECT_EQ(log.count(LogLevel::Warning), 0) << log.text();
    EXPECT_NEAR(crate.transform().position().y, c.restY, 0.01f) << c.meshFields.dump();
    EXPECT_NEAR(crate.transform().position().x, 0.5f, 0.02f) << c.meshFields.dump();
  }
}

TEST_F(PhysicsComponentsTest, EveryFieldReachesItsComponent) {
  const json curve = {{"extremumSlip", 0.3},   {"extremumValue", 1.2}, {"asymptoteSlip", 0.9},
                      {"asymptoteValue", 0.6}, {"stiffness", 1.5}};
  const json prefab = {
      {"name", "all"},
      {"components",
       {{{"type", "Rigidbody"},
         {"mass", 200},
         {"drag", 0.1},
         {"angularDrag", 0.3},
         {"useGravity", false},
         {"isKinematic", true},
         {"constraints", {"FreezePositionY", "FreezeRotation"}},
         {"centerOfMass", {0, -0.2, 0.1}},
         {"maxAngularVelocity", 12},
         {"sleepingAllowed", false},
         {"continuousCollision", true}},
        {{"type", "BoxCollider"},
         {"center", {0, 0.5, 0}},
         {"size", {0.4, 0.6, 1.6}},
         {"isTrigger", true},
         {"friction", 0.2},
         {"bounciness", 0.4}},
        {{"type", "SphereCollider"}, {"center", {1, 0, 0}}, {"radius", 0.3}},
        {{"type", "CapsuleCollider"}, {"center", {0, 1, 0}}, {"radius", 0.2}, {"height", 1.4}, {"direction", "Z"}},
        {{"type", "MeshCollider"}, {"mesh", {{"asset", "models/floors"}}}, {"submesh", 0}, {"isTrigger", false}},
        {{"type", "WheelCollider"},
         {"center", {0, -0.2, 0.7}},
         {"radius", 0.33},
         {"mass", 15},
         {"wheelDampingRate", 0.5},
         {"suspensionDistance", 0.15},
         {"forceAppPointDistance", 0.1},
         {"suspensionSpring", {{"spring", 40000}, {"damper", 3000}, {"targetPosition", 0.4}}},
         {"forwardFriction", curve},
         {"sidewaysFriction", {{"stiffness", 2}}}}}}};
  LogCapture log;
  GameObject* o = instantiate(prefab);
  ASSERT_TRUE(o) << log.text();

  const Rigidbody& rb = *o->getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb.mass(), 200.f);
  EXPECT_FLOAT_EQ(rb.drag(), 0.1f);
  EXPECT_FLOAT_EQ(rb.angularDrag(), 0.3f);
  EXPECT_FALSE(rb.useGravity());
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb.centerOfMass(), Vector3(0, -0.2f, 0.1f));
  EXPECT_FLOAT_EQ(rb.maxAngularVelocity(), 12.f);
  EXPECT_FALSE(rb.sleepingAllowed());
  EXPECT_TRUE(rb.continuousCollision());

  const BoxCollider& box = *o->getComponent<BoxCollider>();
  EXPECT_EQ(box.center(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(box.size(), Vector3(0.4f, 0.6f, 1.6f));
  EXPECT_TRUE(box.isTrigger());
  EXPECT_FLOAT_EQ(box.friction(), 0.2f);
  EXPECT_FLOAT_EQ(box.bounciness(), 0.4f);

  const SphereCollider& sphere = *o->getComponent<SphereCollider>();
  EXPECT_EQ(sphere.center(), Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(sphere.radius(), 0.3f);

  const CapsuleCollider& capsule = *o->getComponent<CapsuleCollider>();
  EXPECT_EQ(capsule.center(), Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(capsule.radius(), 0.2f);
  EXPECT_FLOAT_EQ(capsule.height(), 1.4f);
  EXPECT_EQ(capsule.direction(), CapsuleCollider::Z);

  // Submesh 0 alone, with only its own four corners.
  const PhysicsMesh& mesh = *o->getComponent<MeshCollider>()->mesh();
  EXPECT_EQ(mesh.positions.size(), 4u);
  EXPECT_EQ(mesh.triangleCount(), 2u);
  for (const Vector3& p : mesh.positions) EXPECT_FLOAT_EQ(p.y, -3.f);

  const WheelCollider& wheel = *o->getComponent<WheelCollider>();
  EXPECT_EQ(wheel.center(), Vector3(0, -0.2f, 0.7f));
  EXPECT_FLOAT_EQ(wheel.radius(), 0.33f);
  EXPECT_FLOAT_EQ(wheel.mass(), 15.f);
  EXPECT_FLOAT_EQ(wheel.wheelDampingRate(), 0.5f);
  EXPECT_FLOAT_EQ(wheel.suspensionDistance(), 0.15f);
  EXPECT_FLOAT_EQ(wheel.forceAppPointDistance(), 0.1f);
  EXPECT_FLOAT_EQ(wheel.suspensionSpring().spring, 40000.f);
  EXPECT_FLOAT_EQ(wheel.suspensionSpring().damper, 3000.f);
  EXPECT_FLOAT_EQ(wheel.suspensionSpring().targetPosition, 0.4f);
  const WheelFrictionCurve& f = wheel.forwardFriction();
  EXPECT_FLOAT_EQ(f.extremumSlip, 0.3f);
  EXPECT_FLOAT_EQ(f.extremumValue, 1.2f);
  EXPECT_FLOAT_EQ(f.asymptoteSlip, 0.9f);
  EXPECT_FLOAT_EQ(f.asymptoteValue, 0.6f);
  EXPECT_FLOAT_EQ(f.stiffness, 1.5f);
  // Keys left out keep the default curve.
  const WheelFrictionCurve& s = wheel.sidewaysFriction();
  const WheelFrictionCurve d = WheelFrictionCurve::sidewaysDefault();
  EXPECT_FLOAT_EQ(s.stiffness, 2.f);
  EXPECT_FLOAT_EQ(s.extremumSlip, d.extremumSlip);
  EXPECT_FLOAT_EQ(s.asymptoteValue, d.asymptoteValue);
}

TEST_F(PhysicsComponentsTest, CapsuleDirectionIsAnIndexOrAnAxisName) {
  const std::pair<json, CapsuleCollider::Axis> cases[] = {
      {0, CapsuleCollider::X}, {2, CapsuleCollider::Z}, {"X", CapsuleCollider::X}, {"Y", CapsuleCollider::Y}};
  for (const auto& [value, axis] : cases) {
    GameObject* o = instantiate({{"name", "c"}, {"components", {{{"type", "CapsuleCollider"}, {"direction", value}}}}});
    ASSERT_TRUE(o) << value;
    EXPECT_EQ(o->getComponent<CapsuleCollider>()->direction(), axis) << value;
  }
}

TEST_F(PhysicsComponentsTest, BadValuesAreReportedAtTheirPath) {
  struct Case {
    json component;
    std::string where;  // the JSON pointer below the component
    std::string what;
  };
  const json mesh = {{"asset", "models/floors"}};
  const Case cases[] = {
      {{{"type", "Rigidbody"}, {"mass", 0}}, "/mass", "must be > 0"},
      {{{"type", "Rigidbody"}, {"mass", "heavy"}}, "/mass", "expected a number"},
      {{{"type", "Rigidbody"}, {"drag", -1}}, "/drag", "must be ≥ 0"},
      {{{"type", "Rigidbody"}, {"useGravity", 1}}, "/useGravity", "expected true or false"},
      {{{"type", "Rigidbody"}, {"constraints", {"FreezeRotationX", "FreezeRotationW"}}},
       "/constraints",
       "entry 1: \"FreezeRotationW\" is not one of"},
      {{{"type", "Rigidbody"}, {"constraints", "FreezeAll"}}, "/constraints", "expected an array of strings"},
      {{{"type", "Rigidbody"}, {"centreOfMass", {0, 0, 0}}}, "/centreOfMass", "unknown field of Rigidbody"},
      {{{"type", "BoxCollider"}, {"size", {1, 0, 1}}}, "/size", "needs every edge > 0"},
      {{{"type", "BoxCollider"}, {"center", {1, 0}}}, "/center", "expected [x, y, z]"},
      {{{"type", "BoxCollider"}, {"bounciness", 1.5}}, "/bounciness", "must be in [0, 1]"},
      {{{"type", "SphereCollider"}, {"friction", -0.1}}, "/friction", "must be ≥ 0"},
      {{{"type", "SphereCollider"}, {"radius", 0}}, "/radius", "must be > 0"},
      {{{"type", "CapsuleCollider"}, {"height", -1}}, "/height", "must be ≥ 0"},
      {{{"type", "CapsuleCollider"}, {"direction", 3}}, "/direction", "expected 0, 1, 2"},
      {{{"type", "CapsuleCollider"}, {"direction", "W"}}, "/direction", "expected 0, 1, 2"},
      {{{"type", "MeshCollider"}, {"mesh", {{"asset", "models/none"}}}},
       "/mesh/asset",
       "asset \"models/none\" not found"},
      {{{"type", "MeshCollider"}, {"mesh", mesh}, {"submesh", 2}}, "/submesh", "2 is out of range"},
      {{{"type", "MeshCollider"}, {"mesh", mesh}, {"submesh", -1}}, "/submesh", "-1 is out of range"},
      {{{"type", "MeshCollider"}, {"submesh", 0}}, "/submesh", "needs a \"mesh\""},
      {{{"type", "WheelCollider"}, {"radius", 1e39}}, "/radius", "must be a finite number"},
      {{{"type", "WheelCollider"}, {"suspensionDistance", -0.1}}, "/suspensionDistance", "must be ≥ 0"},
      {{{"type", "WheelCollider"}, {"suspensionSpring", 35000}}, "/suspensionSpring", "expected an object"},
      {{{"type", "WheelCollider"}, {"suspensionSpring", {{"targetPosition", 2}}}},
       "/suspensionSpring",
       "targetPosition: must be in [0, 1]"},
      {{{"type", "WheelCollider"}, {"forwardFriction", {{"grip", 1}}}},
       "/forwardFriction",
       "unknown key \"grip\""},
      {{{"type", "WheelCollider"}, {"sidewaysFriction", {{"stiffness", "high"}}}},
       "/sidewaysFriction",
       "stiffness: expected a number"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(instantiate({{"name", "bad"}, {"components", {c.component}}})) << c.component.dump();
    const std::string line = "drop.prefab.json: /components/0" + c.where + ": ";
    EXPECT_EQ(log.countContaining(line), 1) << c.component.dump() << "\n" << log.text();
    EXPECT_NE(log.text().find(line + c.what), std::string::npos) << c.component.dump() << "\n" << log.text();
    EXPECT_EQ(log.count(LogLevel::Error), 1) << c.component.dump() << "\n" << log.text();
  }
}

}  // namespace
}  // namespace rv
