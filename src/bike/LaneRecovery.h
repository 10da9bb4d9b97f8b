#pragma once
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace rv {
class Rigidbody;
class Transform;
}  // namespace rv

namespace rivora {

/// Putting a bike back on its waypoint lane, as every recovery does it: after a crash or at the player's request
/// (`BikeControl::resetAfterCrash`), and when an AI bike is stuck or has dropped off the road
/// (`AIControl::resetAIPos`). The bike goes back on the lane's leg from the waypoint behind it to the one ahead,
/// at the point level with it (`levelWith`), and is set down there at rest (`setDown`). How high above that point
/// and which way it then faces is each recovery's own.
class LaneRecovery {
 public:
  LaneRecovery() = delete;

  struct Spot {
    float offset = 0.f;  ///< m, the length of the offset measured
    float length = 0.f;  ///< m, the length of the leg direction
    float along = 0.f;   ///< m along the leg from its start; negative behind it
    rv::Vector3 point;   ///< the point of the leg there, held to the leg
  };
  /// The point of the leg `from` → `to` level with `offset`, a ground-plane offset from `from`, measured along
  /// `leg`, the ground-plane direction of the leg the recovery goes by: |offset| × the cosine of their angle, as a
  /// share of |leg|. A leg of no length gives its start.
  static Spot levelWith(const rv::Vector3& from, const rv::Vector3& to, const rv::Vector2& offset,
                        const rv::Vector2& leg);

  /// Puts the bike's root at `position`, turned to look at `lookTarget`, and stops its body (`stop`); a move of the
  /// body asked for before is replaced by this pose.
  static void setDown(rv::Transform& bike, rv::Rigidbody* body, const rv::Vector3& position,
                      const rv::Vector3& lookTarget);
  /// No velocity, no spin; a bike without a body is left as it is.
  static void stop(rv::Rigidbody* body);
};

}  // namespace rivora
