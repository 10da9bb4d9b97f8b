#include "platform/anim/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorIKListener.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rv {

AnimationController::AnimationController(const AnimationController& other)
    : Behaviour(other),
      parameters(other.parameters),
      poses(other.poses),
      states(other.states),
      transitionSeconds(other.transitionSeconds),
      ikChains(other.ikChains) {}

int AnimationController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  if (!reportedUnknown_) {
    Log::error("AnimationController on \"", gameObject().name(), "\": no parameter \"", name, "\"; ignored");
    reportedUnknown_ = true;
  }
  return -1;
}

void AnimationController::setFloat(std::string_view name, float value) {
  if (const int i = parameterIndex(name); i >= 0) parameters[static_cast<std::size_t>(i)].value = value;
}
void AnimationController::setBool(std::string_view name, bool value) {
  if (const int i = parameterIndex(name); i >= 0) parameters[static_cast<std::size_t>(i)].flag = value;
}
float AnimationController::getFloat(std::string_view name) const {
  const int i = parameterIndex(name);
  return i >= 0 ? parameters[static_cast<std::size_t>(i)].value : 0.f;
}
bool AnimationController::getBool(std::string_view name) const {
  const int i = parameterIndex(name);
  return i >= 0 && parameters[static_cast<std::size_t>(i)].flag;
}

void AnimationController::setIKPosition(AvatarIKGoal goal, const Vector3& position) {
  Goal& g = goals_[index(goal)];
  g.position = position;
  g.positionSet = true;
}
void AnimationController::setIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
  Goal& g = goals_[index(goal)];
  g.rotation = rotation;
  g.rotationSet = true;
}
void AnimationController::setIKPositionWeight(AvatarIKGoal goal, float weight) {
  goals_[index(goal)].positionWeight = std::clamp(weight, 0.f, 1.f);
}
void AnimationController::setIKRotationWeight(AvatarIKGoal goal, float weight) {
  goals_[index(goal)].rotationWeight = std::clamp(weight, 0.f, 1.f);
}

float AnimationController::poseWeight(std::string_view pose) const {
  for (std::size_t i = 0; i < poses.size() && i < poseWeight_.size(); ++i)
    if (poses[i].name == pose) return poseWeight_[i];
  return 0.f;
}

int AnimationController::boneIndex(std::string_view path) const {
  for (std::size_t i = 0; i < bonePaths_.size(); ++i)
    if (bonePaths_[i] == path) return static_cast<int>(i);
  return -1;
}

int AnimationController::addBone(const std::string& path) {
  if (path.empty()) return -1;
  if (const int i = boneIndex(path); i >= 0) return i;
  Transform* t = transform().find(path);
  if (!t) Log::error("AnimationController on \"", gameObject().name(), "\": no bone \"", path, "\"; left out");
  bonePaths_.push_back(path);
  bones_.push_back(t);
  bindRotation_.push_back(t ? t->localRotation() : Quaternion::identity());
  return static_cast<int>(bones_.size()) - 1;
}

int AnimationController::poseIndex(const std::string& name, const char* where) {
  for (std::size_t i = 0; i < poses.size(); ++i)
    if (poses[i].name == name) return static_cast<int>(i);
  Log::error("AnimationController on \"", gameObject().name(), "\": ", where, " names no pose \"", name,
             "\"; left out");
  return -1;
}

void AnimationController::awake() {
  bonePaths_.clear();
  bones_.clear();
  bindRotation_.clear();
  for (const AnimationPose& p : poses)
    for (const auto& [path, euler] : p.bones) addBone(path);
  for (std::size_t g = 0; g < ikChains.size(); ++g) {
    const IKChain& c = ikChains[g];
    chainBones_[g] = {addBone(c.upper), addBone(c.lower), addBone(c.end)};
  }
  const std::size_t n = bones_.size();
  poseRotation_.assign(poses.size() * n, Quaternion::identity());
  for (std::size_t p = 0; p < poses.size(); ++p) {
    for (std::size_t b = 0; b < n; ++b) poseRotation_[p * n + b] = bindRotation_[b];
    for (const auto& [path, euler] : poses[p].bones)
      poseRotation_[p * n + static_cast<std::size_t>(boneIndex(path))] = Quaternion::euler(euler);
  }
  resolved_.clear();
  for (const AnimationState& s : states) {
    ResolvedState r;
    for (const AnimationState::Condition& c : s.when) {
      const int i = parameterIndex(c.parameter);
      if (i >= 0) r.when.push_back({i, c.test, c.value, c.flag});
    }
    if (s.blendParameter.empty()) {
      if (!s.pose.empty()) r.pose = poseIndex(s.pose, ("state \"" + s.name + "\"").c_str());
    } else {
      r.blendParameter = parameterIndex(s.blendParameter);
      for (const AnimationState::BlendPoint& p : s.points) {
        const int pi = poseIndex(p.pose, ("state \"" + s.name + "\"").c_str());
        if (pi >= 0) r.points.push_back({p.at, pi});
      }
      std::sort(r.points.begin(), r.points.end(), [](const Point& a, const Point& b) { return a.at < b.at; });
    }
    resolved_.push_back(std::move(r));
  }
  stateWeight_.assign(resolved_.size(), 0.f);
  poseWeight_.assign(poses.size(), 0.f);
  target_ = -1;
  listener_ = gameObject().getComponent<AnimatorIKListener>();
}

bool AnimationController::holds(const ResolvedState& s) const {
  for (const Test& t : s.when) {
    const Parameter& p = parameters[static_cast<std::size_t>(t.parameter)];
    switch (t.test) {
      case AnimationState::Condition::Test::Less:
        if (!(p.value < t.value)) return false;
        break;
      case AnimationState::Condition::Test::Greater:
        if (!(p.value > t.value)) return false;
        break;
      case AnimationState::Condition::Test::Equals:
        if (p.flag != t.flag) return false;
        break;
    }
  }
  return true;
}

void AnimationController::addMotion(const ResolvedState& s, float weight) {
  if (s.blendParameter < 0) {
    if (s.pose >= 0) poseWeight_[static_cast<std::size_t>(s.pose)] += weight;
    return;
  }
  if (s.points.empty()) return;
  const float x = parameters[static_cast<std::size_t>(s.blendParameter)].value;
  if (x <= s.points.front().at || s.points.size() == 1) {
    poseWeight_[static_cast<std::size_t>(s.points.front().pose)] += weight;
    return;
  }
  if (x >= s.points.back().at) {
    poseWeight_[static_cast<std::size_t>(s.points.back().pose)] += weight;
    return;
  }
  for (std::size_t i = 1; i < s.points.size(); ++i) {
    const Point& a = s.points[i - 1];
    const Point& b = s.points[i];
    if (x > b.at) continue;
    const float t = b.at > a.at ? (x - a.at) / (b.at - a.at) : 1.f;
    poseWeight_[static_cast<std::size_t>(a.pose)] += weight * (1.f - t);
    poseWeight_[static_cast<std::size_t>(b.pose)] += weight * t;
    return;
  }
}

void AnimationController::onEnable() { engine().addDrawPreparer(this); }
void AnimationController::onDisable() { engine().removeDrawPreparer(this); }
void AnimationController::lateUpdate() { advance(time().deltaTime); }

void AnimationController::advance(float dt) {
  // The state: the first that holds; the others fade out as it fades in.
  int target = static_cast<int>(resolved_.size()) - 1;
  for (std::size_t i = 0; i < resolved_.size(); ++i)
    if (holds(resolved_[i])) {
      target = static_cast<int>(i);
      break;
    }
  if (target >= 0) {
    const bool first = target_ < 0;
    target_ = target;
    const float step = transitionSeconds > 0.f && !first ? dt / transitionSeconds : 1.f;
    float sum = 0.f;
    for (std::size_t i = 0; i < stateWeight_.size(); ++i) {
      const float goal = static_cast<int>(i) == target ? 1.f : 0.f;
      float& w = stateWeight_[i];
      w = w < goal ? std::min(goal, w + step) : std::max(goal, w - step);
      sum += w;
    }
    std::fill(poseWeight_.begin(), poseWeight_.end(), 0.f);
    for (std::size_t i = 0; i < resolved_.size(); ++i)
      if (stateWeight_[i] > 0.f) addMotion(resolved_[i], stateWeight_[i] / sum);
  }
}

void AnimationController::pose() {

  // The pose: per bone the weighted sum of the poses' rotations, each turned into the first one's hemisphere.
  const std::size_t n = bones_.size();
  for (std::size_t b = 0; b < n; ++b) {
    if (!bones_[b]) continue;
    Quaternion sum{0.f, 0.f, 0.f, 0.f};
    Quaternion ref = bindRotation_[b];
    bool any = false;
    for (std::size_t p = 0; p < poseWeight_.size(); ++p) {
      const float w = poseWeight_[p];
      if (w <= 0.f) continue;
      const Quaternion& q = poseRotation_[p * n + b];
      if (!any) ref = q;
      any = true;
      const float s = Quaternion::dot(ref, q) < 0.f ? -w : w;
      sum = {sum.x + q.x * s, sum.y + q.y * s, sum.z + q.z * s, sum.w + q.w * s};
    }
    bones_[b]->setLocalRotation(any ? sum.normalized() : bindRotation_[b]);
  }

  // The limbs.
  for (Goal& g : goals_) g.positionSet = g.rotationSet = false;
  if (!listener_) listener_ = gameObject().getComponent<AnimatorIKListener>();
  if (listener_) listener_->onAnimatorIK(*this);
  for (std::size_t i = 0; i < goals_.size(); ++i) {
    const Goal& g = goals_[i];
    const float wPos = g.positionSet ? g.positionWeight : 0.f, wRot = g.rotationSet ? g.rotationWeight : 0.f;
    if (wPos <= 0.f && wRot <= 0.f) continue;
    const auto& c = chainBones_[i];
    if (c[0] < 0 || c[1] < 0 || c[2] < 0) continue;
    Transform* upper = bones_[static_cast<std::size_t>(c[0])];
    Transform* lower = bones_[static_cast<std::size_t>(c[1])];
    Transform* end = bones_[static_cast<std::size_t>(c[2])];
    if (!upper || !lower || !end) continue;
    TwoBoneIK::solve(*upper, *lower, *end, g.position, g.rotation, wPos, wRot,
                     transform().transformDirection(ikChains[i].hint));
  }
}

}  // namespace rv
