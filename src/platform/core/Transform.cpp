#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"

namespace rv {
namespace {

Vector3 safeDivide(const Vector3& v, const Vector3& s) {
  auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

void Transform::markDirty() {
  if (dirty_) return;  // descendants of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::updateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    parent_->updateWorld();
    worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    worldScale_ = Vector3::scale(parent_->worldScale_, localScale_);
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::scale(parent_->worldScale_, localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(const Vector3& p) {
  localPosition_ = p;
  dirty_ = false;  // force the propagation below even when this node was clean
  markDirty();
}

void Transform::setLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  dirty_ = false;
  markDirty();
}

void Transform::setLocalScale(const Vector3& s) {
  localScale_ = s;
  dirty_ = false;
  markDirty();
}

void Transform::setPosition(const Vector3& p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quaternion& q) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
  setPosition(p);
  setRotation(q);
}

Vector3 Transform::transformPoint(const Vector3& p) const {
  updateWorld();
  return worldPosition_ + worldRotation_ * Vector3::scale(worldScale_, p);
}

Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
  updateWorld();
  return safeDivide(worldRotation_.inverse() * (p - worldPosition_), worldScale_);
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(d, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::child(int index) const {
  assert(index >= 0 && index < childCount());
  return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

bool Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (parent && parent->isChildOf(*this)) return false;
  const Vector3 p = position();
  const Quaternion q = rotation();
  const Vector3 s = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localRotation_ = (parent_->rotation().inverse() * q).normalized();
      localPosition_ = parent_->inverseTransformPoint(p);
      localScale_ = safeDivide(s, parent_->lossyScale());
    } else {
      localRotation_ = q;
      localPosition_ = p;
      localScale_ = s;
    }
  }
  dirty_ = false;
  markDirty();
  owner_->onParentChanged();
  return true;
}

Transform* Transform::findDescendant(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject().name() == name) return c;
    if (Transform* hit = c->findDescendant(name)) return hit;
  }
  return nullptr;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

}  // namespace rv
