#pragma once

namespace rivora {

/// What a driver does with a bike in one fixed step: the four control values of the driving model and the flag of
/// the HUD's brake/reverse button. It is handed to the bike in one call, `BikeControl::setDriverInput`, by the bike
/// manager (`MotoManager`) just before the driving model runs; nothing else writes the bike's control values.
///
/// Who writes one: the race HUD (`UIPlay`) for the player's bike, into `MotoManager::playerInput`, from the keys,
/// pad, touch buttons or tilt (the headless autopilot drives it through a virtual pad); the AI driver
/// (`AIControl::driverInput`) for every other bike, and for the player's once its race is over. The frame order
/// that carries the record from its writer to the wheels is written down once, in core/ExecutionOrder.h.
struct BikeInput {
  /// −1..1; positive steers right.
  float steer = 0.f;
  /// −1..1; positive is throttle; negative brakes both wheels or, in reverse gear, drives backwards.
  float accel = 0.f;
  /// The brake flag: brakes the rear wheel and cuts the engine; with throttle the rear tyre slides.
  bool brake = false;
  /// Boost requested.
  bool shift = false;
  /// The HUD's one brake/reverse button is held: it also sets `brake` while the bike is in a forward gear, so the
  /// same button brakes first and drives backwards once the bike is in reverse. Resolved against the gear of the
  /// moment the record is handed over.
  bool brakeInForwardGear = false;
};

}  // namespace rivora
