#include "core/TrackData.h"

namespace rivora {

namespace {

using rv::Color;
using rv::Vector3;
using Slots = std::array<Vector3, 6>;
using Roads = std::array<CurrentRoad, 6>;

constexpr std::array<bool, 6> kPlayerInLastSlot{true, true, true, true, true, false};
constexpr Roads kStandardRoads{CurrentRoad::Left, CurrentRoad::Mid, CurrentRoad::Right,
                               CurrentRoad::Left, CurrentRoad::Mid, CurrentRoad::Right};
constexpr Roads kJakaBaringRoads{CurrentRoad::Right, CurrentRoad::Mid, CurrentRoad::Left,
                                 CurrentRoad::Right, CurrentRoad::Mid, CurrentRoad::Right};
constexpr Color kAmbient{0.f, 0.f, 0.f, 1.f};
constexpr Color kMainColor{0.62f, 0.62f, 0.62f, 1.f};

// The Palu circuit's grid: staggered along the direction of travel, slot 0 furthest ahead.
constexpr Slots kCircuitGrid{Vector3{-72.73f, 5.4f, 268.5f}, Vector3{-77.1f, 5.4f, 268.7f},
                             Vector3{-82.2f, 5.4f, 269.3f},  Vector3{-75.2f, 5.4f, 273.1f},
                             Vector3{-79.9f, 5.4f, 274.f},   Vector3{-86.2f, 5.4f, 276.8f}};
constexpr Vector3 kCircuitHeading{0.f, 151.72f, 0.f};
// The Jakarta drag strip's grid: six abreast on one start line.
constexpr Slots kDragGrid{Vector3{2.f, 0.f, 0.f},     Vector3{2.f, 0.f, -7.1f},  Vector3{2.f, 0.f, -34.8f},
                          Vector3{2.f, 0.f, -14.2f},  Vector3{2.f, 0.f, -27.5f}, Vector3{2.f, 0.f, -20.6f}};
constexpr Vector3 kDragHeading{0.f, 90.f, 0.f};

TrackInfo track(const char* name, const char* extraCollider, const char* miniMapName, const char* skyBoxName,
                const char* wayPointName, const Slots& grid, const Vector3& heading, const Roads& roads) {
  Slots angles;
  angles.fill(heading);
  return TrackInfo(name, extraCollider, "null", miniMapName, Vector3{0.f, 0.f, 0.f}, Vector3{0.f, 0.f, 0.f},
                   skyBoxName, kAmbient, wayPointName, Vector3{-2.16f, 0.f, -1.5f}, Vector3{0.f, 0.f, 0.f},
                   Vector3{0.f, 0.5f, 2.f}, Vector3{30.f, 180.f, 0.f}, 6, kMainColor, grid, angles,
                   kPlayerInLastSlot, roads);
}

TrackInfo circuit(const char* name, const char* extraCollider, const char* miniMapName, const char* skyBoxName,
                  const char* wayPointName, const Roads& roads = kStandardRoads) {
  return track(name, extraCollider, miniMapName, skyBoxName, wayPointName, kCircuitGrid, kCircuitHeading, roads);
}

TrackInfo dragStrip(const char* name, const char* miniMapName, const char* skyBoxName, const char* wayPointName) {
  return track(name, "null", miniMapName, skyBoxName, wayPointName, kDragGrid, kDragHeading, kStandardRoads);
}

}  // namespace

TrackInfo TrackData::Map_Palu() { return circuit("Palu", "null", "palu_map", "sky_1", "WayPoints"); }
TrackInfo TrackData::Map_Aceh() { return circuit("Aceh", "null", "map_aceh", "sky_1", "WayPointAceh"); }
TrackInfo TrackData::Map_Bali() { return circuit("Bali", "null", "bali_map", "sky_1", "WayPointBali"); }
TrackInfo TrackData::Map_Bandung() { return circuit("Bandung", "null", "bandung_map", "sky_1", "WaypointBandung"); }
TrackInfo TrackData::Map_Jakarta() { return circuit("Jakarta", "null", "jakarta_map", "sky_3", "WayPointJakarta"); }
TrackInfo TrackData::Map_Surabaya1() {
  return circuit("Surabaya", "arrow1Surabaya", "surabaya_map01", "sky_1", "WayPointSurabaya1");
}
TrackInfo TrackData::Map_Surabaya2() {
  return circuit("Surabaya", "arrow2Surabaya", "surabaya_map02", "sky_1", "WayPointSurabaya2");
}
TrackInfo TrackData::Map_Semarang() {
  return circuit("Semarang", "null", "semarang_map", "sky_1", "WaypointSemarang");
}
TrackInfo TrackData::Map_Pontianak() {
  return circuit("Pontianak", "null", "pontianak_map", "sky_2", "WayPointsPontianak");
}
TrackInfo TrackData::Map_CityTrack() { return circuit("CityTrack", "null", "city_road_map", "sky_3", "TrackLururs"); }
TrackInfo TrackData::Map_LongTrack() { return circuit("LongTrack", "null", "long_track", "skybox", "LongTrack"); }
TrackInfo TrackData::Map_JakartaDragTrack() {
  return dragStrip("TrackDragJakarta", "drag_jakarta_map", "sky_3", "DragWayPoint_");
}
TrackInfo TrackData::Map_MandalikaTrack() {
  return circuit("Mandalika", "null", "map_mandalika", "sky_3", "mandalika2");
}
TrackInfo TrackData::Map_Sentul() { return circuit("Sentul", "null", "sentul_map", "sky_3", "sentul"); }
TrackInfo TrackData::Map_GeloraBungTomo() {
  return circuit("GeloraBungTomo", "null", "gelorabungtomo_map", "sky_2", "bungtomo");
}
TrackInfo TrackData::Map_JakaBaring() {
  return circuit("JakaBaring", "null", "jakabaring_map", "sky_3", "jakabaring", kJakaBaringRoads);
}
TrackInfo TrackData::Map_DragTrack1() { return dragStrip("TrackDrag1", "drag_jakarta_map", "sky_3", "DragTrack2_"); }
TrackInfo TrackData::Map_DragTrack2() { return dragStrip("TrackDrag2", "drag_jakarta_map", "sky_3", "DragTrack2_"); }

const std::array<std::string, TrackData::trackCount> TrackData::trackName{
    "Palu Circuit",      "Aceh Circuit",         "Bali Circuit",         "Bandung Circuit",
    "Jakarta Circuit",   "Surabaya Circuit 1",   "Surabaya Circuit 2",   "Semarang Circuit",
    "Pontianak Circuit", "City Road",            "Long Road",            "Jakarta Drag Circuit",
    "Mandalika Circuit", "Sentul Circuit",       "Gelora Bung Tomo Circuit", "Jaka Baring Circuit",
    "Track Drag 2",      "Track Drag 3"};

const std::array<TrackInfo, TrackData::trackCount> TrackData::allTrack{
    Map_Palu(),      Map_Aceh(),          Map_Bali(),           Map_Bandung(),        Map_Jakarta(),
    Map_Surabaya1(), Map_Surabaya2(),     Map_Semarang(),       Map_Pontianak(),      Map_CityTrack(),
    Map_LongTrack(), Map_JakartaDragTrack(), Map_MandalikaTrack(), Map_Sentul(),      Map_GeloraBungTomo(),
    Map_JakaBaring(), Map_DragTrack1(),   Map_DragTrack2()};

bool TrackData::isDragTrack(int trackID) { return trackID == 11 || trackID == 16 || trackID == 17; }

std::vector<std::string> TrackData::wayPointFiles(int trackID) {
  if (trackID < 0 || trackID >= trackCount) return {};
  const std::string& prefix = allTrack[static_cast<std::size_t>(trackID)].wayPointName;
  if (isDragTrack(trackID)) {
    std::vector<std::string> files;
    for (int slot = 1; slot <= 6; ++slot) files.push_back(prefix + std::to_string(slot));
    return files;
  }
  return {"M" + prefix, "L" + prefix, "R" + prefix};
}

}  // namespace rivora
