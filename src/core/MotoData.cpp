#include "core/MotoData.h"

#include <vector>

#include "core/ContentCheck.h"
#include "core/Util.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace rivora {

std::shared_ptr<rv::TextAsset> MotoData::playerMotoAttribute;
std::string MotoData::playerMotoOriginData;
const std::array<MotoInfo, MotoData::motoCount> MotoData::allMoto = [] {
  return std::array<MotoInfo, motoCount>{
      MotoInfo("moto1"),  MotoInfo("moto2"),  MotoInfo("moto3"),  MotoInfo("moto4"),  MotoInfo("moto5"),
      MotoInfo("moto6"),  MotoInfo("moto7"),  MotoInfo("moto8"),  MotoInfo("moto9"),  MotoInfo("moto10"),
      MotoInfo("moto11"), MotoInfo("moto12"), MotoInfo("moto13"), MotoInfo("moto14"), MotoInfo("moto15")};
}();

namespace {

constexpr std::size_t kMotoFieldCount = 7;
constexpr std::size_t kPriceField = 5;
constexpr std::size_t kTimeField = 6;

// Lines through (3 s, 320) and (6 s, 165), and through (10 m, 800) and (65 m, 250).
constexpr float kSpeedSlopeRise = MotoData::motoMinTorque - MotoData::motoMaxTorque;       // -155
constexpr float kSpeedSlopeRun = MotoData::motoMinSpeedTime - MotoData::motoMaxSpeedTime;  // 3
constexpr float kSpeedIntercept = 475.f;
constexpr float kBrakeSlopeRise = MotoData::motoMinBrakeTorque - MotoData::motoMaxBrakeTorque;  // -550
constexpr float kBrakeSlopeRun = MotoData::motoMinBrakeDis - MotoData::motoMaxBrakeDis;         // 55
constexpr float kBrakeIntercept = 900.f;
static_assert(MotoData::motoMaxTorque - kSpeedSlopeRise * MotoData::motoMaxSpeedTime / kSpeedSlopeRun ==
              kSpeedIntercept);
static_assert(MotoData::motoMaxBrakeTorque - kBrakeSlopeRise * MotoData::motoMaxBrakeDis / kBrakeSlopeRun ==
              kBrakeIntercept);

bool outside(int value, unsigned limit) { return static_cast<unsigned>(value) > limit; }

/// The fields of the row of bike `motoID` at `level`; empty when the row is missing or too short to be read.
std::vector<std::string> row(int motoID, int level) {
  const std::vector<std::string> lines = Util::split_data(MotoData::playerMotoOriginData);
  const std::size_t index = static_cast<std::size_t>(motoID * MotoData::levelCount + level);
  if (index >= lines.size()) return {};
  std::vector<std::string> fields = Util::split(lines[index], ',');
  if (fields.size() < kMotoFieldCount) return {};
  return fields;
}

/// The field of a raw attribute (0, 1 or 3).
std::size_t fieldOf(int rawValueID) { return rawValueID == 0 ? 2 : (rawValueID == 1 ? 3 : 4); }

/// The raw attribute a value id is read from: 2 derives from 1, 4 from 3.
int rawOf(int valueID) { return valueID == 2 ? 1 : (valueID == 4 ? 3 : valueID); }

float derive(int valueID, float raw) {
  if (valueID == 2) return MotoData::speedLimitFromSpeedTime(raw);
  if (valueID == 4) return MotoData::brakeTorqueFromBrakeDistance(raw);
  return raw;
}

/// Field value of a raw attribute at one level; false when the field is empty or unreadable.
bool valueAt(int motoID, int rawValueID, int level, float& out) {
  const std::vector<std::string> fields = row(motoID, level);
  if (fields.empty()) return false;
  const std::string& text = fields[fieldOf(rawValueID)];
  if (text.empty()) return false;
  if (!Util::parseFloat(text, out)) {
    rv::Log::error(MotoData::resourcePath, ": bike ", motoID, " level ", level, " attribute ", rawValueID,
                   " is not a number");
    return false;
  }
  return true;
}

/// The value in force at `level`: the first level from it downwards that gives one; 0 if none does.
float valueInForce(int motoID, int rawValueID, int level) {
  for (int l = level; l >= 1; --l) {
    float value = 0.f;
    if (valueAt(motoID, rawValueID, l, value)) return value;
  }
  return 0.f;
}

int upgradeField(int motoID, int toLevel, std::size_t field) {
  if (toLevel < 2 || toLevel > MotoData::levelCount || outside(motoID, MotoData::motoCount - 1)) return -1;
  const std::vector<std::string> fields = row(motoID, toLevel);
  if (fields.empty() || fields[field].empty()) return -1;
  float value = 0.f;
  if (!Util::parseFloat(fields[field], value) || value <= -2147483648.f || value >= 2147483648.f) {
    rv::Log::error(MotoData::resourcePath, ": bike ", motoID, " level ", toLevel, " upgrade ",
                   field == kPriceField ? "price" : "time", " is not a number in the integer range");
    return -1;
  }
  // Truncated toward zero, as the garage shows whole money and seconds.
  return static_cast<int>(value);
}

}  // namespace

float MotoData::speedLimitFromSpeedTime(float speedTime) {
  float v = speedTime * kSpeedSlopeRise;
  v = v / kSpeedSlopeRun;
  return v + kSpeedIntercept;
}

float MotoData::brakeTorqueFromBrakeDistance(float brakeDistance) {
  float v = brakeDistance * kBrakeSlopeRise;
  v = v / kBrakeSlopeRun;
  return v + kBrakeIntercept;
}

void MotoData::init(rv::Resources& resources) {
  playerMotoAttribute = resources.load<rv::TextAsset>(resourcePath);
  if (playerMotoAttribute) {
    playerMotoOriginData = playerMotoAttribute->text();
    const std::string file = playerMotoAttribute->file().empty() ? std::string(resourcePath) : playerMotoAttribute->file();
    // The first faults say what is wrong; a file of garbage would otherwise fill the log with one line per row.
    constexpr std::size_t kMostTold = 20;
    const std::vector<ContentProblem> problems = ContentCheck::checkMotoData(playerMotoOriginData, file).problems;
    for (std::size_t i = 0; i < problems.size() && i < kMostTold; ++i) {
      if (problems[i].line > 0) {
        rv::Log::error(file, ":", problems[i].line, ": ", problems[i].what);
      } else {
        rv::Log::error(file, ": ", problems[i].what);
      }
    }
    if (problems.size() > kMostTold)
      rv::Log::error(file, ": ", problems.size() - kMostTold, " more problems; `rivora check-content` lists them all");
  } else {
    playerMotoOriginData.clear();
    rv::Log::error(resourcePath, ": missing text resource; every bike attribute reads as unknown");
  }
  playerMotoAttribute.reset();
  resources.unloadUnusedAssets();
}

float MotoData::getBaseValue(int motoID, int valueID) {
  if (outside(valueID, 6) || outside(motoID, motoCount - 1)) return -1.f;
  if (valueID > 4) return -1.f;
  float raw = 0.f;
  if (!valueAt(motoID, rawOf(valueID), 1, raw)) return -1.f;
  return derive(valueID, raw);
}

float MotoData::getMaxValue(int motoID, int valueID) {
  if (outside(valueID, 8) || outside(motoID, motoCount - 1)) return -1.f;
  if (valueID >= 5) return 0.f;
  return derive(valueID, valueInForce(motoID, rawOf(valueID), levelCount));
}

float MotoData::getCurrentMotoValue(int motoID, int valueID, int levelID) {
  if (levelID < 1 || levelID > levelCount || outside(valueID, 8) || outside(motoID, motoCount - 1)) return -1.f;
  if (valueID >= 5) return 0.f;
  return derive(valueID, valueInForce(motoID, rawOf(valueID), levelID));
}

std::string MotoData::missingBikeData(int motoID) {
  if (outside(motoID, motoCount - 1)) return "no bike " + std::to_string(motoID);
  const std::string bike = "bike " + std::to_string(motoID) + ": ";
  float speed = 0.f, time = 0.f, brake = 0.f;
  if (!valueAt(motoID, 0, 1, speed) || !(speed > 0.f)) return bike + "no level-1 speed above 0";
  if (!valueAt(motoID, 1, 1, time)) return bike + "no level-1 speed time";
  if (!valueAt(motoID, 3, 1, brake)) return bike + "no level-1 brake distance";
  return "";
}

int MotoData::getUpGradePrice(int motoID, int toLevel) { return upgradeField(motoID, toLevel, kPriceField); }

int MotoData::getUpGradeTime(int motoID, int toLevel) { return upgradeField(motoID, toLevel, kTimeField); }

void MotoData::reset() {
  playerMotoAttribute.reset();
  playerMotoOriginData.clear();
}

}  // namespace rivora
