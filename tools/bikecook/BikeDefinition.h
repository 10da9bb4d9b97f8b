#pragma once
#include <array>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "trackcook/TrackMath.h"

namespace rivora::bikecook {

using trackcook::Vec3;
using Rgb = std::array<double, 3>;  ///< linear 0..1

/// How a bike looks: its body style and the few dimensions the model is drawn from (metres, the bike facing +z
/// with both tyres on the ground at y = 0 and the origin midway between the axles).
struct BikeLook {
  std::string style;         ///< "sport", "naked", "underbone", "scooter", "trail" or "adventure"
  double wheelbase = 0.0;    ///< axle to axle
  double wheelRadius = 0.0;  ///< both wheels, tyre included; also the wheel colliders' radius
  double tyreWidthFront = 0.0;
  double tyreWidthRear = 0.0;
  double seatHeight = 0.0;  ///< ground to the top of the seat
  double width = 0.0;       ///< the body at its widest (tank or fairing), without the handlebar
  double handlebarWidth = 0.0;
  /// "style" (the style's own pipe), "under" (a short box under the engine) or "twin" (a silencer high up either
  /// side of the tail). Optional.
  std::string exhaust = "style";
  Rgb paint{};  ///< tank, fairing and tail
  Rgb trim{};   ///< fenders, side panels, stripes
  /// The five paint schemes the garage offers, one per rider colour in the game's order: red, yellow, pink, blue,
  /// green. Each repaints what `paint` and `trim` cover.
  struct Skin {
    Rgb paint{};
    Rgb trim{};
  };
  std::array<Skin, 5> skins{};
};

/// The first-cut driving values of a bike's template. The bike table (content/gameData/motoData.txt) sets the
/// engine torque, brake torque and speed limit when a race starts; these are the rest.
struct BikeTuning {
  double mass = 0.0;                 ///< kg, the rigid body
  double drag = 0.0;                 ///< 1/s
  double angularDrag = 0.0;          ///< 1/s
  double wheelMass = 0.0;            ///< kg; a wheel's spin inertia is ½·m·r²
  double suspensionTravel = 0.0;     ///< m
  double springs = 0.0;              ///< N/m per wheel
  double dampers = 0.0;              ///< N·s/m per wheel
  double grip = 0.0;                 ///< tyre friction scale, both curves
  Vec3 centreOfMass{0.0, 0.0, 0.0};  ///< m, in the bike's frame
  std::vector<double> gears;         ///< engine turns per wheel turn; index 0 is reverse (negative)
  double shiftUpRPM = 0.0;
  double shiftDownRPM = 0.0;
  double idleRPM = 0.0;
  double maxSteerAngle = 0.0;  ///< degrees
  double maxTurn = 0.0;        ///< body lean per degree of steer
  double maxWheelie = 0.0;     ///< degrees
  double speedWheelie = 0.0;   ///< degrees per second at speed 50
  double slipBrake = 0.0;
  double shiftPower = 0.0;          ///< boost torque factor, in the table's engine units
  double limitBackwardSpeed = 0.0;  ///< BikeControl speed units
  int idSound = 0;                  ///< engine sound set 0..3
};

/// One bike of content/bikes/bikes.json: "defaults" merged with the bike's own "look" and "tuning".
struct BikeDefinition {
  std::string name;  ///< "moto1".."moto15"
  std::string description;
  BikeLook look;
  BikeTuning tuning;

  /// Where the axles are along z.
  double frontAxleZ() const { return 0.5 * look.wheelbase; }
  double rearAxleZ() const { return -0.5 * look.wheelbase; }
  /// N each wheel carries at rest (index 0 front, 1 rear), from the centre of mass between the axles.
  std::array<double, 2> wheelLoads() const;
  /// m of suspension travel below full compression at rest (index 0 front, 1 rear); negative when the spring
  /// cannot hold the bike and it sits on the bump stop.
  std::array<double, 2> restTravel() const;
};

/// Reads the bike file.
class BikeDefinitionReader {
 public:
  static constexpr double gravity = 9.81;  ///< m/s², as the physics world pulls

  /// Every bike of the file in file order; problems go to `errors` as "file: /json/pointer: what" and the bike
  /// concerned is left out.
  static std::vector<BikeDefinition> load(const std::filesystem::path& file, std::vector<std::string>& errors);
  /// The same from parsed JSON; `source` names it in messages.
  static std::vector<BikeDefinition> parse(const nlohmann::json& document, const std::string& source,
                                           std::vector<std::string>& errors);
};

}  // namespace rivora::bikecook
