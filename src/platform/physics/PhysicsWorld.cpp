#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/NearbyStatics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace rv {

using bullet::toBt;
using bullet::toRv;

namespace {

constexpr int SOLVER_ITERATIONS = 10;

// Contacts combine the two colliders' friction and bounciness by their average.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getRestitution() + b->getRestitution());
}

struct Side {
  const Rigidbody* body = nullptr;
  bool trigger = false;
  bool dynamic = false;
};

Side sideOf(const btCollisionObject* o) {
  if (o->getUserIndex() == bullet::BODY_TAG) {
    const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
    return {rb, false, !rb->isKinematic()};
  }
  if (o->getUserIndex() == bullet::STANDALONE_TAG) {
    const auto* c = static_cast<const Collider*>(o->getUserPointer());
    return {c->attachedRigidbody(), c->isTrigger(), false};
  }
  return {};
}

// Which pairs reach the narrow phase: the layer matrix (the groups and masks hold it, and it is symmetric), never two
// parts of one body, triggers only against something that moves as a body, solid pairs only with a dynamic body.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const Side a = sideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Side b = sideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
  }
};

// A ray against the boxes of the broadphase's leaves, by the arithmetic of Bullet's own ray walk (the direction's
// inverse and signs, the length along the unit direction).
class BroadphaseRay {
 public:
  BroadphaseRay(const btVector3& from, const btVector3& to) : from_(from) {
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      inverse_[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / dir[i];
      signs_[i] = inverse_[i] < 0.f;
    }
    lambdaMax_ = dir.dot(to - from);
  }
  bool meets(const btDbvtProxy& proxy) const {
    const btVector3 bounds[2] = {proxy.leaf->volume.Mins(), proxy.leaf->volume.Maxs()};
    btScalar tmin = 1.f;
    return btRayAabb2(from_, inverse_, signs_, bounds, tmin, 0.f, lambdaMax_);
  }

 private:
  btVector3 from_, inverse_;
  unsigned signs_[3];
  btScalar lambdaMax_;
};

}  // namespace

// Ray results, filtered by our rules rather than Bullet's group test: the layer of each collider (children of a body
// one by one), triggers only when asked, one body skipped, and no hit on a collider that contains the origin.
class PhysicsWorld::RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const Vector3& origin, float length, unsigned mask, bool triggers, const btRigidBody* skip,
              std::vector<RaycastHit>* all)
      : origin_(origin), length_(length), mask_(mask), triggers_(triggers), skip_(skip), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip_) return false;
    if (o->getUserIndex() == bullet::STANDALONE_TAG) {
      const auto* c = static_cast<const Collider*>(o->getUserPointer());
      if (c->isTrigger() && !triggers_) return false;
      if (skip_ && c->attachedRigidbody() && c->attachedRigidbody() == skip_->getUserPointer()) return false;
      return ((mask_ >> c->gameObject().layer()) & 1u) != 0;
    }
    return o->getUserIndex() == bullet::BODY_TAG;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* o = r.m_collisionObject;
    Collider* c = nullptr;
    int triangle = -1;
    if (o->getUserIndex() == bullet::BODY_TAG) {
      const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
      c = rb->childCollider(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    } else {
      c = static_cast<Collider*>(o->getUserPointer());
      if (r.m_localShapeInfo) triangle = r.m_localShapeInfo->m_triangleIndex;
    }
    if (!c || ((mask_ >> c->gameObject().layer()) & 1u) == 0 || c->containsPoint(origin_)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() > 0.f) n.normalize();
    RaycastHit h;
    h.distance = r.m_hitFraction * length_;
    h.normal = toRv(n);
    h.collider = c;
    h.gameObject = &c->gameObject();
    h.rigidbody = c->attachedRigidbody();
    h.triangleIndex = triangle;
    if (all_) {
      all_->push_back(h);
      return m_closestHitFraction;
    }
    best_ = h;
    m_collisionObject = o;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  const RaycastHit& best() const { return best_; }

 private:
  Vector3 origin_;
  float length_;
  unsigned mask_;
  bool triggers_;
  const btRigidBody* skip_;
  std::vector<RaycastHit>* all_;
  RaycastHit best_;
};

namespace {

// Whether the object's broadphase bounds meet [lo, hi].
bool boundsMeet(const btCollisionObject* o, const btVector3& lo, const btVector3& hi) {
  const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  return proxy && TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax);
}

}  // namespace

// The nearest solid thing a continuous body's sweep meets, by the same rules as its contacts.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btRigidBody& body, const btOverlapFilterCallback& filter, const btVector3& from,
                const btVector3& to)
      : ClosestConvexResultCallback(from, to), body_(body), filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == &body_ || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return filter_.needBroadphaseCollision(proxy, const_cast<btRigidBody&>(body_).getBroadphaseHandle());
  }

 private:
  const btRigidBody& body_;
  const btOverlapFilterCallback& filter_;
};

// Runs the narrow phase over the overlapping pairs in the order of their proxies' ids, so the contacts (and the
// solver after them) come out the same on every run. Bullet's own option does this with a fresh array per step;
// this keeps its array.
class SortedDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher*) override {
    btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
    order_.resize(static_cast<std::size_t>(pairs.size()));
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    std::sort(order_.begin(), order_.end(), [&pairs](int x, int y) {
      const btBroadphasePair& a = pairs[x];
      const btBroadphasePair& b = pairs[y];
      if (a.m_pProxy0->m_uniqueId != b.m_pProxy0->m_uniqueId) return a.m_pProxy0->m_uniqueId < b.m_pProxy0->m_uniqueId;
      return a.m_pProxy1->m_uniqueId < b.m_pProxy1->m_uniqueId;
    });
    for (int i : order_) (*getNearCallback())(pairs[i], *this, info);
  }

 private:
  std::vector<int> order_;
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  SortedDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  ContactTracker tracker;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  matrix_.fill(ALL_LAYERS);
  btDiscreteDynamicsWorld& w = impl_->world;
  w.setGravity(btVector3(0.f, -9.81f, 0.f));
  // A box landing flat on a triangle gets a whole face of contact points in one step, not one point that tips it.
  impl_->configuration.setConvexConvexMultipointIterations(3, 3);
  btContactSolverInfo& info = w.getSolverInfo();
  info.m_numIterations = SOLVER_ITERATIONS;
  info.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  w.getDispatchInfo().m_deterministicOverlappingPairs = false;  // SortedDispatcher does it without allocating
  // Sleeping and static objects keep their bounds; we update the ones we move.
  w.setForceUpdateAllAabbs(false);
  w.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  gCalculateCombinedFrictionCallback = &averageFriction;
  gCalculateCombinedRestitutionCallback = &averageRestitution;
}

PhysicsWorld::~PhysicsWorld() {
  impl_->tracker.clear();
  // Whatever is still registered loses its world. Objects moved to another scene since they joined (made
  // persistent) carry on in that scene's world.
  std::vector<Rigidbody*> bodies;
  bodies.swap(bodies_);
  std::vector<Collider*> standalone;
  standalone.swap(standalone_);
  for (Rigidbody* b : bodies) b->worldGone();
  for (Collider* c : standalone) c->worldGone();
  for (Rigidbody* b : bodies)
    if (&b->gameObject().scene() != scene_) b->join();
  for (Collider* c : standalone)
    if (&c->gameObject().scene() != scene_) c->join();
}

PhysicsWorld& PhysicsWorld::of(const GameObject& object) { return object.scene().system<PhysicsWorld>(); }

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() const { return impl_->world; }
ContactTracker& PhysicsWorld::tracker() const { return impl_->tracker; }

void PhysicsWorld::noteScene(Scene& scene) {
  if (!scene_) scene_ = &scene;
}

// ---------------------------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::fixedStep(float dt) {
  if (!(dt > 0.f)) return;
  ++steps_;
  if (capture_) debug_.clear();
  for (Collider* c : standalone_) c->syncStandalone();
  for (Rigidbody* b : bodies_) b->prepareStep(dt);
  for (Rigidbody* b : bodies_)
    if (!b->wheels_.empty()) WheelCollider::solveBody(*this, *b, dt);
  impl_->world.stepSimulation(dt, 0, dt);
  for (Rigidbody* b : bodies_) b->finishStep();
  // Queries between steps see where the bodies are now, not where the step found them.
  impl_->world.updateAabbs();
  impl_->tracker.collect(impl_->dispatcher, capture_ ? &debug_ : nullptr);
}

void PhysicsWorld::dispatchEvents() { impl_->tracker.dispatch(); }

void PhysicsWorld::limitApproach(Rigidbody& body, btVector3& velocity, const btVector3& spin, float dt) const {
  const btRigidBody& b = *body.body_;
  const float radius = body.ccdRadius_;
  const btTransform& pose = b.getCenterOfMassTransform();
  // The swept points: the centre of mass first, then the ends of a long body.
  btVector3 offsets[3] = {btVector3(0.f, 0.f, 0.f)};
  int points = 1;
  for (int i = 0; i < body.ccdEnds_; ++i) offsets[points++] = pose.getBasis() * toBt(body.ccdEnd_[i]);
  // One gather covers every sweep of the step.
  const btVector3 reach(radius, radius, radius);
  btVector3 lo = pose.getOrigin(), hi = lo;
  for (int i = 0; i < points; ++i) {
    const btVector3 from = pose.getOrigin() + offsets[i];
    const btVector3 to = from + (velocity + spin.cross(offsets[i])) * dt;
    lo.setMin(from);
    lo.setMin(to);
    hi.setMax(from);
    hi.setMax(to);
  }
  lo -= reach;
  hi += reach;
  const NearbyStatics& nearby = nearbyFor(body, toRv(lo), toRv(hi));
  // Whether any other solid's bounds meet the sweeps at all: while no sweep has changed the velocity, no sphere's
  // own box reaches past these bounds.
  bool othersNear = false;
  for (Collider* c : nearby.shapes()) othersNear = othersNear || boundsMeet(c->object_.get(), lo, hi);
  for (Rigidbody* other : bodies_)
    othersNear = othersNear || (other != &body && boundsMeet(other->body_.get(), lo, hi));
  bool changed = false;
  for (int i = 0; i < points; ++i) {
    const btVector3 from = pose.getOrigin() + offsets[i];
    const btVector3 pointVelocity = velocity + spin.cross(offsets[i]);
    const btVector3 motion = pointVelocity * dt;
    btVector3 pLo = from, pHi = from;
    pLo.setMin(from + motion);
    pHi.setMax(from + motion);
    float fraction = 1.f;
    btVector3 n;
    if (!sweepSphereOf(body, from, motion, radius, pLo - reach, pHi + reach, othersNear || changed, fraction, n))
      continue;
    const float approach = pointVelocity.dot(n);  // < 0 towards the surface
    const float allowed = -fraction * motion.length() / dt;
    if (approach < allowed) {
      velocity += n * (allowed - approach);
      changed = true;
    }
  }
}

bool PhysicsWorld::sweepSphereOf(Rigidbody& body, const btVector3& from, const btVector3& motion, float radius,
                                 const btVector3& lo, const btVector3& hi, bool othersNear, float& fraction,
                                 btVector3& normal) const {
  const btRigidBody& b = *body.body_;
  const btVector3 to = from + motion;
  // The static triangles from the body's gather; what else is solid (static shapes that are no meshes, the other
  // bodies) through Bullet, one by one, by the rules of the body's contacts.
  const NearbyStatics& nearby = nearbyFor(body, toRv(lo), toRv(hi));
  Vector3 n;
  bool got = nearby.sweepSphere(toRv(from), toRv(motion), radius, collisionMask(body.syncedLayer_), fraction, n);
  normal = toBt(n);
  // Most sweeps meet no other solid's bounds: Bullet's sphere and callback are made for the first one that does.
  if (!othersNear) return got;
  auto near = [&](const btCollisionObject* o) { return boundsMeet(o, lo, hi); };
  bool any = false;
  for (Collider* c : nearby.shapes()) any = any || near(c->object_.get());
  for (Rigidbody* other : bodies_) any = any || (other != &body && near(other->body_.get()));
  if (!any) return got;
  btSphereShape sphere(radius);
  SweepCallback cb(b, impl_->filter, from, to);
  cb.m_closestHitFraction = fraction;
  const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  auto sweep = [&](btCollisionObject* o) {
    if (!near(o) || !cb.needsCollision(o->getBroadphaseHandle())) return;
    btCollisionWorld::objectQuerySingle(&sphere, start, end, o, o->getCollisionShape(), o->getWorldTransform(), cb,
                                        0.f);
  };
  for (Collider* c : nearby.shapes()) sweep(c->object_.get());
  for (Rigidbody* other : bodies_)
    if (other != &body) sweep(other->body_.get());
  // Bullet's hasHit() reads the fraction, which starts at the triangles' hit: ask whether Bullet found an object.
  if (cb.m_hitCollisionObject) {
    fraction = cb.m_closestHitFraction;
    normal = cb.m_hitNormalWorld;
    got = true;
  }
  return got;
}

NearbyStatics& PhysicsWorld::nearbyFor(Rigidbody& body, const Vector3& lo, const Vector3& hi) const {
  if (!body.nearby_) body.nearby_ = std::make_unique<NearbyStatics>();
  NearbyStatics& nearby = *body.nearby_;
  if (nearby.covers(lo, hi, staticVersion_)) return nearby;
  // A new gather around the body and the query, stretched ahead along the body's motion so that it serves the
  // next steps too. Larger boxes gather less often but hand every query more triangles to skip.
  constexpr float MARGIN = 1.5f;     // m around the body
  constexpr float LOOK_AHEAD = 0.2f;  // s of the body's motion
  btVector3 bodyLo, bodyHi;
  body.body_->getAabb(bodyLo, bodyHi);
  Vector3 gLo{std::min(lo.x, bodyLo.x()), std::min(lo.y, bodyLo.y()), std::min(lo.z, bodyLo.z())};
  Vector3 gHi{std::max(hi.x, bodyHi.x()), std::max(hi.y, bodyHi.y()), std::max(hi.z, bodyHi.z())};
  const Vector3 ahead = toRv(body.body_->getLinearVelocity()) * LOOK_AHEAD;
  for (int i = 0; i < 3; ++i) {
    gLo[i] = std::min(gLo[i], gLo[i] + ahead[i]) - MARGIN;
    gHi[i] = std::max(gHi[i], gHi[i] + ahead[i]) + MARGIN;
  }
  nearby.gather(*this, gLo, gHi);
  return nearby;
}

Vector3 PhysicsWorld::gravity() const { return toRv(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(const Vector3& g) {
  impl_->world.setGravity(toBt(g));
  for (Rigidbody* b : bodies_) b->applyFactors();  // Bullet would skip the sleeping ones
}

void PhysicsWorld::setDebugCapture(bool on) {
  capture_ = on;
  if (!on) debug_.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Layers

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) {
    Log::error("ignoreLayerCollision: layers ", a, " and ", b, " must lie in 0..", Layers::COUNT - 1);
    return;
  }
  if (getIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    matrix_[static_cast<std::size_t>(a)] &= ~(1u << b);
    matrix_[static_cast<std::size_t>(b)] &= ~(1u << a);
  } else {
    matrix_[static_cast<std::size_t>(a)] |= 1u << b;
    matrix_[static_cast<std::size_t>(b)] |= 1u << a;
  }
  // New masks for the objects on either layer; a fresh proxy drops their old pairs and finds the allowed ones.
  btDiscreteDynamicsWorld& w = impl_->world;
  auto refresh = [&](btCollisionObject* o, int layer) {
    if (layer != a && layer != b) return;
    btBroadphaseProxy* h = o->getBroadphaseHandle();
    if (!h) return;
    int group = 0, mask = 0;
    filterFor(layer, group, mask);
    h->m_collisionFilterGroup = group;
    h->m_collisionFilterMask = mask;
    w.refreshBroadphaseProxy(o);
    w.updateSingleAabb(o);
  };
  for (Collider* c : standalone_) refresh(c->object_.get(), c->syncedLayer_);
  for (Rigidbody* r : bodies_) refresh(r->body_.get(), r->syncedLayer_);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) return false;
  return ((matrix_[static_cast<std::size_t>(a)] >> b) & 1u) == 0;
}

unsigned PhysicsWorld::collisionMask(int layer) const {
  if (layer < 0 || layer >= Layers::COUNT) return 0;
  return matrix_[static_cast<std::size_t>(layer)];
}

void PhysicsWorld::filterFor(int layer, int& group, int& mask) const {
  group = static_cast<int>(1u << layer);
  mask = static_cast<int>(collisionMask(layer));
}

// ---------------------------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::addStandalone(Collider& c) {
  standalone_.push_back(&c);
  staticsChanged();
}
void PhysicsWorld::removeStandalone(Collider& c) {
  std::erase(standalone_, &c);
  staticsChanged();
}
// A gather names colliders of the world it was made in: a body entering or leaving one drops its gather.
void PhysicsWorld::addBody(Rigidbody& b) {
  bodies_.push_back(&b);
  if (b.nearby_) b.nearby_->invalidate();
}
void PhysicsWorld::removeBody(Rigidbody& b) {
  std::erase(bodies_, &b);
  if (b.nearby_) b.nearby_->invalidate();
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::castRay(const Vector3& origin, const Vector3& unitDirection, float maxDistance, unsigned layerMask,
                           QueryTriggers triggers, const Rigidbody* skip, RaycastHit& hit) const {
  if (!(maxDistance > 0.f) || !std::isfinite(maxDistance)) return false;
  const Vector3 end = origin + unitDirection * maxDistance;
  RayCallback cb(origin, maxDistance, layerMask, triggers == QueryTriggers::Collide,
                 skip && skip->inWorld() ? skip->body_.get() : nullptr, nullptr);
  // Each object the ray meets in the broadphase is asked on its own, as Bullet's walk of the broadphase's trees
  // would ask it: a race world holds a few dozen objects, and testing each one's leaf box costs less than the walk.
  // The boxes are the broadphase's own (an object's may be stale between steps, grown by its margin) and tested by
  // the walk's arithmetic, so the same objects are asked. Only the nearest hit counts: the order of asking tells
  // only between two objects hit at exactly the same distance.
  const btTransform from(btQuaternion::getIdentity(), toBt(origin)), to(btQuaternion::getIdentity(), toBt(end));
  const BroadphaseRay ray(from.getOrigin(), to.getOrigin());
  auto test = [&](btCollisionObject* o) {
    btBroadphaseProxy* proxy = o ? o->getBroadphaseHandle() : nullptr;
    if (!proxy || cb.m_closestHitFraction == 0.f) return;
    if (!ray.meets(*static_cast<const btDbvtProxy*>(proxy)) || !cb.needsCollision(proxy)) return;
    btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
  };
  // The callback's own filter, its cheap part first: most of a race's static objects are triggers or off the mask.
  const bool wantTriggers = triggers == QueryTriggers::Collide;
  for (Collider* c : standalone_)
    if ((wantTriggers || !c->isTrigger_) && ((layerMask >> c->gameObject().layer()) & 1u) != 0) test(c->object_.get());
  for (Rigidbody* b : bodies_)
    if (b != skip) test(b->body_.get());
  const bool got = cb.hasHit();
  if (got) {
    hit = cb.best();
    hit.point = origin + unitDirection * hit.distance;
  }
  if (capture_) debug_.rays.push_back({origin, unitDirection, maxDistance, got, got ? hit.point : end});
  return got;
}

bool PhysicsWorld::castBodyRay(Rigidbody& body, const Vector3& origin, const Vector3& unitDirection, float maxDistance,
                               unsigned layerMask, RaycastHit& hit) const {
  if (!(maxDistance > 0.f) || !std::isfinite(maxDistance) || !body.inWorld()) return false;
  const Vector3 end = origin + unitDirection * maxDistance;
  const Vector3 lo{std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)};
  const Vector3 hi{std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)};
  const NearbyStatics& nearby = nearbyFor(body, lo, hi);
  float distance = maxDistance;
  Vector3 normal;
  const NearbyStatics::Triangle* triangle = nullptr;
  bool got = nearby.raycast(origin, unitDirection, layerMask, distance, normal, triangle);
  if (got) {
    hit = RaycastHit{};
    hit.distance = distance;
    hit.normal = normal;
    hit.collider = triangle->collider;
    hit.gameObject = &triangle->collider->gameObject();
    hit.triangleIndex = triangle->index;
  }
  // The rest through Bullet, each only for what is nearer than the triangle found.
  RayCallback cb(origin, maxDistance, layerMask, false, body.body_.get(), nullptr);
  if (got) cb.m_closestHitFraction = distance / maxDistance;
  const btTransform from(btQuaternion::getIdentity(), toBt(origin)), to(btQuaternion::getIdentity(), toBt(end));
  const btVector3 boxLo = toBt(lo), boxHi = toBt(hi);
  auto test = [&](btCollisionObject* o) {
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy || !TestAabbAgainstAabb2(boxLo, boxHi, proxy->m_aabbMin, proxy->m_aabbMax)) return;
    if (!cb.needsCollision(proxy)) return;
    btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
  };
  for (Collider* c : nearby.shapes()) test(c->object_.get());
  for (Rigidbody* other : bodies_)
    if (other != &body) test(other->body_.get());
  if (cb.hasHit()) {
    hit = cb.best();
    got = true;
  }
  if (got) hit.point = origin + unitDirection * hit.distance;
  if (capture_) debug_.rays.push_back({origin, unitDirection, maxDistance, got, got ? hit.point : end});
  return got;
}

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                           RaycastHit& hit, QueryTriggers triggers) const {
  const Vector3 d = direction.normalized();
  if (d == Vector3{}) {
    Log::error("raycast: the direction is zero");
    return false;
  }
  return castRay(origin, d, maxDistance, layerMask, triggers, nullptr, hit);
}

bool PhysicsWorld::raycastIgnoring(const Rigidbody& skip, const Vector3& origin, const Vector3& direction,
                                   float maxDistance, unsigned layerMask, RaycastHit& hit,
                                   QueryTriggers triggers) const {
  const Vector3 d = direction.normalized();
  if (d == Vector3{}) {
    Log::error("raycast: the direction is zero");
    return false;
  }
  return castRay(origin, d, maxDistance, layerMask, triggers, &skip, hit);
}

int PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                             std::vector<RaycastHit>& hits, QueryTriggers triggers) const {
  hits.clear();
  const Vector3 d = direction.normalized();
  if (d == Vector3{}) {
    Log::error("raycastAll: the direction is zero");
    return 0;
  }
  if (!(maxDistance > 0.f) || !std::isfinite(maxDistance)) return 0;
  RayCallback cb(origin, maxDistance, layerMask, triggers == QueryTriggers::Collide, nullptr, &hits);
  impl_->world.rayTest(toBt(origin), toBt(origin + d * maxDistance), cb);
  for (RaycastHit& h : hits) h.point = origin + d * h.distance;
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.triangleIndex < b.triangleIndex;
  });
  return static_cast<int>(hits.size());
}

}  // namespace rv
