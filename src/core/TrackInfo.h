#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/CurrentRoad.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace rivora {

/// What the race scene loads for one track and where it puts it. Resource names are relative to their folders
/// ("track_indo/", "miniMap_indo/", "skyBox/"); "null" means nothing is loaded for that column. Vectors are metres,
/// angles Euler degrees. Start slot i (0..5) holds a bike at `motoPos[i]`/`motoAngle[i]`; the one slot whose `isAI`
/// is false is the player's.
struct TrackInfo {
  std::string name;
  std::string extraCollider;
  std::string highLoad;  ///< scenery loaded only on a good device
  std::string miniMapName;
  rv::Vector3 pos;
  rv::Vector3 angle;
  std::string skyBoxName;
  rv::Color renderColor;  ///< ambient light
  std::string wayPointName;  ///< prefix of the track's waypoint resources
  rv::Vector3 mapPos;
  rv::Vector3 mapAngle;
  rv::Vector3 uiCameraPos;
  rv::Vector3 uiCameraAngle;
  std::int32_t motoNum = 0;
  rv::Color motoMainColor;
  std::array<rv::Vector3, 6> motoPos;
  std::array<rv::Vector3, 6> motoAngle;
  std::array<bool, 6> isAI{};
  std::array<CurrentRoad, 6> curRoad{};

  TrackInfo(std::string name, std::string extraCollider, std::string highLoad, std::string miniMapName,
            rv::Vector3 pos, rv::Vector3 angle, std::string skyBoxName, rv::Color renderColor,
            std::string wayPointName, rv::Vector3 mapPos, rv::Vector3 mapAngle, rv::Vector3 uiCameraPos,
            rv::Vector3 uiCameraAngle, std::int32_t motoNum, rv::Color motoMainColor,
            const std::array<rv::Vector3, 6>& motoPos, const std::array<rv::Vector3, 6>& motoAngle,
            const std::array<bool, 6>& isAI, const std::array<CurrentRoad, 6>& curRoad)
      : name(std::move(name)),
        extraCollider(std::move(extraCollider)),
        highLoad(std::move(highLoad)),
        miniMapName(std::move(miniMapName)),
        pos(pos),
        angle(angle),
        skyBoxName(std::move(skyBoxName)),
        renderColor(renderColor),
        wayPointName(std::move(wayPointName)),
        mapPos(mapPos),
        mapAngle(mapAngle),
        uiCameraPos(uiCameraPos),
        uiCameraAngle(uiCameraAngle),
        motoNum(motoNum),
        motoMainColor(motoMainColor),
        motoPos(motoPos),
        motoAngle(motoAngle),
        isAI(isAI),
        curRoad(curRoad) {}
};

}  // namespace rivora
