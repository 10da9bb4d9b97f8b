#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/MotoInfo.h"

namespace rv {
class Resources;
class TextAsset;
}  // namespace rv

namespace rivora {

/// The bike attributes by upgrade level, read from the text resource "gameData/motoData" and kept as text: a
/// header line, then the row of bike b (0..14) at level L (1..6) on line b * 6 + L, as
/// `<unused>,<unused>,speed,speedTime,brakeDistance,upgradePrice,upgradeTime`. An empty attribute field means
/// "unchanged from the level below"; price (money) and time (seconds) are those of the upgrade that reaches the row's
/// level.
///
/// Attribute ids (`valueID`): 0 speed (also the engine power; shown x1.5 as km/h), 1 speed time (s), 2 speed limit
/// (from 1), 3 brake distance (m), 4 brake torque (from 3). The two derived ones are the straight lines through the
/// constants below. Bad arguments answer -1 or 0 as each getter says; a row that is missing or has fewer than seven
/// fields counts as a row of empty fields.
class MotoData {
 public:
  MotoData() = delete;

  static constexpr const char* resourcePath = "gameData/motoData";
  static constexpr int motoCount = 15;
  static constexpr int levelCount = 6;

  static constexpr float motoMinTorque = 165.f;
  static constexpr float motoMaxTorque = 320.f;
  static constexpr float motoMinSpeedTime = 6.f;
  static constexpr float motoMaxSpeedTime = 3.f;
  static constexpr float motoMinBrakeDis = 65.f;
  static constexpr float motoMaxBrakeDis = 10.f;
  static constexpr float motoMaxBrakeTorque = 800.f;
  static constexpr float motoMinBrakeTorque = 250.f;

  /// The resource, held only while loading.
  static std::shared_ptr<rv::TextAsset> playerMotoAttribute;
  static std::string playerMotoOriginData;
  /// Bike i is named "moto" + (i + 1).
  static const std::array<MotoInfo, motoCount> allMoto;

  /// Loads the text into `playerMotoOriginData` and releases the resource at once; missing: empty, logged. Every
  /// fault the content check finds in the text is logged as "file:line: what", so that a damaged table says what
  /// is wrong before a race rides it.
  static void init(rv::Resources& resources);
  /// The bike's level-1 row gives a speed above 0, a speed time and a brake distance: what a bike needs to move
  /// and stop. "" when it does, else what is missing ("bike 3: no level-1 speed"). A race is not started on a bike
  /// without them: it would stand on the grid for ever.
  static std::string missingBikeData(int motoID);

  /// The level-1 value; -1 for an unknown bike or attribute or an empty field.
  static float getBaseValue(int motoID, int valueID);
  /// The value at the highest level that defines it (0 when none does); 0 for ids 5..8, -1 beyond.
  static float getMaxValue(int motoID, int valueID);
  /// The value in force at upgrade level `levelID` (1..6): the nearest level at or below it that defines it.
  static float getCurrentMotoValue(int motoID, int valueID, int levelID);
  /// Money cost of the upgrade to `toLevel` (2..6), truncated; -1 when there is none.
  static int getUpGradePrice(int motoID, int toLevel);
  /// Duration in seconds of the upgrade to `toLevel` (2..6), truncated; -1 when there is none.
  static int getUpGradeTime(int motoID, int toLevel);

  /// The derived attributes, in single precision in this order of operations.
  static float speedLimitFromSpeedTime(float speedTime);
  static float brakeTorqueFromBrakeDistance(float brakeDistance);

  /// Empties the text (tests).
  static void reset();
};

}  // namespace rivora
