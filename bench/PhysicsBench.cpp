// One physics step of six two-wheeled bikes lapping a closed ring of about 20,000 triangles with barriers: with our
// wheel colliders (BM_PhysicsStep6Bikes), and, as the yardstick, the same world, track and bodies driven by Bullet's
// own btRaycastVehicle with two wheels each (BM_PhysicsStep6BikesRaycastVehicle). Both report heap allocations per
// step (operator new and Bullet's allocator together); the program ends by printing the ratio of the two step times
// on the error stream.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/AllocationCounter.h"

namespace {

using rv::Vector3;

constexpr float DT = 0.02f;
constexpr int BIKES = 6;
constexpr float RING_RADIUS = 150.f;  // m, the road's centre line
constexpr float ROAD_WIDTH = 12.f;
constexpr int SEGMENTS = 840;  // around the ring
constexpr int STRIPS = 10;     // across the road
constexpr float WHEEL_RADIUS = 0.3f;
constexpr float BIKE_MASS = 200.f;
constexpr float TARGET_SPEED = 25.f;  // m/s
constexpr float MAX_TORQUE = 250.f;   // N·m at the rear wheel

// Bullet's own heap traffic goes through its aligned allocator, not operator new: count it too.
std::atomic<long long> gBulletAllocations{0};
void* countedAlloc(std::size_t size) {
  gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void countedFree(void* p) { std::free(p); }
long long allocations() { return rv::test::allocationCount() + gBulletAllocations.load(std::memory_order_relaxed); }

// The road, gently rolling, with a 1 m wall on each edge (both faces): 24 triangles a segment, 20,160 in all.
struct Ring {
  std::vector<Vector3> positions;
  std::vector<std::uint32_t> indices;

  static float height(float angle) { return 0.5f * std::sin(3.f * angle); }

  Ring() {
    const int across = STRIPS + 3;  // the road's vertices across, then the tops of the inner and outer walls
    for (int s = 0; s < SEGMENTS; ++s) {
      const float a = 2.f * rv::MathUtil::PI * static_cast<float>(s) / SEGMENTS;
      const float c = std::cos(a), sn = std::sin(a), y = height(a);
      for (int k = 0; k <= STRIPS; ++k) {
        const float r = RING_RADIUS - 0.5f * ROAD_WIDTH + ROAD_WIDTH * static_cast<float>(k) / STRIPS;
        positions.push_back({r * c, y, r * sn});
      }
      const float inner = RING_RADIUS - 0.5f * ROAD_WIDTH, outer = RING_RADIUS + 0.5f * ROAD_WIDTH;
      positions.push_back({inner * c, y + 1.f, inner * sn});
      positions.push_back({outer * c, y + 1.f, outer * sn});
    }
    const auto at = [across](int s, int k) { return static_cast<std::uint32_t>((s % SEGMENTS) * across + k); };
    const auto quad = [this](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
      indices.insert(indices.end(), {a, b, c, a, c, d});
    };
    for (int s = 0; s < SEGMENTS; ++s) {
      for (int k = 0; k < STRIPS; ++k) quad(at(s, k), at(s + 1, k), at(s + 1, k + 1), at(s, k + 1));
      const int innerTop = STRIPS + 1, outerTop = STRIPS + 2;
      quad(at(s, 0), at(s, innerTop), at(s + 1, innerTop), at(s + 1, 0));            // inner wall
      quad(at(s, 0), at(s + 1, 0), at(s + 1, innerTop), at(s, innerTop));            // its back
      quad(at(s, STRIPS), at(s + 1, STRIPS), at(s + 1, outerTop), at(s, outerTop));  // outer wall
      quad(at(s, STRIPS), at(s, outerTop), at(s + 1, outerTop), at(s + 1, STRIPS));  // its back
    }
  }
};

const Ring& ring() {
  static const Ring r;
  return r;
}

// Where bike i starts: spread round the ring, in three lanes, heading anticlockwise.
void start(int i, Vector3& position, float& yawDegrees) {
  const float a = 2.f * rv::MathUtil::PI * static_cast<float>(i) / BIKES;
  const float r = RING_RADIUS + 3.f * static_cast<float>(i % 3 - 1);
  position = {r * std::cos(a), Ring::height(a) + 0.65f, r * std::sin(a)};
  yawDegrees = -a * rv::MathUtil::RAD2DEG;  // forward (−sin a, 0, cos a)
}

// The same rider for both: steer at a point 12 m ahead on the bike's lane, hold 25 m/s.
void ride(int i, const Vector3& position, const Vector3& forward, float speed, float& steerDegrees, float& torque) {
  const float lane = RING_RADIUS + 3.f * static_cast<float>(i % 3 - 1);
  const float a = std::atan2(position.z, position.x) + 12.f / lane;
  const Vector3 target{lane * std::cos(a), position.y, lane * std::sin(a)};
  steerDegrees = rv::MathUtil::clamp(Vector3::signedAngle(forward, target - position, Vector3::up()), -25.f, 25.f);
  torque = rv::MathUtil::clamp(200.f * (TARGET_SPEED - speed), 0.f, MAX_TORQUE);
}

void report(benchmark::State& state, long long allocated, float worstLaneError) {
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  // Both riders must stay on their lanes, or the two benchmarks would not be doing the same work.
  state.counters["worst_lane_error_m"] = worstLaneError;
}

float laneError(int i, const Vector3& p) {
  return std::fabs(std::sqrt(p.x * p.x + p.z * p.z) - (RING_RADIUS + 3.f * static_cast<float>(i % 3 - 1)));
}

// ---------------------------------------------------------------------------------------------------------------

void BM_PhysicsStep6Bikes(benchmark::State& state) {
  rv::Engine engine;
  rv::GameObject& track = engine.createObject("track");
  track.setLayer(rv::Layers::Road);
  track.addComponent<rv::MeshCollider>()->setMesh(ring().positions, ring().indices);
  struct Bike {
    rv::GameObject* root;
    rv::Rigidbody* body;
    rv::WheelCollider* front;
    rv::WheelCollider* rear;
  };
  std::vector<Bike> bikes;
  for (int i = 0; i < BIKES; ++i) {
    Vector3 p;
    float yaw = 0.f;
    start(i, p, yaw);
    engine.beginConstruction();
    rv::GameObject& root = engine.createObject("bike");
    root.setLayer(rv::Layers::Moto);
    root.transform().setPositionAndRotation(p, rv::Quaternion::euler(0.f, yaw, 0.f));
    Bike b{&root, root.addComponent<rv::Rigidbody>(), nullptr, nullptr};
    b.body->setMass(BIKE_MASS);
    b.body->setConstraints(rv::RigidbodyConstraints::FreezeRotationZ);
    b.body->setSleepingAllowed(false);
    root.addComponent<rv::BoxCollider>()->setSize({0.4f, 0.6f, 1.6f});
    for (int w = 0; w < 2; ++w) {
      rv::GameObject& o = engine.createObject(w == 0 ? "front" : "rear", &root.transform());
      o.setLayer(rv::Layers::Moto);
      o.transform().setLocalPosition({0.f, -0.2f, w == 0 ? 0.7f : -0.7f});
      rv::WheelCollider* wc = o.addComponent<rv::WheelCollider>();
      wc->setRadius(WHEEL_RADIUS);
      wc->setSuspensionDistance(0.2f);
      wc->setSuspensionSpring({40000.f, 4000.f, 0.5f});
      (w == 0 ? b.front : b.rear) = wc;
    }
    engine.endConstruction();
    bikes.push_back(b);
  }
  rv::PhysicsWorld& world = engine.activeScene().system<rv::PhysicsWorld>();

  float worst = 0.f;
  long long stepCount = 0;
  auto step = [&] {
    for (int i = 0; i < BIKES; ++i) {
      Bike& b = bikes[static_cast<std::size_t>(i)];
      float steer = 0.f, torque = 0.f;
      const rv::Transform& t = b.root->transform();
      ride(i, t.position(), t.forward(), rv::Vector3::dot(b.body->velocity(), t.forward()), steer, torque);
      b.front->setSteerAngle(steer);
      b.rear->setMotorTorque(torque);
      // The rider shifts his weight every step, as the game's bikes do: a new centre of mass must not allocate.
      b.body->setCenterOfMass({0.f, 0.1f, 0.02f * std::sin(0.1f * static_cast<float>(stepCount))});
    }
    ++stepCount;
    world.fixedStep(DT);
    world.dispatchEvents();
  };
  for (int i = 0; i < 500; ++i) step();  // up to speed: every buffer has grown to the scene

  const long long before = allocations();
  for (auto _ : state) step();
  const long long allocated = allocations() - before;
  for (int i = 0; i < BIKES; ++i)
    worst = std::max(worst, laneError(i, bikes[static_cast<std::size_t>(i)].root->transform().position()));
  report(state, allocated, worst);
}
BENCHMARK(BM_PhysicsStep6Bikes)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep6BikesRaycastVehicle(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0.f, -9.81f, 0.f));
  world.getSolverInfo().m_numIterations = 10;

  btTriangleIndexVertexArray mesh;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(ring().indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(ring().indices.data());
  part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
  part.m_numVertices = static_cast<int>(ring().positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(ring().positions.data());
  part.m_vertexStride = sizeof(Vector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  mesh.addIndexedMesh(part, PHY_INTEGER);
  btBvhTriangleMeshShape trackShape(&mesh, true, true);
  // A static rigid body: the vehicle's ray caster only counts rigid bodies as ground.
  btRigidBody track(btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, &trackShape));
  world.addRigidBody(&track);

  // The same body as ours: a 200 kg box 0.4 × 0.6 × 1.6 m in a compound, roll frozen in the solver (no inverse
  // inertia about its own z), no gyroscopic terms, never sleeping.
  btBoxShape box(btVector3(0.2f, 0.3f, 0.8f));
  btCompoundShape chassis(false, 1);
  chassis.addChildShape(btTransform::getIdentity(), &box);
  btVector3 inertia;
  chassis.calculateLocalInertia(BIKE_MASS, inertia);
  inertia.setZ(0.f);
  btDefaultVehicleRaycaster raycaster(&world);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = 40000.f / BIKE_MASS;  // Bullet's spring rates are per kilogram of body
  tuning.m_suspensionCompression = 4000.f / BIKE_MASS;
  tuning.m_suspensionDamping = 4000.f / BIKE_MASS;
  tuning.m_maxSuspensionTravelCm = 20.f;
  tuning.m_frictionSlip = 1.f;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  for (int i = 0; i < BIKES; ++i) {
    Vector3 p;
    float yaw = 0.f;
    start(i, p, yaw);
    btRigidBody::btRigidBodyConstructionInfo info(BIKE_MASS, nullptr, &chassis, inertia);
    info.m_startWorldTransform =
        btTransform(btQuaternion(btVector3(0, 1, 0), yaw * rv::MathUtil::DEG2RAD), btVector3(p.x, p.y, p.z));
    auto body = std::make_unique<btRigidBody>(info);
    body->setFlags(0);  // as ours: gyroscopic terms divide by the frozen axis's zero inertia
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
    vehicle->setCoordinateSystem(0, 1, 2);
    for (int w = 0; w < 2; ++w)
      vehicle->addWheel(btVector3(0.f, -0.2f, w == 0 ? 0.7f : -0.7f), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f,
                        WHEEL_RADIUS, tuning, w == 0);
    world.addAction(vehicle.get());
    bodies.push_back(std::move(body));
    vehicles.push_back(std::move(vehicle));
  }

  auto step = [&] {
    for (int i = 0; i < BIKES; ++i) {
      btRaycastVehicle& v = *vehicles[static_cast<std::size_t>(i)];
      const btTransform& t = bodies[static_cast<std::size_t>(i)]->getWorldTransform();
      const Vector3 p{t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()};
      const btVector3 f = t.getBasis().getColumn(2);
      float steer = 0.f, torque = 0.f;
      ride(i, p, {f.x(), f.y(), f.z()}, v.getCurrentSpeedKmHour() / 3.6f, steer, torque);
      v.setSteeringValue(steer * rv::MathUtil::DEG2RAD, 0);
      v.applyEngineForce(torque / WHEEL_RADIUS, 1);
    }
    world.stepSimulation(DT, 0);
  };
  for (int i = 0; i < 500; ++i) step();

  const long long before = allocations();
  for (auto _ : state) step();
  const long long allocated = allocations() - before;
  float worst = 0.f;
  for (int i = 0; i < BIKES; ++i) {
    const btVector3& o = bodies[static_cast<std::size_t>(i)]->getWorldTransform().getOrigin();
    worst = std::max(worst, laneError(i, {o.x(), o.y(), o.z()}));
  }
  report(state, allocated, worst);
  for (auto& v : vehicles) world.removeAction(v.get());
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeRigidBody(&track);
}
BENCHMARK(BM_PhysicsStep6BikesRaycastVehicle)->Unit(benchmark::kMicrosecond);

// Whatever display Google Benchmark's flags ask for (--benchmark_format: console, json or csv), with each
// benchmark's mean step time kept on the side for the closing ratio.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  explicit RatioReporter(benchmark::BenchmarkReporter& display) : display_(display) {}

  bool ReportContext(const Context& context) override { return display_.ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
        micros_[r.run_name.function_name] = r.GetAdjustedRealTime();
    display_.ReportRuns(runs);
  }
  void Finalize() override { display_.Finalize(); }

  /// On the error stream, so that a JSON or CSV report on the output stays whole.
  void print() const {
    auto ours = micros_.find("BM_PhysicsStep6Bikes");
    auto theirs = micros_.find("BM_PhysicsStep6BikesRaycastVehicle");
    if (ours == micros_.end() || theirs == micros_.end() || theirs->second <= 0.0) return;
    std::fprintf(stderr, "ratio of step times, wheel colliders / btRaycastVehicle: %.3f (%.2f us / %.2f us)\n",
                 ours->second / theirs->second, ours->second, theirs->second);
  }

 private:
  benchmark::BenchmarkReporter& display_;
  std::map<std::string, double> micros_;
};

}  // namespace

int main(int argc, char** argv) {
  btAlignedAllocSetCustom(&countedAlloc, &countedFree);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The library's own display for the flags given (it owns it); ours only looks on.
  RatioReporter reporter(*benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print();
  benchmark::Shutdown();
  return 0;
}
