#pragma once
// Scene building blocks for the physics tests: an engine stepped one fixed step per frame, ground, boxes, a bike-like
// body on two wheels and a component that records its contact and trigger events.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace rv::test {

constexpr float DT = 0.02f;  // the engine's fixed step: one frame of DT runs exactly one

inline void steps(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.frame(DT);
}

inline PhysicsWorld& world(Engine& engine) { return engine.activeScene().system<PhysicsWorld>(); }

/// A flat square mesh of cells × cells quads, `size` m across, centred on the origin at height y, tilted by
/// `slopeDegrees` about the z axis (the surface falls towards +x).
inline GameObject& groundMesh(Engine& engine, float size = 40.f, int cells = 8, float y = 0.f,
                              float slopeDegrees = 0.f) {
  GameObject& g = engine.createObject("ground");
  std::vector<Vector3> positions;
  std::vector<std::uint32_t> indices;
  const float step = size / static_cast<float>(cells);
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j)
      positions.push_back(
          {-0.5f * size + step * static_cast<float>(i), 0.f, -0.5f * size + step * static_cast<float>(j)});
  const auto at = [cells](int i, int j) { return static_cast<std::uint32_t>(i * (cells + 1) + j); };
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  g.transform().setPositionAndRotation({0.f, y, 0.f}, Quaternion::euler(0.f, 0.f, -slopeDegrees));
  g.addComponent<MeshCollider>()->setMesh(std::move(positions), std::move(indices));
  return g;
}

/// A box collider object; with mass > 0 it gets a Rigidbody.
inline GameObject& box(Engine& engine, std::string name, const Vector3& position, const Vector3& size, float mass,
                       int layer = 0) {
  GameObject& o = engine.createObject(std::move(name));
  o.setLayer(layer);
  o.transform().setPosition(position);
  if (mass > 0.f) o.addComponent<Rigidbody>()->setMass(mass);
  o.addComponent<BoxCollider>()->setSize(size);
  return o;
}

/// A bike-like body: a 200 kg box 0.4 × 0.6 × 1.6 m with roll frozen, riding on two wheels (r = 0.3 m) 1.4 m apart,
/// never sleeping. Its root is placed so the wheels just touch ground at height `groundY`.
struct Bike {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  WheelCollider* front = nullptr;
  WheelCollider* rear = nullptr;
};

inline Bike bike(Engine& engine, const Vector3& position, float yawDegrees = 0.f, float springRate = 40000.f) {
  Bike b;
  engine.beginConstruction();
  GameObject& root = engine.createObject("bike");
  root.setLayer(9);
  root.transform().setPositionAndRotation(position, Quaternion::euler(0.f, yawDegrees, 0.f));
  b.root = &root;
  b.body = root.addComponent<Rigidbody>();
  b.body->setMass(200.f);
  b.body->setConstraints(RigidbodyConstraints::FreezeRotationZ);
  b.body->setSleepingAllowed(false);
  root.addComponent<BoxCollider>()->setSize({0.4f, 0.6f, 1.6f});
  for (int i = 0; i < 2; ++i) {
    GameObject& w = engine.createObject(i == 0 ? "front" : "rear", &root.transform());
    w.setLayer(9);
    w.transform().setLocalPosition({0.f, -0.2f, i == 0 ? 0.7f : -0.7f});
    WheelCollider* wc = w.addComponent<WheelCollider>();
    wc->setRadius(0.3f);
    wc->setSuspensionDistance(0.2f);
    wc->setSuspensionSpring({springRate, 4000.f, 0.5f});
    (i == 0 ? b.front : b.rear) = wc;
  }
  engine.endConstruction();
  return b;
}

/// Records the contact and trigger events its object receives, with the frame each arrived in.
class EventLog : public Behaviour<EventLog> {
 public:
  struct Event {
    std::string kind;  // "enter", "exit", "trigger enter", "trigger exit"
    std::string other;
    std::int64_t frame;
    Vector3 relativeVelocity;
    int contacts;
    bool operator==(const Event& e) const { return kind == e.kind && other == e.other && frame == e.frame; }
  };
  std::vector<Event> events;
  std::function<void(const Event&)> then;  // runs after recording

  void onCollisionEnter(const Collision& c) override { add("enter", c.gameObject->name(), c); }
  void onCollisionExit(const Collision& c) override { add("exit", c.gameObject->name(), c); }
  void onTriggerEnter(Collider& other) override { add("trigger enter", other.gameObject().name(), {}); }
  void onTriggerExit(Collider& other) override { add("trigger exit", other.gameObject().name(), {}); }

  std::vector<std::string> kinds() const {
    std::vector<std::string> k;
    for (const Event& e : events) k.push_back(e.kind + " " + e.other);
    return k;
  }

 private:
  void add(const char* kind, const std::string& other, const Collision& c) {
    events.push_back(
        {kind, other, engine().time().frameCount, c.relativeVelocity, static_cast<int>(c.contacts.size())});
    if (then) then(events.back());
  }
};

}  // namespace rv::test
