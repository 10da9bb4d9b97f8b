#pragma once

namespace rivora {

/// The driver of a bike that keeps to one of the track's three lanes (the AI driver, on every bike that has one).
/// The bike's track progress asks it to choose its lane again every few waypoints the bike passes. The bike layer
/// owns this interface so that it never reaches up into the driver's layer; the driver's component implements it
/// and the bike finds it among its components.
class LaneDriver {
 public:
  /// Re-chooses the lane from where the bike is now.
  virtual void getCurrentRoad() = 0;

 protected:
  ~LaneDriver() = default;
};

}  // namespace rivora
