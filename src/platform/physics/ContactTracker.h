#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsDebugData.h"

class btCollisionObject;
class btDispatcher;

namespace rv {

class Collider;

/// The physics world's contact bookkeeping: which pairs of colliders touch after each step, compared with the step
/// before, and the enter and exit events that follow. Pairs are kept sorted by the colliders' creation order, so the
/// events go out in the same order on every run. Nothing here allocates once the buffers have grown to the scene.
class ContactTracker {
 public:
  ContactTracker();

  /// Reads this step's touching pairs from Bullet's contact manifolds.
  void collect(btDispatcher& dispatcher, PhysicsDebugData* debug);
  /// Sends the exit events of pairs that parted, then the enter events of new pairs.
  void dispatch();
  /// A collider leaves the world: its pairs end now; with `deliver`, with exit events.
  void forget(const Collider& collider, bool deliver);
  /// Between `hold` and `release`, exit events from `forget` wait and go out together at the release.
  void hold() { ++held_; }
  void release();
  /// Drops every pair without events (the world is going away).
  void clear();

 private:
  struct Pair {
    Collider* a = nullptr;  // the collider created first
    Collider* b = nullptr;
    std::uint64_t ka = 0, kb = 0;
    bool trigger = false;
    bool alive = true;      // false once either collider left the world
    bool enteredA = false;  // enter delivered to a's side
    bool enteredB = false;
    Vector3 relativeVelocity;  // b's velocity minus a's, before the step
    Vector3 impulse;           // on a
    int firstPoint = 0;        // a's view at [firstPoint, firstPoint + pointCount), b's view right after
    int pointCount = 0;
  };
  struct Touch {  // one manifold that touches, before sorting
    std::uint64_t ka, kb;
    int manifold;
    bool swapped;  // the manifold's body 0 is the pair's b
  };

  static Collider* colliderOf(const btCollisionObject* object, int childIndex);
  static Vector3 velocityOf(const Collider& collider);
  void deliverExit(const Pair& p);
  void deliverEnter(Pair& p);
  void flushExits();

  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<Pair> ended_;
  std::vector<Pair> exitQueue_;
  std::vector<Touch> touches_;
  std::vector<ContactPoint> points_;
  int held_ = 0;
  bool flushing_ = false;
};

}  // namespace rv
