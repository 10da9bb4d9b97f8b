#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rv {

using bullet::toRv;

namespace {

// A manifold point within this distance counts as touching, m. Bullet keeps points up to its breaking threshold
// (2 cm); a resting contact sits at about zero.
constexpr float CONTACT_OFFSET = 0.01f;

// Calls `fn` on the active, enabled and awoken components of an object that is live; callbacks may add components.
template <typename Fn>
void forReceivers(GameObject& o, Fn&& fn) {
  if (o.destroyed() || !o.activeInHierarchy()) return;
  const auto& components = o.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->awoken() && c->isActiveAndEnabled()) fn(*c);
  }
}

// The collider's object, then its body's object when that is another one.
template <typename Fn>
void forSide(Collider& c, Fn&& fn) {
  forReceivers(c.gameObject(), fn);
  if (Rigidbody* rb = c.attachedRigidbody())
    if (&rb->gameObject() != &c.gameObject()) forReceivers(rb->gameObject(), fn);
}

}  // namespace

ContactTracker::ContactTracker() {
  // Room for a race's worth of contacts from the start: a list that grew in the middle of a race (a pile-up, a
  // bike scraping along a barrier) would allocate in a step.
  current_.reserve(64);
  previous_.reserve(64);
  ended_.reserve(64);
  exitQueue_.reserve(16);
  touches_.reserve(64);
  points_.reserve(512);
}

Collider* ContactTracker::colliderOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == bullet::BODY_TAG)
    return static_cast<const Rigidbody*>(o->getUserPointer())->childCollider(childIndex);
  if (o->getUserIndex() == bullet::STANDALONE_TAG) return static_cast<Collider*>(o->getUserPointer());
  return nullptr;
}

Vector3 ContactTracker::velocityOf(const Collider& c) {
  const Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->preStepVelocity_ : Vector3{};
}

void ContactTracker::collect(btDispatcher& dispatcher, PhysicsDebugData* debug) {
  previous_.swap(current_);
  current_.clear();
  touches_.clear();
  points_.clear();
  ended_.clear();

  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    bool touching = false;
    for (int j = 0; j < n && !touching; ++j) touching = m->getContactPoint(j).getDistance() < CONTACT_OFFSET;
    if (!touching) continue;
    // A compound's points name the child shape; every point of one manifold names the same pair of shapes.
    const btManifoldPoint& p = m->getContactPoint(0);
    Collider* c0 = colliderOf(m->getBody0(), p.m_index0);
    Collider* c1 = colliderOf(m->getBody1(), p.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    const bool swapped = c1->id_ < c0->id_;
    touches_.push_back({swapped ? c1->id_ : c0->id_, swapped ? c0->id_ : c1->id_, i, swapped});
  }
  std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
    if (x.ka != y.ka) return x.ka < y.ka;
    if (x.kb != y.kb) return x.kb < y.kb;
    return x.manifold < y.manifold;
  });

  for (std::size_t first = 0; first < touches_.size();) {
    std::size_t last = first;
    while (last + 1 < touches_.size() && touches_[last + 1].ka == touches_[first].ka &&
           touches_[last + 1].kb == touches_[first].kb)
      ++last;
    const Touch& t0 = touches_[first];
    const btPersistentManifold* m0 = dispatcher.getManifoldByIndexInternal(t0.manifold);
    const btManifoldPoint& p0 = m0->getContactPoint(0);
    Collider* c0 = colliderOf(m0->getBody0(), p0.m_index0);
    Collider* c1 = colliderOf(m0->getBody1(), p0.m_index1);
    Pair pair;
    pair.a = t0.swapped ? c1 : c0;
    pair.b = t0.swapped ? c0 : c1;
    pair.ka = t0.ka;
    pair.kb = t0.kb;
    pair.trigger = pair.a->isTrigger() || pair.b->isTrigger();
    pair.relativeVelocity = velocityOf(*pair.b) - velocityOf(*pair.a);
    pair.firstPoint = static_cast<int>(points_.size());
    // a's view of every touching point, then b's.
    for (int view = 0; view < 2; ++view) {
      for (std::size_t k = first; k <= last; ++k) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(touches_[k].manifold);
        // Bullet's normal points from body 1 to body 0.
        const float towardsA = touches_[k].swapped ? -1.f : 1.f;
        for (int j = 0; j < m->getNumContacts(); ++j) {
          const btManifoldPoint& cp = m->getContactPoint(j);
          if (cp.getDistance() >= CONTACT_OFFSET) continue;
          const Vector3 normalA = toRv(cp.m_normalWorldOnB) * towardsA;
          ContactPoint point;
          point.point = toRv((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
          point.separation = cp.getDistance();
          if (view == 0) {
            point.normal = normalA;
            point.thisCollider = pair.a;
            point.otherCollider = pair.b;
            pair.impulse += normalA * cp.getAppliedImpulse();
            ++pair.pointCount;
          } else {
            point.normal = -normalA;
            point.thisCollider = pair.b;
            point.otherCollider = pair.a;
          }
          points_.push_back(point);
        }
      }
    }
    if (debug)
      for (int k = 0; k < pair.pointCount; ++k) {
        const ContactPoint& cp = points_[static_cast<std::size_t>(pair.firstPoint + k)];
        debug->contacts.push_back({cp.point, cp.normal, cp.separation});
      }
    current_.push_back(pair);
    first = last + 1;
  }

  // Both lists are sorted by the colliders' numbers: a merge finds the pairs that parted and the ones that met.
  std::size_t i = 0, j = 0;
  auto before = [](const Pair& x, const Pair& y) { return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb; };
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && before(previous_[i], current_[j]))) {
      const Pair& old = previous_[i++];
      if (old.alive && (old.enteredA || old.enteredB)) ended_.push_back(old);
    } else if (i == previous_.size() || before(current_[j], previous_[i])) {
      ++j;  // new: enter events go out in dispatch
    } else {
      const Pair& old = previous_[i++];
      Pair& now = current_[j++];
      if (old.alive) {
        now.enteredA = old.enteredA;
        now.enteredB = old.enteredB;
      }
    }
  }
}

void ContactTracker::dispatch() {
  for (std::size_t i = 0; i < ended_.size(); ++i) {
    const Pair p = ended_[i];
    if (p.alive) deliverExit(p);
  }
  ended_.clear();
  for (std::size_t i = 0; i < current_.size(); ++i)
    if (current_[i].alive && !(current_[i].enteredA && current_[i].enteredB)) deliverEnter(current_[i]);
}

void ContactTracker::deliverEnter(Pair& p) {
  // A side is marked before its callbacks run: if they end the pair, that side gets its exit and the other side,
  // never having entered, gets nothing.
  const std::span<const ContactPoint> all(points_);
  if (!p.enteredA) {
    p.enteredA = true;
    Collision c{p.b,
                &p.b->gameObject(),
                p.b->attachedRigidbody(),
                p.a,
                p.relativeVelocity,
                p.impulse,
                all.subspan(static_cast<std::size_t>(p.firstPoint), static_cast<std::size_t>(p.pointCount))};
    Collider& other = *p.b;
    if (p.trigger)
      forSide(*p.a, [&](Component& x) { x.onTriggerEnter(other); });
    else
      forSide(*p.a, [&](Component& x) { x.onCollisionEnter(c); });
  }
  if (p.alive && !p.enteredB) {
    p.enteredB = true;
    Collision c{
        p.a,
        &p.a->gameObject(),
        p.a->attachedRigidbody(),
        p.b,
        -p.relativeVelocity,
        -p.impulse,
        all.subspan(static_cast<std::size_t>(p.firstPoint + p.pointCount), static_cast<std::size_t>(p.pointCount))};
    Collider& other = *p.a;
    if (p.trigger)
      forSide(*p.b, [&](Component& x) { x.onTriggerEnter(other); });
    else
      forSide(*p.b, [&](Component& x) { x.onCollisionEnter(c); });
  }
}

void ContactTracker::deliverExit(const Pair& p) {
  if (p.enteredA) {
    Collision c{p.b, &p.b->gameObject(), p.b->attachedRigidbody(), p.a, p.relativeVelocity, {}, {}};
    Collider& other = *p.b;
    if (p.trigger)
      forSide(*p.a, [&](Component& x) { x.onTriggerExit(other); });
    else
      forSide(*p.a, [&](Component& x) { x.onCollisionExit(c); });
  }
  if (p.enteredB) {
    Collision c{p.a, &p.a->gameObject(), p.a->attachedRigidbody(), p.b, -p.relativeVelocity, {}, {}};
    Collider& other = *p.a;
    if (p.trigger)
      forSide(*p.b, [&](Component& x) { x.onTriggerExit(other); });
    else
      forSide(*p.b, [&](Component& x) { x.onCollisionExit(c); });
  }
}

void ContactTracker::forget(const Collider& collider, bool deliver) {
  for (Pair& p : current_) {
    if (!p.alive || (p.a != &collider && p.b != &collider)) continue;
    p.alive = false;
    if (deliver && (p.enteredA || p.enteredB)) exitQueue_.push_back(p);
  }
  // A collider being freed must not show up in this step's exits later.
  if (!deliver)
    for (Pair& p : ended_)
      if (p.a == &collider || p.b == &collider) p.alive = false;
  flushExits();
}

void ContactTracker::release() {
  if (held_ > 0) --held_;
  flushExits();
}

void ContactTracker::flushExits() {
  if (held_ > 0 || flushing_) return;
  flushing_ = true;
  for (std::size_t i = 0; i < exitQueue_.size(); ++i) {
    const Pair p = exitQueue_[i];  // a copy: callbacks may queue more
    deliverExit(p);
  }
  exitQueue_.clear();
  flushing_ = false;
}

void ContactTracker::clear() {
  current_.clear();
  previous_.clear();
  ended_.clear();
  exitQueue_.clear();
  touches_.clear();
  points_.clear();
}

}  // namespace rv
