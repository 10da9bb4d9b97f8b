#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rivora {

/// Authoring aid for the left and right waypoint lanes; the game keeps its data only and draws nothing.
class GizmoObject : public rv::Behaviour<GizmoObject> {
 public:
  rv::Color GColor = rv::Color::white();
  float GSize = 1.f;  ///< edge of the marker cube, m
  rv::Vector3 pathTemp;  ///< local position when last seen
  bool isUpdate = false;

  void start() override;
};

}  // namespace rivora
