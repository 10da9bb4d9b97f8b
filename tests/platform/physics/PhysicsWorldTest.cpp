#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PhysicsTestUtil.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {
namespace {

using test::DT;
using test::EventLog;
using test::steps;

TEST(PhysicsWorld, BoxComesToRestOnAMeshAtItsHalfHeight) {
  struct Case {
    float groundY;
    Vector3 size;
    Vector3 at;  // dropped from half a metre, over a triangle's middle or across the seams of several
  };
  const Case cases[] = {
      {0.f, {1.f, 0.5f, 1.f}, {1.3f, 0.f, -2.2f}},
      {3.f, {0.4f, 1.2f, 0.8f}, {0.3f, 0.f, -0.2f}},
      {-1.f, {2.f, 0.3f, 0.6f}, {0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    Engine engine;
    test::groundMesh(engine, 20.f, 4, c.groundY);
    GameObject& b = test::box(engine, "box", {c.at.x, c.groundY + 0.5f * c.size.y + 0.5f, c.at.z}, c.size, 10.f);
    steps(engine, 250);
    const Rigidbody& rb = *b.getComponent<Rigidbody>();
    EXPECT_TRUE(rb.isSleeping()) << "ground at " << c.groundY;
    EXPECT_NEAR(b.transform().position().y, c.groundY + 0.5f * c.size.y, 0.005f) << "ground at " << c.groundY;
    EXPECT_NEAR(b.transform().position().x, c.at.x, 0.02f) << "ground at " << c.groundY;  // landed flat: no kick
    EXPECT_NEAR(b.transform().position().z, c.at.z, 0.02f) << "ground at " << c.groundY;
  }
}

TEST(PhysicsWorld, ContinuousBodyStopsAtAThinWallThatADiscreteOnePassesThrough) {
  for (bool continuous : {false, true}) {
    Engine engine;
    test::box(engine, "wall", {5.f, 0.f, 0.f}, {0.1f, 4.f, 4.f}, 0.f);
    // Between two steps the shot goes from 0.45 m short of the wall's face to 0.2 m past its back.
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

TEST(PhysicsWorld, TriggerReportsEnterThenExitToBothSides) {
  Engine engine;
  GameObject& gate = test::box(engine, "gate", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, 0.f);
  gate.getComponent<BoxCollider>()->setTrigger(true);
  auto* gateLog = gate.addComponent<EventLog>();
  GameObject& ball = engine.createObject("ball");
  ball.transform().setPosition({-5.f, 0.f, 0.f});
  auto* rb = ball.addComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setAngularDrag(0.f);
  ball.addComponent<SphereCollider>()->setRadius(0.5f);
  auto* ballLog = ball.addComponent<EventLog>();
  rb->setVelocity({5.f, 0.f, 0.f});
  steps(engine, 100);

  // The sphere's front reaches the gate after 3.5 m (0.7 s) and its back leaves after 6.5 m (1.3 s). The step
  // that first finds an overlap is the one after the move that made it.
  for (EventLog* log : {gateLog, ballLog}) {
    ASSERT_EQ(log->events.size(), 2u);
    EXPECT_EQ(log->events[0].kind, "trigger enter");
    EXPECT_EQ(log->events[1].kind, "trigger exit");
    EXPECT_NEAR(static_cast<double>(log->events[0].frame), 0.7 / DT + 1, 1.0);
    EXPECT_NEAR(static_cast<double>(log->events[1].frame), 1.3 / DT + 1, 1.0);
  }
  EXPECT_EQ(gateLog->events[0].other, "ball");
  EXPECT_EQ(ballLog->events[0].other, "gate");
  EXPECT_NEAR(ball.transform().position().x, -5.f + 5.f * 100 * DT, 1e-3f);  // a trigger never pushes
}

TEST(PhysicsWorld, IgnoredLayerPairStopsCollidingAtOnceAndCollidesAgainWhenRestored) {
  Engine engine;
  PhysicsWorld& world = test::world(engine);
  GameObject& ground = test::box(engine, "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, 0.f, Layers::Road);
  auto* groundLog = ground.addComponent<EventLog>();
  GameObject& crate = test::box(engine, "crate", {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}, 5.f, Layers::Moto);
  steps(engine, 50);
  ASSERT_EQ(groundLog->kinds(), std::vector<std::string>{"enter crate"});
  const float restY = crate.transform().position().y;

  world.ignoreLayerCollision(Layers::Road, Layers::Moto);
  EXPECT_TRUE(world.getIgnoreLayerCollision(Layers::Moto, Layers::Road));
  const std::int64_t ignoredAt = engine.time().frameCount + 1;
  steps(engine, 3);
  EXPECT_EQ(groundLog->kinds(), (std::vector<std::string>{"enter crate", "exit crate"}));
  EXPECT_EQ(groundLog->events[1].frame, ignoredAt);
  EXPECT_LT(crate.transform().position().y, restY - 0.01f);  // falling into the ground

  world.ignoreLayerCollision(Layers::Road, Layers::Moto, false);
  const std::int64_t restoredAt = engine.time().frameCount + 1;
  steps(engine, 1);
  EXPECT_EQ(groundLog->kinds(), (std::vector<std::string>{"enter crate", "exit crate", "enter crate"}));
  EXPECT_EQ(groundLog->events[2].frame, restoredAt);
  steps(engine, 50);
  EXPECT_NEAR(crate.transform().position().y, restY, 0.01f);  // pushed back out and resting
  EXPECT_EQ(groundLog->events.size(), 3u);
}

TEST(PhysicsWorld, ChangingAnObjectsLayerTakesEffectAtTheNextStep) {
  Engine engine;
  PhysicsWorld& world = test::world(engine);
  world.ignoreLayerCollision(Layers::Road, Layers::Water);
  test::box(engine, "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, 0.f, Layers::Road);
  GameObject& crate = test::box(engine, "crate", {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}, 5.f, Layers::Default);
  steps(engine, 30);
  const float restY = crate.transform().position().y;
  crate.setLayer(Layers::Water);
  steps(engine, 10);
  EXPECT_LT(crate.transform().position().y, restY - 0.1f);  // water passes through the road now
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0.f, 5.f, 0.f}, Vector3::down(), 10.f, 1u << Layers::Water, hit));
  EXPECT_EQ(hit.gameObject, &crate);
  EXPECT_FALSE(world.raycast({0.f, 5.f, 0.f}, Vector3::down(), 10.f, 1u << Layers::Default, hit));
}

TEST(PhysicsWorld, RaysFollowLayerMasksTriggersAndSkipWhatTheyStartIn) {
  Engine engine;
  PhysicsWorld& world = test::world(engine);
  GameObject& gate = test::box(engine, "gate", {1.f, 0.f, 0.f}, {0.2f, 2.f, 2.f}, 0.f, Layers::Default);
  gate.getComponent<BoxCollider>()->setTrigger(true);
  GameObject& a = test::box(engine, "a", {2.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 1.f, Layers::Default);
  a.getComponent<Rigidbody>()->setUseGravity(false);
  test::box(engine, "b", {4.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 0.f, Layers::Water);
  test::box(engine, "c", {6.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 0.f, Layers::Road);

  struct Case {
    const char* what;
    Vector3 origin;
    unsigned mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const unsigned all = PhysicsWorld::ALL_LAYERS;
  const Case cases[] = {
      {"nearest solid", {0.f, 0.f, 0.f}, all, QueryTriggers::Ignore, "a", 1.5f},
      {"trigger when asked", {0.f, 0.f, 0.f}, all, QueryTriggers::Collide, "gate", 0.9f},
      {"water only", {0.f, 0.f, 0.f}, 1u << Layers::Water, QueryTriggers::Ignore, "b", 3.5f},
      {"road only", {0.f, 0.f, 0.f}, 1u << Layers::Road, QueryTriggers::Ignore, "c", 5.5f},
      {"empty mask", {0.f, 0.f, 0.f}, 0u, QueryTriggers::Collide, nullptr, 0.f},
      {"starting inside a", {2.f, 0.f, 0.f}, all, QueryTriggers::Ignore, "b", 1.5f},
      {"starting inside a body's edge", {2.49f, 0.4f, 0.f}, all, QueryTriggers::Ignore, "b", 1.01f},
      {"too short", {0.f, 0.f, 0.f}, 1u << Layers::Road, QueryTriggers::Ignore, nullptr, 0.f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const float reach = std::string(c.what) == "too short" ? 5.f : 20.f;
    const bool got = world.raycast(c.origin, {2.f, 0.f, 0.f}, reach, c.mask, hit, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr) << c.what;
    if (!got) continue;
    EXPECT_EQ(hit.gameObject->name(), c.expected) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f) << c.what;
  }

  RaycastHit hit;
  ASSERT_TRUE(world.raycastIgnoring(*a.getComponent<Rigidbody>(), {0.f, 0.f, 0.f}, Vector3::right(), 20.f,
                                    PhysicsWorld::ALL_LAYERS, hit));
  EXPECT_EQ(hit.gameObject->name(), "b");
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_TRUE(world.raycast({0.f, 0.f, 0.f}, Vector3::right(), 20.f, PhysicsWorld::ALL_LAYERS, hit));
  EXPECT_EQ(hit.rigidbody, a.getComponent<Rigidbody>());

  std::vector<RaycastHit> hits;
  ASSERT_EQ(world.raycastAll({0.f, 0.f, 0.f}, Vector3::right(), 20.f, PhysicsWorld::ALL_LAYERS, hits), 3);
  EXPECT_EQ(hits[0].gameObject->name(), "a");
  EXPECT_EQ(hits[1].gameObject->name(), "b");
  EXPECT_EQ(hits[2].gameObject->name(), "c");
}

TEST(PhysicsWorld, RayHitsTheRightChildOfACompoundBodyOnItsLayer) {
  Engine engine;
  PhysicsWorld& world = test::world(engine);
  GameObject& root = test::box(engine, "hull", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 10.f);
  root.getComponent<Rigidbody>()->setUseGravity(false);
  GameObject& mast = engine.createObject("mast", &root.transform());
  mast.setLayer(Layers::Water);
  mast.transform().setLocalPosition({0.f, 2.f, 0.f});
  mast.addComponent<BoxCollider>()->setSize({0.5f, 2.f, 0.5f});

  RaycastHit hit;
  ASSERT_TRUE(world.raycast({-5.f, 2.f, 0.f}, Vector3::right(), 10.f, PhysicsWorld::ALL_LAYERS, hit));
  EXPECT_EQ(hit.gameObject, &mast);
  EXPECT_EQ(hit.rigidbody, root.getComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
  EXPECT_FALSE(world.raycast({-5.f, 2.f, 0.f}, Vector3::right(), 10.f, 1u << Layers::Default, hit));
  ASSERT_TRUE(world.raycast({-5.f, 0.f, 0.f}, Vector3::right(), 10.f, 1u << Layers::Default, hit));
  EXPECT_EQ(hit.gameObject, &root);
}

TEST(PhysicsWorld, LeavingTheWorldEndsContactsWithExitEvents) {
  enum class Leave { Destroy, Deactivate, DisableCollider, DisableBody };
  struct Case {
    const char* what;
    Leave how;
    std::vector<std::string> crateSees;  // the leaving side hears only while it is still live
  };
  const Case cases[] = {
      {"destroy", Leave::Destroy, {"enter ground"}},
      {"deactivate", Leave::Deactivate, {"enter ground"}},
      {"disable collider", Leave::DisableCollider, {"enter ground", "exit ground"}},
      // The crate stays as a static box; two static colliders are no contact.
      {"disable body", Leave::DisableBody, {"enter ground", "exit ground"}},
  };
  for (const Case& c : cases) {
    Engine engine;
    GameObject& ground = test::box(engine, "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, 0.f);
    auto* groundLog = ground.addComponent<EventLog>();
    GameObject& crate = test::box(engine, "crate", {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}, 5.f);
    std::vector<std::string> crateSaw;  // kept here: a destroyed crate takes its log with it
    crate.addComponent<EventLog>()->then = [&](const EventLog::Event& e) {
      crateSaw.push_back(e.kind + " " + e.other);
    };
    steps(engine, 20);
    ASSERT_EQ(groundLog->kinds(), std::vector<std::string>{"enter crate"}) << c.what;
    const std::int64_t frame = engine.time().frameCount;
    switch (c.how) {
      case Leave::Destroy:
        engine.destroy(&crate);
        break;
      case Leave::Deactivate:
        crate.setActive(false);
        break;
      case Leave::DisableCollider:
        crate.getComponent<BoxCollider>()->setEnabled(false);
        break;
      case Leave::DisableBody:
        crate.getComponent<Rigidbody>()->setEnabled(false);
        break;
    }
    engine.frame(DT);  // a destroyed object goes at the end of this frame
    steps(engine, 5);
    ASSERT_EQ(groundLog->kinds(), (std::vector<std::string>{"enter crate", "exit crate"})) << c.what;
    EXPECT_LE(groundLog->events[1].frame, frame + 1) << c.what;
    EXPECT_EQ(crateSaw, c.crateSees) << c.what;
  }
}

TEST(PhysicsWorld, CallbacksMayDestroyObjectsAndDisableColliders) {
  Engine engine;
  GameObject& ground = test::box(engine, "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, 0.f);
  auto* groundLog = ground.addComponent<EventLog>();
  std::vector<GameObject*> crates;
  for (int i = 0; i < 3; ++i)
    crates.push_back(
        &test::box(engine, "crate" + std::to_string(i), {3.f * i - 3.f, 0.45f, 0.f}, {1.f, 1.f, 1.f}, 5.f));
  // The first crate's arrival destroys the second and switches the third's collider off, in the same dispatch.
  groundLog->then = [&](const EventLog::Event& e) {
    if (e.kind == "enter" && e.other == "crate0") {
      engine.destroy(crates[1]);
      crates[2]->getComponent<BoxCollider>()->setEnabled(false);
    }
  };
  steps(engine, 10);
  std::vector<std::string> seen = groundLog->kinds();
  // crate2 entered in the same dispatch, after its collider went: it never entered. crate1 entered and exits.
  EXPECT_EQ(seen, (std::vector<std::string>{"enter crate0", "enter crate1", "exit crate1"}));
}

TEST(PhysicsWorld, CopiedBodiesBuildTheirOwnBulletObjects) {
  Engine engine;
  test::groundMesh(engine);
  GameObject& original = test::box(engine, "crate", {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}, 5.f);
  auto* log = original.addComponent<EventLog>();
  (void)log;
  GameObject* copy = engine.instantiate(original);
  copy->transform().setPosition({3.f, 0.8f, 1.f});
  steps(engine, 100);
  EXPECT_NEAR(original.transform().position().x, 0.f, 0.01f);
  engine.destroy(&original);
  steps(engine, 1);
  EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.01f);
  EXPECT_NEAR(copy->transform().position().x, 3.f, 0.01f);
  copy->getComponent<Rigidbody>()->addForce({0.f, 0.f, 10.f}, ForceMode::VelocityChange);
  steps(engine, 1);
  EXPECT_GT(copy->transform().position().z, 0.1f);
}

TEST(PhysicsWorld, CenterOfMassShiftKeepsThePoseAndTurnsAboutTheNewCentre) {
  Engine engine;
  GameObject& o = test::box(engine, "plank", {0.f, 0.f, 0.f}, {0.2f, 0.2f, 2.f}, 4.f);
  auto* rb = o.getComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setAngularDrag(0.f);
  steps(engine, 1);
  rb->setCenterOfMass({0.f, 0.f, 1.f});
  EXPECT_EQ(o.transform().position(), Vector3{});
  EXPECT_NEAR(rb->worldCenterOfMass().z, 1.f, 1e-6f);
  rb->setAngularVelocity({0.f, 1.f, 0.f});
  steps(engine, 1);
  // Spinning about the shifted centre: the centre stays put while the object's origin swings around it.
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.f, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().z, 1.f, 1e-4f);
  EXPECT_NEAR(o.transform().position().x, -std::sin(DT), 1e-3f);
}

TEST(PhysicsWorld, KinematicBodyFollowsMovePositionAndPushesABox) {
  Engine engine;
  test::box(engine, "ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f}, 0.f);
  GameObject& pusher = test::box(engine, "pusher", {-2.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}, 1.f);
  auto* rb = pusher.getComponent<Rigidbody>();
  rb->setKinematic(true);
  GameObject& crate = test::box(engine, "crate", {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}, 1.f);
  for (int i = 1; i <= 75; ++i) {
    rb->movePosition({-2.f + 0.04f * i, 0.5f, 0.f});
    steps(engine, 1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.f, 1e-5f);
  EXPECT_GT(crate.transform().position().x, 1.9f);  // shoved ahead at 2 m/s
}

TEST(PhysicsWorld, DragSlowsByTheFractionPerStep) {
  Engine engine;
  GameObject& o = test::box(engine, "puck", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 1.f);
  auto* rb = o.getComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setDrag(2.f);
  rb->setVelocity({10.f, 0.f, 0.f});
  steps(engine, 10);
  EXPECT_NEAR(rb->velocity().x, 10.f * std::pow(1.f - DT * 2.f, 10.f), 1e-4f);
  rb->setDrag(100.f);  // more than 1/dt: stops, never reverses
  steps(engine, 1);
  EXPECT_EQ(rb->velocity().x, 0.f);
}

TEST(PhysicsWorld, DebugCaptureRecordsEachStepsContactsRaysAndWheels) {
  Engine engine;
  PhysicsWorld& world = test::world(engine);
  test::groundMesh(engine);
  test::bike(engine, {0.f, 0.6f, 0.f});
  test::box(engine, "crate", {3.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}, 5.f);
  steps(engine, 30);
  EXPECT_TRUE(world.debugData().rays.empty());  // off until asked
  world.setDebugCapture(true);
  steps(engine, 1);
  const PhysicsDebugData& d = world.debugData();
  ASSERT_EQ(d.wheels.size(), 2u);
  for (const PhysicsDebugData::Wheel& w : d.wheels) {
    EXPECT_TRUE(w.grounded);
    EXPECT_NEAR(w.suspensionForce, 100.f * 9.81f, 50.f);  // half the bike each
    EXPECT_NEAR(w.contactPoint.y, 0.f, 1e-4f);
  }
  ASSERT_EQ(d.rays.size(), 2u);  // one per wheel
  EXPECT_TRUE(d.rays[0].hit && d.rays[1].hit);
  ASSERT_FALSE(d.contacts.empty());  // the crate on the ground
  for (const PhysicsDebugData::Contact& c : d.contacts) {
    EXPECT_NEAR(std::fabs(c.normal.y), 1.f, 1e-3f);
    EXPECT_NEAR(c.point.y, 0.f, 0.01f);
  }
  RaycastHit hit;
  world.raycast({3.f, 5.f, 0.f}, Vector3::down(), 10.f, PhysicsWorld::ALL_LAYERS, hit);
  EXPECT_EQ(d.rays.size(), 3u);
  world.setDebugCapture(false);
  EXPECT_TRUE(d.wheels.empty() && d.rays.empty() && d.contacts.empty());
}

TEST(PhysicsWorld, ABadMeshIsReportedAndLeftOut) {
  Engine engine;
  LogCapture log;
  GameObject& g = engine.createObject("broken road");
  g.addComponent<MeshCollider>()->setMesh({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, {0, 1, 5});
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(log.countContaining("MeshCollider on \"broken road\": index 2 is 5, beyond its 3 positions"), 1);
  EXPECT_FALSE(g.getComponent<MeshCollider>()->inWorld());
  RaycastHit hit;
  EXPECT_FALSE(test::world(engine).raycast({0.2f, 1.f, 0.2f}, Vector3::down(), 5.f, PhysicsWorld::ALL_LAYERS, hit));
  // Mended, it joins.
  g.getComponent<MeshCollider>()->setMesh({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, {0, 1, 2});
  EXPECT_TRUE(test::world(engine).raycast({0.2f, 1.f, 0.2f}, Vector3::down(), 5.f, PhysicsWorld::ALL_LAYERS, hit));
}

// Everything that can change an outcome, as raw bits.
std::vector<float> snapshot(Engine& engine) {
  std::vector<float> s;
  for (const auto& o : engine.activeScene().objects()) {
    const Vector3 p = o->transform().position();
    const Quaternion q = o->transform().rotation();
    s.insert(s.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    if (auto* rb = o->getComponent<Rigidbody>()) {
      const Vector3 v = rb->velocity(), w = rb->angularVelocity();
      s.insert(s.end(), {v.x, v.y, v.z, w.x, w.y, w.z});
    }
    if (auto* wc = o->getComponent<WheelCollider>()) s.push_back(wc->rpm());
  }
  return s;
}

std::vector<float> run(std::vector<int>& contactEvents) {
  Engine engine;
  test::groundMesh(engine, 60.f, 12);
  std::vector<test::Bike> bikes;
  for (int i = 0; i < 3; ++i) bikes.push_back(test::bike(engine, {2.f * i, 0.6f, 0.f}, 10.f * i));
  std::vector<EventLog*> logs;
  for (int i = 0; i < 8; ++i) {
    GameObject& b = test::box(engine, "crate" + std::to_string(i), {-3.f + 0.3f * i, 1.f + 0.7f * i, 4.f + 0.1f * i},
                              {0.6f, 0.6f, 0.6f}, 2.f);
    logs.push_back(b.addComponent<EventLog>());
  }
  for (int frame = 0; frame < 250; ++frame) {
    for (std::size_t i = 0; i < bikes.size(); ++i) {
      bikes[i].rear->setMotorTorque(frame < 150 ? 150.f : 0.f);
      bikes[i].rear->setBrakeTorque(frame < 150 ? 0.f : 400.f);
      bikes[i].front->setSteerAngle(10.f * std::sin(0.05f * frame + static_cast<float>(i)));
    }
    engine.frame(DT);
  }
  for (EventLog* l : logs) contactEvents.push_back(static_cast<int>(l->events.size()));
  return snapshot(engine);
}

TEST(PhysicsWorld, TwoRunsWithTheSameInputsEndBitIdentical) {
  std::vector<int> eventsA, eventsB;
  const std::vector<float> a = run(eventsA);
  const std::vector<float> b = run(eventsB);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  EXPECT_EQ(eventsA, eventsB);
  int total = 0;
  for (int n : eventsA) total += n;
  EXPECT_GT(total, 8);  // the crates did collide
}

}  // namespace
}  // namespace rv
