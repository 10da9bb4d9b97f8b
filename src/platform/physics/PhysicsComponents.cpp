#include "platform/physics/PhysicsComponents.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Mesh.h"

namespace rv {
namespace {

enum class Range { Any, Positive, NonNegative, Unit };

// The rule a value breaks, or null. JSON numbers beyond float range arrive as infinities.
const char* breaks(float v, Range range) {
  if (!std::isfinite(v)) return "must be a finite number";
  switch (range) {
    case Range::Positive: return v > 0.f ? nullptr : "must be > 0";
    case Range::NonNegative: return v >= 0.f ? nullptr : "must be ≥ 0";
    case Range::Unit: return v >= 0.f && v <= 1.f ? nullptr : "must be in [0, 1]";
    case Range::Any: break;
  }
  return nullptr;
}

// A number checked against its setter's range before the setter sees it, so a bad one is reported with its path
// (the setters' own messages know no file). True when present and good; `value` changes only then.
bool readNumber(FieldReader& r, std::string_view key, float& value, Range range) {
  float v = value;
  if (!r.read(key, v)) return false;
  if (const char* rule = breaks(v, range)) {
    r.fail(key, rule);
    return false;
  }
  value = v;
  return true;
}

struct Slot {
  std::string_view name;
  float* value;
  Range range;
};

// An object of numbers ({"spring": 35000, "damper": 4500}); absent keys keep their values, and nothing changes
// unless every key is good. A bad key is reported at the object's path, by name.
bool readNumbers(FieldReader& r, std::string_view key, std::initializer_list<Slot> slots) {
  const nlohmann::json* v = r.raw(key);
  if (!v) return false;
  std::string names;
  for (const Slot& s : slots) names += (names.empty() ? "" : ", ") + std::string(s.name);
  if (!v->is_object()) {
    r.fail(key, "expected an object {" + names + "}");
    return false;
  }
  std::vector<float> values;
  for (const Slot& s : slots) values.push_back(*s.value);
  for (const auto& [name, value] : v->items()) {
    std::size_t i = 0;
    for (const Slot& s : slots) {
      if (s.name == name) break;
      ++i;
    }
    std::string problem;
    if (i == slots.size())
      problem = "unknown key \"" + name + "\" (expected " + names + ")";
    else if (!value.is_number())
      problem = name + ": expected a number";
    else if (const char* rule = breaks(value.get<float>(), slots.begin()[i].range))
      problem = name + ": " + rule;
    if (!problem.empty()) {
      r.fail(key, problem);
      return false;
    }
    values[i] = value.get<float>();
  }
  for (std::size_t i = 0; i < slots.size(); ++i) *slots.begin()[i].value = values[i];
  return true;
}

constexpr std::pair<std::string_view, unsigned> CONSTRAINTS[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

void readConstraints(FieldReader& r, Rigidbody& rb) {
  std::vector<std::string> names;
  if (!r.read("constraints", names)) return;
  unsigned flags = RigidbodyConstraints::None;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto* found = std::find_if(std::begin(CONSTRAINTS), std::end(CONSTRAINTS),
                                     [&](const auto& c) { return c.first == names[i]; });
    if (found == std::end(CONSTRAINTS)) {
      std::string allowed;
      for (const auto& c : CONSTRAINTS) allowed += (allowed.empty() ? "" : ", ") + std::string(c.first);
      r.fail("constraints", "entry " + std::to_string(i) + ": \"" + names[i] + "\" is not one of " + allowed);
      return;
    }
    flags |= found->second;
  }
  rb.setConstraints(flags);
}

void configureRigidbody(Rigidbody& rb, FieldReader& r) {
  if (float v = rb.mass(); readNumber(r, "mass", v, Range::Positive)) rb.setMass(v);
  if (float v = rb.drag(); readNumber(r, "drag", v, Range::NonNegative)) rb.setDrag(v);
  if (float v = rb.angularDrag(); readNumber(r, "angularDrag", v, Range::NonNegative)) rb.setAngularDrag(v);
  if (float v = rb.maxAngularVelocity(); readNumber(r, "maxAngularVelocity", v, Range::NonNegative))
    rb.setMaxAngularVelocity(v);
  if (bool b = rb.useGravity(); r.read("useGravity", b)) rb.setUseGravity(b);
  if (bool b = rb.isKinematic(); r.read("isKinematic", b)) rb.setKinematic(b);
  if (bool b = rb.sleepingAllowed(); r.read("sleepingAllowed", b)) rb.setSleepingAllowed(b);
  if (bool b = rb.continuousCollision(); r.read("continuousCollision", b)) rb.setContinuousCollision(b);
  if (Vector3 c; r.read("centerOfMass", c)) rb.setCenterOfMass(c);
  readConstraints(r, rb);
}

void readCollider(Collider& c, FieldReader& r) {
  if (bool b = c.isTrigger(); r.read("isTrigger", b)) c.setTrigger(b);
  if (float v = c.friction(); readNumber(r, "friction", v, Range::NonNegative)) c.setFriction(v);
  if (float v = c.bounciness(); readNumber(r, "bounciness", v, Range::Unit)) c.setBounciness(v);
}

void configureBox(BoxCollider& c, FieldReader& r) {
  readCollider(c, r);
  if (Vector3 v; r.read("center", v)) c.setCenter(v);
  if (Vector3 v; r.read("size", v)) {
    if (v.x > 0.f && v.y > 0.f && v.z > 0.f && std::isfinite(v.x + v.y + v.z))
      c.setSize(v);
    else
      r.fail("size", "needs every edge > 0");
  }
}

void configureSphere(SphereCollider& c, FieldReader& r) {
  readCollider(c, r);
  if (Vector3 v; r.read("center", v)) c.setCenter(v);
  if (float v = c.radius(); readNumber(r, "radius", v, Range::Positive)) c.setRadius(v);
}

void configureCapsule(CapsuleCollider& c, FieldReader& r) {
  readCollider(c, r);
  if (Vector3 v; r.read("center", v)) c.setCenter(v);
  if (float v = c.radius(); readNumber(r, "radius", v, Range::Positive)) c.setRadius(v);
  if (float v = c.height(); readNumber(r, "height", v, Range::NonNegative)) c.setHeight(v);
  if (const nlohmann::json* d = r.raw("direction")) {
    int axis = -1;
    if (d->is_number_integer() && d->get<std::int64_t>() >= 0 && d->get<std::int64_t>() <= 2)
      axis = d->get<int>();
    else if (d->is_string() && d->get<std::string>().size() == 1)
      axis = static_cast<int>(std::string_view("XYZ").find(d->get<std::string>()[0]));
    if (axis >= 0)
      c.setDirection(static_cast<CapsuleCollider::Axis>(axis));
    else
      r.fail("direction", "expected 0, 1, 2 or \"X\", \"Y\", \"Z\"");
  }
}

// One submesh's triangles with only the vertices they use, so a collider on one part of a large model does not
// carry the rest.
std::shared_ptr<PhysicsMesh> submeshTriangles(const Mesh& mesh, const SubMesh& part) {
  assert(std::size_t{part.firstIndex} + part.indexCount <= mesh.indices.size());
  auto out = std::make_shared<PhysicsMesh>();
  std::unordered_map<std::uint32_t, std::uint32_t> remap;
  out->indices.reserve(part.indexCount);
  for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
    const std::uint32_t old = mesh.indices[i];
    assert(old < mesh.positions.size());  // the mesh loader checks its indices
    auto [it, added] = remap.try_emplace(old, static_cast<std::uint32_t>(out->positions.size()));
    if (added) out->positions.push_back(mesh.positions[old]);
    out->indices.push_back(it->second);
  }
  return out;
}

void configureMeshCollider(MeshCollider& c, FieldReader& r) {
  readCollider(c, r);
  std::shared_ptr<Mesh> mesh;
  const bool hasMesh = r.readAsset("mesh", mesh);
  int submesh = -1;
  const bool hasSubmesh = r.read("submesh", submesh);
  if (r.failed()) return;
  if (hasSubmesh && !mesh) {
    r.fail("submesh", "needs a \"mesh\"");
    return;
  }
  if (!hasMesh) return;
  if (!mesh) {  // null: no triangles, the collider stays out of the world
    c.setMesh(std::shared_ptr<const PhysicsMesh>());
    return;
  }
  std::shared_ptr<PhysicsMesh> triangles;
  if (hasSubmesh) {
    if (submesh < 0 || submesh >= static_cast<int>(mesh->submeshes.size())) {
      r.fail("submesh", std::to_string(submesh) + " is out of range: the mesh has " +
                            std::to_string(mesh->submeshes.size()) + " submeshes");
      return;
    }
    triangles = submeshTriangles(*mesh, mesh->submeshes[static_cast<std::size_t>(submesh)]);
  } else {
    triangles = std::make_shared<PhysicsMesh>(PhysicsMesh{mesh->positions, mesh->indices});
  }
  if (const std::string problem = triangles->problem(); !problem.empty()) {
    r.fail(hasSubmesh ? "submesh" : "mesh", "unusable for collision: " + problem);
    return;
  }
  c.setMesh(std::shared_ptr<const PhysicsMesh>(std::move(triangles)));
}

bool readCurve(FieldReader& r, std::string_view key, WheelFrictionCurve& curve) {
  return readNumbers(r, key,
                     {{"extremumSlip", &curve.extremumSlip, Range::NonNegative},
                      {"extremumValue", &curve.extremumValue, Range::NonNegative},
                      {"asymptoteSlip", &curve.asymptoteSlip, Range::NonNegative},
                      {"asymptoteValue", &curve.asymptoteValue, Range::NonNegative},
                      {"stiffness", &curve.stiffness, Range::NonNegative}});
}

void configureWheel(WheelCollider& w, FieldReader& r) {
  if (Vector3 v; r.read("center", v)) w.setCenter(v);
  if (float v = w.radius(); readNumber(r, "radius", v, Range::Positive)) w.setRadius(v);
  if (float v = w.mass(); readNumber(r, "mass", v, Range::Positive)) w.setMass(v);
  if (float v = w.wheelDampingRate(); readNumber(r, "wheelDampingRate", v, Range::NonNegative))
    w.setWheelDampingRate(v);
  if (float v = w.suspensionDistance(); readNumber(r, "suspensionDistance", v, Range::NonNegative))
    w.setSuspensionDistance(v);
  if (float v = w.forceAppPointDistance(); readNumber(r, "forceAppPointDistance", v, Range::Any))
    w.setForceAppPointDistance(v);
  JointSpring spring = w.suspensionSpring();
  if (readNumbers(r, "suspensionSpring",
                  {{"spring", &spring.spring, Range::NonNegative},
                   {"damper", &spring.damper, Range::NonNegative},
                   {"targetPosition", &spring.targetPosition, Range::Unit}}))
    w.setSuspensionSpring(spring);
  if (WheelFrictionCurve f = w.forwardFriction(); readCurve(r, "forwardFriction", f)) w.setForwardFriction(f);
  if (WheelFrictionCurve f = w.sidewaysFriction(); readCurve(r, "sidewaysFriction", f)) w.setSidewaysFriction(f);
}

void configureCharacterJoint(CharacterJoint& j, FieldReader& r) {
  r.readRef("connectedBody", j.connectedBody);
  r.read("anchor", j.anchor);
  r.read("axis", j.axis);
  readNumber(r, "swingLimit", j.swingLimit, Range::NonNegative);
  readNumber(r, "twistLimit", j.twistLimit, Range::NonNegative);
}

}  // namespace

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.registerType<CharacterJoint>("CharacterJoint", 0, configureCharacterJoint);
  registry.registerType<Rigidbody>("Rigidbody", 0, configureRigidbody);
  registry.registerType<BoxCollider>("BoxCollider", 0, configureBox);
  registry.registerType<SphereCollider>("SphereCollider", 0, configureSphere);
  registry.registerType<CapsuleCollider>("CapsuleCollider", 0, configureCapsule);
  registry.registerType<MeshCollider>("MeshCollider", 0, configureMeshCollider);
  registry.registerType<WheelCollider>("WheelCollider", 0, configureWheel);
}

}  // namespace rv
