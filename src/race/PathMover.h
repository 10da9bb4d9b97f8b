#pragma once

namespace rivora {

/// What the bike's collision handling needs to know of a body that the free-ride traffic moves along its roads:
/// that it is one. A car or prop of the traffic puts a component implementing this next to its collider (on the
/// "Moto" layer, as a bike would be), and a bike that hits it at 40 or more crashes.
class PathMover {
 public:
  virtual ~PathMover() = default;
  /// The mover's own speed along its path, km/h (the units of `BikeControl::speed`); reported, never a rule.
  virtual float moverSpeed() const = 0;
};

}  // namespace rivora
