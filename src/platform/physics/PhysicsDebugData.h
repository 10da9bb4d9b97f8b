#pragma once
#include <vector>

#include "platform/core/Vector3.h"

namespace rv {

/// What one physics step did, for a debug renderer to draw. Filled only while the world's debug capture is on; the
/// lists are refilled every step (ray casts made between steps are added to the last step's).
struct PhysicsDebugData {
  struct Contact {
    Vector3 point;
    Vector3 normal;
    float separation = 0.f;  ///< m
  };
  struct Ray {
    Vector3 origin;
    Vector3 direction;   ///< unit
    float length = 0.f;  ///< m cast
    bool hit = false;
    Vector3 hitPoint;
  };
  struct Wheel {
    Vector3 top;         ///< the wheel centre's position when fully compressed
    Vector3 center;      ///< the wheel centre now
    Vector3 up;          ///< the suspension axis
    float radius = 0.f;  ///< m
    bool grounded = false;
    Vector3 contactPoint;
    Vector3 normal;
    float suspensionForce = 0.f;  ///< N
    float forwardSlip = 0.f;
    float sidewaysSlip = 0.f;  ///< rad
    float rpm = 0.f;
  };
  std::vector<Contact> contacts;
  std::vector<Ray> rays;
  std::vector<Wheel> wheels;

  void clear() {
    contacts.clear();
    rays.clear();
    wheels.clear();
  }
};

}  // namespace rv
