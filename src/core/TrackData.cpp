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
constexpr Slots kPaluGrid{Vector3{-72.73f, 5.4f, 268.5f}, Vector3{-77.1f, 5.4f, 268.7f},
                          Vector3{-82.2f, 5.4f, 269.3f},  Vector3{-75.2f, 5.4f, 273.1f},
                          Vector3{-79.9f, 5.4f, 274.f},   Vector3{-86.2f, 5.4f, 276.8f}};
constexpr float kPaluHeading = 151.72f;
// The other circuits' grids, as their cooked tracks place them (tracks 5 and 6 share the Surabaya network's).
constexpr Slots kAcehGrid{Vector3{613.27f, 1.f, 254.33f}, Vector3{615.06f, 1.f, 250.33f},
                          Vector3{616.81f, 1.f, 245.51f}, Vector3{610.27f, 1.f, 250.05f},
                          Vector3{611.58f, 1.f, 245.45f}, Vector3{611.91f, 1.f, 238.56f}};
constexpr float kAcehHeading = 35.f;
constexpr Slots kBaliGrid{Vector3{-106.34f, 2.5f, -303.8f}, Vector3{-109.1f, 2.5f, -300.4f},
                          Vector3{-112.04f, 2.5f, -296.19f}, Vector3{-104.55f, 2.5f, -298.89f},
                          Vector3{-107.01f, 2.5f, -294.79f}, Vector3{-109.11f, 2.5f, -288.22f}};
constexpr float kBaliHeading = 200.f;
constexpr Slots kBandungGrid{Vector3{-581.67f, 21.f, 512.75f}, Vector3{-577.37f, 21.f, 511.92f},
                             Vector3{-572.41f, 21.f, 510.58f}, Vector3{-579.88f, 21.f, 507.83f},
                             Vector3{-575.36f, 21.f, 506.27f}, Vector3{-569.53f, 21.f, 502.59f}};
constexpr float kBandungHeading = 340.f;
constexpr Slots kJakartaGrid{Vector3{1136.85f, 3.f, 603.98f}, Vector3{1134.6f, 3.f, 600.22f},
                             Vector3{1131.65f, 3.f, 596.02f}, Vector3{1131.62f, 3.f, 603.98f},
                             Vector3{1128.61f, 3.f, 600.27f}, Vector3{1123.15f, 3.f, 596.05f}};
constexpr float kJakartaHeading = 90.f;
constexpr Slots kSurabayaGrid{Vector3{-2403.98f, 2.f, 356.85f}, Vector3{-2400.22f, 2.f, 354.6f},
                              Vector3{-2396.02f, 2.f, 351.65f}, Vector3{-2403.98f, 2.f, 351.62f},
                              Vector3{-2400.27f, 2.f, 348.61f}, Vector3{-2396.05f, 2.f, 343.15f}};
constexpr float kSurabayaHeading = 0.f;
constexpr Slots kSemarangGrid{Vector3{-29.32f, 9.f, -739.13f}, Vector3{-29.39f, 9.f, -743.51f},
                              Vector3{-29.85f, 9.f, -748.62f}, Vector3{-33.85f, 9.f, -741.74f},
                              Vector3{-34.6f, 9.f, -746.46f}, Vector3{-37.22f, 9.f, -752.85f}};
constexpr float kSemarangHeading = 60.f;
constexpr Slots kPontianakGrid{Vector3{1399.32f, 2.f, -462.05f}, Vector3{1395.18f, 2.f, -463.49f},
                               Vector3{1390.22f, 2.f, -464.81f}, Vector3{1395.31f, 2.f, -458.69f},
                               Vector3{1390.62f, 2.f, -459.6f}, Vector3{1383.72f, 2.f, -459.32f}};
constexpr float kPontianakHeading = 130.f;
constexpr Slots kCityTrackGrid{Vector3{-3.98f, 1.f, 276.85f}, Vector3{-0.22f, 1.f, 274.6f},
                               Vector3{3.98f, 1.f, 271.65f}, Vector3{-3.98f, 1.f, 271.62f},
                               Vector3{-0.27f, 1.f, 268.61f}, Vector3{3.95f, 1.f, 263.15f}};
constexpr float kCityTrackHeading = 0.f;
constexpr Slots kLongTrackGrid{Vector3{1501.56f, 12.f, 1783.18f}, Vector3{1505.39f, 12.f, 1785.31f},
                               Vector3{1510.04f, 12.f, 1787.47f}, Vector3{1506.09f, 12.f, 1780.56f},
                               Vector3{1510.55f, 12.f, 1782.27f}, Vector3{1517.39f, 12.f, 1783.2f}};
constexpr float kLongTrackHeading = 300.f;
constexpr Slots kMandalikaGrid{Vector3{-1396.44f, 3.5f, -1472.89f}, Vector3{-1400.74f, 3.5f, -1472.06f},
                               Vector3{-1405.7f, 3.5f, -1470.72f}, Vector3{-1398.23f, 3.5f, -1467.97f},
                               Vector3{-1402.75f, 3.5f, -1466.41f}, Vector3{-1408.58f, 3.5f, -1462.73f}};
constexpr float kMandalikaHeading = 160.f;
constexpr Slots kSentulGrid{Vector3{177.7f, 18.f, -1957.94f}, Vector3{178.53f, 18.f, -1953.64f},
                            Vector3{179.86f, 18.f, -1948.68f}, Vector3{182.62f, 18.f, -1956.15f},
                            Vector3{184.17f, 18.f, -1951.64f}, Vector3{187.86f, 18.f, -1945.8f}};
constexpr float kSentulHeading = 250.f;
constexpr Slots kGeloraBungTomoGrid{Vector3{-842.54f, 1.f, 1629.81f}, Vector3{-839.49f, 1.f, 1626.66f},
                                    Vector3{-836.2f, 1.f, 1622.73f}, Vector3{-843.9f, 1.f, 1624.76f},
                                    Vector3{-841.09f, 1.f, 1620.89f}, Vector3{-838.43f, 1.f, 1614.52f}};
constexpr float kGeloraBungTomoHeading = 15.f;
constexpr Slots kJakaBaringGrid{Vector3{1376.07f, 2.f, 822.73f}, Vector3{1379.47f, 2.f, 819.97f},
                                Vector3{1383.68f, 2.f, 817.03f}, Vector3{1380.99f, 2.f, 824.52f},
                                Vector3{1385.08f, 2.f, 822.06f}, Vector3{1391.66f, 2.f, 819.97f}};
constexpr float kJakaBaringHeading = 250.f;

// The Jakarta drag strip's grid: six abreast on one start line. The other two strips share its plan and grid.
constexpr Slots kDragGrid{Vector3{2.f, 0.f, 0.f},     Vector3{2.f, 0.f, -7.1f},  Vector3{2.f, 0.f, -34.8f},
                          Vector3{2.f, 0.f, -14.2f},  Vector3{2.f, 0.f, -27.5f}, Vector3{2.f, 0.f, -20.6f}};
constexpr float kDragHeading = 90.f;

TrackInfo track(const char* name, const char* extraCollider, const char* miniMapName, const char* skyBoxName,
                const char* wayPointName, const Slots& grid, float heading, const Roads& roads) {
  Slots angles;
  angles.fill(Vector3{0.f, heading, 0.f});
  return TrackInfo(name, extraCollider, "null", miniMapName, Vector3{0.f, 0.f, 0.f}, Vector3{0.f, 0.f, 0.f},
                   skyBoxName, kAmbient, wayPointName, Vector3{-2.16f, 0.f, -1.5f}, Vector3{0.f, 0.f, 0.f},
                   Vector3{0.f, 0.5f, 2.f}, Vector3{30.f, 180.f, 0.f}, 6, kMainColor, grid, angles,
                   kPlayerInLastSlot, roads);
}

TrackInfo circuit(const char* name, const char* extraCollider, const char* miniMapName, const char* skyBoxName,
                  const char* wayPointName, const Slots& grid, float heading, const Roads& roads = kStandardRoads) {
  return track(name, extraCollider, miniMapName, skyBoxName, wayPointName, grid, heading, roads);
}

TrackInfo dragStrip(const char* name, const char* miniMapName, const char* skyBoxName, const char* wayPointName) {
  return track(name, "null", miniMapName, skyBoxName, wayPointName, kDragGrid, kDragHeading, kStandardRoads);
}

}  // namespace

TrackInfo TrackData::Map_Palu() {
  return circuit("Palu", "null", "palu_map", "sky_1", "WayPoints", kPaluGrid, kPaluHeading);
}
TrackInfo TrackData::Map_Aceh() {
  return circuit("Aceh", "null", "map_aceh", "sky_1", "WayPointAceh", kAcehGrid, kAcehHeading);
}
TrackInfo TrackData::Map_Bali() {
  return circuit("Bali", "null", "bali_map", "sky_1", "WayPointBali", kBaliGrid, kBaliHeading);
}
TrackInfo TrackData::Map_Bandung() {
  return circuit("Bandung", "null", "bandung_map", "sky_1", "WaypointBandung", kBandungGrid, kBandungHeading);
}
TrackInfo TrackData::Map_Jakarta() {
  return circuit("Jakarta", "null", "jakarta_map", "sky_3", "WayPointJakarta", kJakartaGrid, kJakartaHeading);
}
TrackInfo TrackData::Map_Surabaya1() {
  return circuit("Surabaya", "arrow1Surabaya", "surabaya_map01", "sky_1", "WayPointSurabaya1",
                 kSurabayaGrid, kSurabayaHeading);
}
TrackInfo TrackData::Map_Surabaya2() {
  return circuit("Surabaya", "arrow2Surabaya", "surabaya_map02", "sky_1", "WayPointSurabaya2",
                 kSurabayaGrid, kSurabayaHeading);
}
TrackInfo TrackData::Map_Semarang() {
  return circuit("Semarang", "null", "semarang_map", "sky_1", "WaypointSemarang", kSemarangGrid, kSemarangHeading);
}
TrackInfo TrackData::Map_Pontianak() {
  return circuit("Pontianak", "null", "pontianak_map", "sky_2", "WayPointsPontianak",
                 kPontianakGrid, kPontianakHeading);
}
TrackInfo TrackData::Map_CityTrack() {
  return circuit("CityTrack", "null", "city_road_map", "sky_3", "TrackLururs", kCityTrackGrid, kCityTrackHeading);
}
TrackInfo TrackData::Map_LongTrack() {
  return circuit("LongTrack", "null", "long_track", "skybox", "LongTrack", kLongTrackGrid, kLongTrackHeading);
}
TrackInfo TrackData::Map_JakartaDragTrack() {
  return dragStrip("TrackDragJakarta", "drag_jakarta_map", "sky_3", "DragWayPoint_");
}
TrackInfo TrackData::Map_MandalikaTrack() {
  return circuit("Mandalika", "null", "map_mandalika", "sky_3", "mandalika2", kMandalikaGrid, kMandalikaHeading);
}
TrackInfo TrackData::Map_Sentul() {
  return circuit("Sentul", "null", "sentul_map", "sky_3", "sentul", kSentulGrid, kSentulHeading);
}
TrackInfo TrackData::Map_GeloraBungTomo() {
  return circuit("GeloraBungTomo", "null", "gelorabungtomo_map", "sky_2", "bungtomo",
                 kGeloraBungTomoGrid, kGeloraBungTomoHeading);
}
TrackInfo TrackData::Map_JakaBaring() {
  return circuit("JakaBaring", "null", "jakabaring_map", "sky_3", "jakabaring",
                 kJakaBaringGrid, kJakaBaringHeading, kJakaBaringRoads);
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
