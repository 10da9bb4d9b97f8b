#include "platform/physics/NearbyStatics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "PhysicsTestUtil.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {
namespace {

using test::steps;

// A bumpy square of ground, 16 m across at y ≈ 0, turned and lifted so that the mesh's frame is not the world's.
GameObject& bumpyGround(Engine& engine) {
  GameObject& g = engine.createObject("bumpy");
  std::vector<Vector3> positions;
  std::vector<std::uint32_t> indices;
  constexpr int CELLS = 8;
  for (int i = 0; i <= CELLS; ++i)
    for (int j = 0; j <= CELLS; ++j)
      positions.push_back({-8.f + 2.f * static_cast<float>(i), 0.3f * std::sin(1.7f * static_cast<float>(i * j)),
                           -8.f + 2.f * static_cast<float>(j)});
  const auto at = [](int i, int j) { return static_cast<std::uint32_t>(i * (CELLS + 1) + j); };
  for (int i = 0; i < CELLS; ++i)
    for (int j = 0; j < CELLS; ++j) {
      indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  g.transform().setPositionAndRotation({1.f, 2.f, -1.f}, Quaternion::euler(3.f, 40.f, -2.f));
  g.addComponent<MeshCollider>()->setMesh(std::move(positions), std::move(indices));
  return g;
}

TEST(NearbyStatics, RaysAgreeWithTheWorldsOwnRayCast) {
  Engine engine;
  GameObject& ground = bumpyGround(engine);
  steps(engine, 1);
  PhysicsWorld& world = test::world(engine);
  NearbyStatics nearby;
  nearby.gather(world, {-20.f, -10.f, -20.f}, {20.f, 10.f, 20.f});
  ASSERT_EQ(nearby.triangles().size(), 128u);

  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-6.f, 6.f), tilt(-0.6f, 0.6f), lift(0.2f, 4.f);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    // From above and from below (the mesh is two-sided), down-ish and slanted, some too short to reach.
    const bool below = i % 4 == 3;
    const Vector3 origin{across(random), below ? -lift(random) : 2.f + lift(random), across(random)};
    const Vector3 dir = Vector3{tilt(random), below ? 1.f : -1.f, tilt(random)}.normalized();
    const float length = i % 5 == 0 ? 0.5f : 8.f;
    RaycastHit expected;
    const bool bulletHit = world.raycast(origin, dir, length, PhysicsWorld::ALL_LAYERS, expected);
    float distance = length;
    Vector3 normal;
    const NearbyStatics::Triangle* triangle = nullptr;
    const bool got = nearby.raycast(origin, dir, PhysicsWorld::ALL_LAYERS, distance, normal, triangle);
    ASSERT_EQ(got, bulletHit) << "ray " << i;
    if (!got) continue;
    ++hits;
    EXPECT_NEAR(distance, expected.distance, 1e-4f) << "ray " << i;
    EXPECT_NEAR(Vector3::dot(normal, expected.normal), 1.f, 1e-5f) << "ray " << i;
    EXPECT_LT(Vector3::dot(normal, dir), 0.f) << "faces the ray's origin";
    EXPECT_EQ(triangle->index, expected.triangleIndex) << "ray " << i;
    EXPECT_EQ(triangle->collider, ground.getComponent<MeshCollider>());
  }
  EXPECT_GT(hits, 200);

  // Layers outside the mask are not seen.
  float distance = 10.f;
  Vector3 normal;
  const NearbyStatics::Triangle* triangle = nullptr;
  EXPECT_FALSE(nearby.raycast({0.f, 5.f, 0.f}, Vector3::down(), ~1u, distance, normal, triangle));
}

TEST(NearbyStatics, SphereSweepsStopAtTheFirstTouch) {
  // One triangle in the plane y = 0 with corners (0, 0, 0), (0, 0, 4) and (4, 0, 0); the sphere has r = 0.5.
  Engine engine;
  GameObject& g = engine.createObject("triangle");
  g.addComponent<MeshCollider>()->setMesh({{0.f, 0.f, 0.f}, {0.f, 0.f, 4.f}, {4.f, 0.f, 0.f}}, {0, 1, 2});
  steps(engine, 1);
  NearbyStatics nearby;
  nearby.gather(test::world(engine), {-10.f, -10.f, -10.f}, {10.f, 10.f, 10.f});
  ASSERT_EQ(nearby.triangles().size(), 1u);

  constexpr float R = 0.5f, GAP = 0.001f;
  struct Case {
    const char* what;
    Vector3 from, motion;
    bool hit;
    float fraction;
    Vector3 normal;
  };
  const Case cases[] = {
      {"down onto the face", {1.f, 2.f, 1.f}, {0.f, -3.f, 0.f}, true, (2.f - R - GAP) / 3.f, {0.f, 1.f, 0.f}},
      {"up onto the face from below", {1.f, -2.f, 1.f}, {0.f, 4.f, 0.f}, true, (2.f - R - GAP) / 4.f, {0.f, -1.f, 0.f}},
      {"slanted onto the face", {0.f, 1.f, 1.f}, {2.f, -2.f, 0.f}, true, (1.f - R - GAP) / 2.f, {0.f, 1.f, 0.f}},
      {"sideways into the edge x = 0", {-2.f, 0.f, 2.f}, {4.f, 0.f, 0.f}, true, (2.f - R - GAP) / 4.f,
       {-1.f, 0.f, 0.f}},
      {"into the corner at the origin", {-2.f, 0.f, -2.f}, {2.f, 0.f, 2.f}, true,
       (std::sqrt(8.f) - R - GAP) / std::sqrt(8.f), Vector3{-1.f, 0.f, -1.f}.normalized()},
      {"passing above", {1.f, 0.6f, -2.f}, {0.f, 0.f, 6.f}, false, 1.f, {}},
      {"stopping short", {1.f, 2.f, 1.f}, {0.f, -1.f, 0.f}, false, 1.f, {}},
      {"past the hypotenuse", {3.f, 2.f, 3.f}, {0.f, -3.f, 0.f}, false, 1.f, {}},
      {"touching and pressing on", {1.f, 0.4f, 1.f}, {0.f, -0.5f, 0.f}, true, 0.f, {0.f, 1.f, 0.f}},
      {"touching and leaving", {1.f, 0.4f, 1.f}, {0.f, 0.5f, 0.f}, false, 1.f, {}},
  };
  for (const Case& c : cases) {
    float fraction = 1.f;
    Vector3 normal;
    const bool got = nearby.sweepSphere(c.from, c.motion, R, PhysicsWorld::ALL_LAYERS, fraction, normal);
    ASSERT_EQ(got, c.hit) << c.what;
    if (!got) continue;
    EXPECT_NEAR(fraction, c.fraction, 1e-5f) << c.what;
    EXPECT_NEAR(Vector3::dot(normal, c.normal), 1.f, 1e-5f) << c.what;
  }

  // A hit further than the fraction already found is no hit.
  float fraction = 0.1f;
  Vector3 normal;
  EXPECT_FALSE(nearby.sweepSphere({1.f, 2.f, 1.f}, {0.f, -3.f, 0.f}, R, PhysicsWorld::ALL_LAYERS, fraction, normal));
}

TEST(NearbyStatics, WheelsSeeStaticSolidsThatJoinMoveChangeLayerOrLeave) {
  // The wheels' gather of the ground is made before each change; each change must show at the next step.
  Engine engine;
  GameObject& ground = test::groundMesh(engine, 40.f, 8);
  const test::Bike bike = test::bike(engine, {0.f, 0.8f, 0.f});
  steps(engine, 60);
  // A 1 m square plank, 0.1 m thick, a mesh (its triangles are copied into the gather) under the front wheel.
  GameObject& plank = engine.createObject("plank");
  plank.setActive(false);
  plank.transform().setPosition({0.f, 0.1f, 0.7f});
  plank.addComponent<MeshCollider>()->setMesh(
      {{-0.5f, 0.f, -0.5f}, {-0.5f, 0.f, 0.5f}, {0.5f, 0.f, 0.5f}, {0.5f, 0.f, -0.5f}}, {0, 1, 2, 0, 2, 3});
  PhysicsWorld& world = test::world(engine);
  world.ignoreLayerCollision(9, 5);

  struct Case {
    const char* change;
    const GameObject* under;  // what the front wheel stands on one step later
  };
  const Case cases[] = {
      {"joins", &plank}, {"moves away", &ground}, {"moves back", &plank}, {"takes an ignored layer", &ground},
      {"takes its layer back", &plank}, {"leaves", &ground},
  };
  for (const Case& c : cases) {
    const std::string change = c.change;
    if (change == "joins") plank.setActive(true);
    if (change == "moves away") plank.transform().setPosition({0.f, 0.1f, 5.f});
    if (change == "moves back") plank.transform().setPosition({0.f, 0.1f, 0.7f});
    if (change == "takes an ignored layer") plank.setLayer(5);
    if (change == "takes its layer back") plank.setLayer(0);
    if (change == "leaves") plank.setActive(false);
    steps(engine, 1);
    WheelHit hit;
    ASSERT_TRUE(bike.front->getGroundHit(hit)) << change;
    EXPECT_EQ(&hit.collider->gameObject(), c.under) << "the plank " << change;
    EXPECT_NEAR(hit.point.y, c.under == &plank ? 0.1f : 0.f, 1e-4f) << "the plank " << change;
  }
}

TEST(NearbyStatics, ContinuousBodyStopsAtAThinMeshWall) {
  for (bool continuous : {false, true}) {
    Engine engine;
    GameObject& wall = engine.createObject("wall");
    wall.addComponent<MeshCollider>()->setMesh(
        {{5.f, -2.f, -2.f}, {5.f, 2.f, -2.f}, {5.f, 2.f, 2.f}, {5.f, -2.f, 2.f}}, {0, 1, 2, 0, 2, 3});
    // Between two steps the shot goes from 0.45 m short of the wall to 0.75 m past it.
    GameObject& shot = test::box(engine, "shot", {-0.5f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}, 1.f);
    auto* rb = shot.getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setContinuousCollision(continuous);
    rb->setVelocity({60.f, 0.f, 0.f});  // 1.2 m a step
    steps(engine, 10);
    if (continuous)
      EXPECT_LT(shot.transform().position().x, 5.f) << "stopped in front of the wall";
    else
      EXPECT_GT(shot.transform().position().x, 5.f) << "tunnelled";
  }
}


// A bike (its body a 0.3 m wide box 1.84 m long, its centre of mass 0.3 m up, on two wheels) ridden at an angle
// into a roadside barrier made as the tracks make it: two one-sided faces half a metre apart with nothing between
// them and nothing on top. The nose reaches the wall long before the centre of mass does; the bike must stay in
// front of the wall, not get in between its faces, where it fits and falls.
TEST(NearbyStatics, ABikeRiddenIntoAThinHollowBarrierAtAnAngleStaysInFrontOfIt) {
  constexpr float FRONT = 3.f, BACK = 3.5f;  // z of the barrier's faces, m
  const struct {
    float speed;         // m/s
    float angleDegrees;  // between the heading and the barrier
  } cases[] = {{36.f, 28.f}, {60.f, 15.f}, {20.f, 60.f}, {80.f, 8.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + " m/s at " + std::to_string(c.angleDegrees) + " degrees");
    Engine engine;
    test::groundMesh(engine, 240.f, 24);
    GameObject& wall = engine.createObject("barrier");
    wall.addComponent<MeshCollider>()->setMesh({{-100.f, 0.f, FRONT},
                                                {100.f, 0.f, FRONT},
                                                {100.f, 1.2f, FRONT},
                                                {-100.f, 1.2f, FRONT},
                                                {-100.f, 0.f, BACK},
                                                {100.f, 0.f, BACK},
                                                {100.f, 1.2f, BACK},
                                                {-100.f, 1.2f, BACK}},
                                               {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7});
    const float a = c.angleDegrees * MathUtil::DEG2RAD;
    const Vector3 heading{std::cos(a), 0.f, std::sin(a)};
    engine.beginConstruction();
    GameObject& bike = engine.createObject("bike");
    bike.setLayer(9);
    bike.transform().setPositionAndRotation({-60.f, 0.f, FRONT - 2.5f}, Quaternion::lookRotation(heading));
    auto* rb = bike.addComponent<Rigidbody>();
    rb->setMass(1115.f);
    rb->setConstraints(RigidbodyConstraints::FreezeRotationZ);
    rb->setSleepingAllowed(false);
    rb->setContinuousCollision(true);
    auto* box = bike.addComponent<BoxCollider>();
    box->setSize({0.3f, 0.71f, 1.84f});
    box->setCenter({0.f, 0.655f, 0.f});
    WheelCollider* rear = nullptr;
    for (int i = 0; i < 2; ++i) {
      GameObject& w = engine.createObject(i == 0 ? "front" : "rear", &bike.transform());
      w.setLayer(9);
      w.transform().setLocalPosition({0.f, 0.5f, i == 0 ? 0.7f : -0.7f});
      WheelCollider* wc = w.addComponent<WheelCollider>();
      wc->setRadius(0.3f);
      wc->setSuspensionDistance(0.3f);
      wc->setSuspensionSpring({120000.f, 10000.f, 0.5f});
      if (i == 1) rear = wc;
    }
    engine.endConstruction();
    rb->setCenterOfMass({0.f, 0.3f, 0.f});
    rb->setVelocity(heading * c.speed);
    float deepest = -1e9f;  // the furthest the centre of mass got towards the back face
    for (int i = 0; i < 100; ++i) {
      rear->setMotorTorque(3000.f);  // still driving it on
      steps(engine, 1);
      deepest = std::max(deepest, rb->worldCenterOfMass().z);
    }
    EXPECT_LT(deepest, FRONT) << "the bike got into the barrier";
  }
}

}  // namespace
}  // namespace rv
