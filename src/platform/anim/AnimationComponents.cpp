#include "platform/anim/AnimationComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/AnimationController.h"
#include "platform/anim/SkinnedMesh.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace rv {

namespace {

using Json = nlohmann::json;

bool readVec3(const Json& v, Vector3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (const Json& e : v)
    if (!e.is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

void readParameters(FieldReader& r, AnimationController& c) {
  const Json* v = r.raw("parameters");
  if (!v) return;
  if (!v->is_object()) return r.fail("parameters", "expected {name: number or bool}");
  c.parameters.clear();
  for (auto it = v->begin(); it != v->end(); ++it) {
    AnimationController::Parameter p;
    p.name = it.key();
    if (it->is_boolean()) {
      p.isBool = true;
      p.flag = it->get<bool>();
    } else if (it->is_number()) {
      p.value = it->get<float>();
    } else {
      return r.fail("parameters", "\"" + p.name + "\" must be a number or a bool");
    }
    c.parameters.push_back(std::move(p));
  }
}

void readPoses(FieldReader& r, AnimationController& c) {
  const Json* v = r.raw("poses");
  if (!v) return;
  if (!v->is_array()) return r.fail("poses", "expected [{\"name\", \"bones\": {path: [pitch, yaw, roll]}}]");
  c.poses.clear();
  for (const Json& e : *v) {
    AnimationPose p;
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("bones") ||
        !e["bones"].is_object())
      return r.fail("poses", "each pose needs a \"name\" and \"bones\": {path: [pitch, yaw, roll]}");
    p.name = e["name"].get<std::string>();
    for (auto it = e["bones"].begin(); it != e["bones"].end(); ++it) {
      Vector3 euler;
      if (!readVec3(*it, euler)) return r.fail("poses", "pose \"" + p.name + "\" bone \"" + it.key() + "\" needs [pitch, yaw, roll]");
      p.bones.emplace_back(it.key(), euler);
    }
    c.poses.push_back(std::move(p));
  }
}

void readStates(FieldReader& r, AnimationController& c) {
  const Json* v = r.raw("states");
  if (!v) return;
  if (!v->is_array()) return r.fail("states", "expected an array of states");
  c.states.clear();
  for (const Json& e : *v) {
    AnimationState s;
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
      return r.fail("states", "each state needs a \"name\"");
    s.name = e["name"].get<std::string>();
    const std::string at = "state \"" + s.name + "\": ";
    if (e.contains("when")) {
      if (!e["when"].is_array()) return r.fail("states", at + "\"when\" must be an array");
      for (const Json& w : e["when"]) {
        AnimationState::Condition cond;
        if (!w.is_object() || !w.contains("parameter") || !w["parameter"].is_string())
          return r.fail("states", at + "each condition names a \"parameter\"");
        cond.parameter = w["parameter"].get<std::string>();
        if (w.contains("less") && w["less"].is_number()) {
          cond.test = AnimationState::Condition::Test::Less;
          cond.value = w["less"].get<float>();
        } else if (w.contains("greater") && w["greater"].is_number()) {
          cond.test = AnimationState::Condition::Test::Greater;
          cond.value = w["greater"].get<float>();
        } else if (w.contains("equals") && w["equals"].is_boolean()) {
          cond.test = AnimationState::Condition::Test::Equals;
          cond.flag = w["equals"].get<bool>();
        } else {
          return r.fail("states", at + "a condition needs \"less\" or \"greater\" (number) or \"equals\" (bool)");
        }
        s.when.push_back(std::move(cond));
      }
    }
    if (e.contains("pose") && e["pose"].is_string()) {
      s.pose = e["pose"].get<std::string>();
    } else if (e.contains("blend") && e["blend"].is_object() && e["blend"].contains("parameter") &&
               e["blend"]["parameter"].is_string() && e["blend"].contains("points") &&
               e["blend"]["points"].is_array()) {
      s.blendParameter = e["blend"]["parameter"].get<std::string>();
      for (const Json& p : e["blend"]["points"]) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_string())
          return r.fail("states", at + "blend points are [at, pose]");
        s.points.push_back({p[0].get<float>(), p[1].get<std::string>()});
      }
    } else {
      return r.fail("states", at + "needs a \"pose\" or a \"blend\" {\"parameter\", \"points\"}");
    }
    c.states.push_back(std::move(s));
  }
}

void readChains(FieldReader& r, AnimationController& c) {
  const Json* v = r.raw("ik");
  if (!v) return;
  if (!v->is_object()) return r.fail("ik", "expected {goal: {\"upper\", \"lower\", \"end\", \"hint\"}}");
  static constexpr std::pair<const char*, AvatarIKGoal> kGoals[] = {{"LeftFoot", AvatarIKGoal::LeftFoot},
                                                                    {"RightFoot", AvatarIKGoal::RightFoot},
                                                                    {"LeftHand", AvatarIKGoal::LeftHand},
                                                                    {"RightHand", AvatarIKGoal::RightHand}};
  for (auto it = v->begin(); it != v->end(); ++it) {
    int goal = -1;
    for (const auto& [name, g] : kGoals)
      if (it.key() == name) goal = static_cast<int>(g);
    if (goal < 0) return r.fail("ik", "\"" + it.key() + "\" is not LeftFoot, RightFoot, LeftHand or RightHand");
    const Json& e = *it;
    AnimationController::IKChain chain;
    auto str = [&e](const char* k, std::string& out) {
      if (!e.contains(k) || !e[k].is_string()) return false;
      out = e[k].get<std::string>();
      return true;
    };
    if (!e.is_object() || !str("upper", chain.upper) || !str("lower", chain.lower) || !str("end", chain.end))
      return r.fail("ik", "\"" + it.key() + "\" needs bone paths \"upper\", \"lower\" and \"end\"");
    if (e.contains("hint") && !readVec3(e["hint"], chain.hint))
      return r.fail("ik", "\"" + it.key() + "\" hint must be [x, y, z]");
    c.ikChains[static_cast<std::size_t>(goal)] = std::move(chain);
  }
}

void configureController(AnimationController& c, FieldReader& r) {
  readParameters(r, c);
  readPoses(r, c);
  readStates(r, c);
  readChains(r, c);
  float t = c.transitionSeconds;
  if (r.read("transitionSeconds", t)) {
    if (t >= 0.f)
      c.transitionSeconds = t;
    else
      r.fail("transitionSeconds", "must be ≥ 0");
  }
}

void configureSkinned(SkinnedMeshRenderer& s, FieldReader& r) {
  r.readAsset("mesh", s.sharedMesh);
  r.readRef("rootBone", s.rootBone);
}

}  // namespace

void registerAnimationComponents(ComponentRegistry& registry) {
  registry.registerType<AnimationController>("AnimationController", AnimationController::executionPriority,
                                             configureController);
  registry.registerType<SkinnedMeshRenderer>("SkinnedMeshRenderer", SkinnedMeshRenderer::executionPriority,
                                             configureSkinned);
}

void registerAnimationLoaders(Resources& store) {
  store.registerLoader<SkinnedMesh>(".glb", [](const std::string& bytes, const std::filesystem::path& file,
                                               Resources&) { return SkinnedMesh::loadGlb(bytes, file); });
}

}  // namespace rv
