#pragma once
#include <string>
#include <vector>

#include "bikecook/BikeDefinition.h"
#include "trackcook/MeshPart.h"

namespace rivora::bikecook {

using trackcook::MeshPart;

/// A bike's visible model, drawn from its look, in the model frame: metres, x right, y up, z forward, standing at
/// rest with both tyres touching y = 0 and the origin on the ground midway between the axles.
///
/// The parts come in the four groups that hang on their own template nodes: the body (on "MainBody": frame,
/// engine, tank, seat, fairing, tail, side panels, exhaust, lights, luggage), the steering (on "bikeSteer": fork,
/// handlebar, front fender, and the headlight where it turns with the bars) and each wheel (on "wheelFront" /
/// "wheelBack": tyre, rim, brake disc). Each part names its material: "paint" and "trim" are the bike's colours; "frame",
/// "engine", "chrome", "seat", "tyre", "rim", "screen", "lamp" and "tailLamp" are shared.
class BikeModel {
 public:
  std::vector<MeshPart> body, steer, wheelFront, wheelBack;

  /// Where the groups' nodes stand (model frame) at rest.
  Vec3 frontWheelCentre, rearWheelCentre;
  /// MainBody turns about the rear tyre's contact point: the lean rolls about the ground line and a wheelie lifts
  /// the front about the rear tyre.
  Vec3 mainBodyOrigin;
  /// The top of the steering axis; bikeSteer is pitched by `steerPitch` degrees (a negative pitch: the axis leans
  /// back by the rake) so that steering turns about the axis.
  Vec3 steeringHead;
  double steerPitch = 0.0;
  Vec3 tailLight;     ///< the middle of the tail lamp's lens
  /// The upright body box: from 0.3 m above the ground to above the seat, over the wheelbase, `boxWidth` across.
  Vec3 boxCentre, boxSize;
  /// m. The body's continuous collision sweeps a sphere of 0.9 × the box's smallest half side from the centre of
  /// mass; a narrow box keeps that sphere clear of the road (a sphere that reaches into a mesh road catches on
  /// its triangle edges and knocks the bike down).
  static constexpr double boxWidth = 0.3;

  static BikeModel build(const BikeDefinition& bike);

  /// Every part of the four groups in the model frame, wheel parts renamed "<part>Front" / "<part>Back".
  std::vector<MeshPart> assembled() const;
  int triangles() const;
};

}  // namespace rivora::bikecook
