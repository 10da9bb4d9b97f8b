#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/BikerData.h"
#include "core/TrackData.h"

namespace rivora {
namespace {

TEST(TrackDataTest, ResourceNamesOfEveryTrack) {
  const struct {
    const char *display, *model, *extra, *map, *sky, *wayPoints;
  } rows[] = {
      {"Palu Circuit", "Palu", "null", "palu_map", "sky_1", "WayPoints"},
      {"Aceh Circuit", "Aceh", "null", "map_aceh", "sky_1", "WayPointAceh"},
      {"Bali Circuit", "Bali", "null", "bali_map", "sky_1", "WayPointBali"},
      {"Bandung Circuit", "Bandung", "null", "bandung_map", "sky_1", "WaypointBandung"},
      {"Jakarta Circuit", "Jakarta", "null", "jakarta_map", "sky_3", "WayPointJakarta"},
      {"Surabaya Circuit 1", "Surabaya", "arrow1Surabaya", "surabaya_map01", "sky_1", "WayPointSurabaya1"},
      {"Surabaya Circuit 2", "Surabaya", "arrow2Surabaya", "surabaya_map02", "sky_1", "WayPointSurabaya2"},
      {"Semarang Circuit", "Semarang", "null", "semarang_map", "sky_1", "WaypointSemarang"},
      {"Pontianak Circuit", "Pontianak", "null", "pontianak_map", "sky_2", "WayPointsPontianak"},
      {"City Road", "CityTrack", "null", "city_road_map", "sky_3", "TrackLururs"},
      {"Long Road", "LongTrack", "null", "long_track", "skybox", "LongTrack"},
      {"Jakarta Drag Circuit", "TrackDragJakarta", "null", "drag_jakarta_map", "sky_3", "DragWayPoint_"},
      {"Mandalika Circuit", "Mandalika", "null", "map_mandalika", "sky_3", "mandalika2"},
      {"Sentul Circuit", "Sentul", "null", "sentul_map", "sky_3", "sentul"},
      {"Gelora Bung Tomo Circuit", "GeloraBungTomo", "null", "gelorabungtomo_map", "sky_2", "bungtomo"},
      {"Jaka Baring Circuit", "JakaBaring", "null", "jakabaring_map", "sky_3", "jakabaring"},
      {"Track Drag 2", "TrackDrag1", "null", "drag_jakarta_map", "sky_3", "DragTrack2_"},
      {"Track Drag 3", "TrackDrag2", "null", "drag_jakarta_map", "sky_3", "DragTrack2_"},
  };
  for (int id = 0; id < TrackData::trackCount; ++id) {
    SCOPED_TRACE(id);
    const TrackInfo& t = TrackData::allTrack[id];
    EXPECT_EQ(TrackData::trackName[id], rows[id].display);
    EXPECT_EQ(t.name, rows[id].model);
    EXPECT_EQ(t.extraCollider, rows[id].extra);
    EXPECT_EQ(t.highLoad, "null");
    EXPECT_EQ(t.miniMapName, rows[id].map);
    EXPECT_EQ(t.skyBoxName, rows[id].sky);
    EXPECT_EQ(t.wayPointName, rows[id].wayPoints);
  }
}

TEST(TrackDataTest, SixSlotsWithThePlayerLastAndAGridOfItsOwn) {
  using R = CurrentRoad;
  const std::array<R, 6> standard{R::Left, R::Mid, R::Right, R::Left, R::Mid, R::Right};
  const std::array<R, 6> jakaBaring{R::Right, R::Mid, R::Left, R::Right, R::Mid, R::Right};
  const TrackInfo& palu = TrackData::allTrack[0];
  const TrackInfo& drag = TrackData::allTrack[11];
  EXPECT_EQ(palu.motoPos[0], (rv::Vector3{-72.73f, 5.4f, 268.5f}));
  EXPECT_EQ(palu.motoPos[5], (rv::Vector3{-86.2f, 5.4f, 276.8f}));
  EXPECT_EQ(drag.motoPos[2], (rv::Vector3{2.f, 0.f, -34.8f}));
  EXPECT_EQ(drag.motoAngle[4], (rv::Vector3{0.f, 90.f, 0.f}));
  for (int id = 0; id < TrackData::trackCount; ++id) {
    SCOPED_TRACE(id);
    const TrackInfo& t = TrackData::allTrack[id];
    EXPECT_EQ(t.motoNum, 6);
    const auto player = std::find(t.isAI.begin(), t.isAI.end(), false);
    EXPECT_EQ(player - t.isAI.begin(), 5);
    EXPECT_EQ(std::count(t.isAI.begin(), t.isAI.end(), false), 1);
    EXPECT_EQ(t.curRoad, id == 15 ? jakaBaring : standard);
    // The drag strips share one plan; the two Surabaya routes one network; every other circuit has its own grid.
    if (TrackData::isDragTrack(id)) {
      EXPECT_EQ(t.motoPos, drag.motoPos);
    }
    for (int other = 0; other < id; ++other) {
      const bool shared = (TrackData::isDragTrack(id) && TrackData::isDragTrack(other)) || (id == 6 && other == 5);
      EXPECT_EQ(t.motoPos == TrackData::allTrack[other].motoPos, shared) << "against track " << other;
    }
    for (const rv::Vector3& a : t.motoAngle) EXPECT_EQ(a, t.motoAngle[0]) << "the grid faces one way";
    EXPECT_EQ(t.uiCameraAngle, (rv::Vector3{30.f, 180.f, 0.f}));
    EXPECT_EQ(t.renderColor, (rv::Color{0.f, 0.f, 0.f, 1.f}));
  }
}

TEST(TrackDataTest, WayPointFilesPerLaneOrPerSlot) {
  EXPECT_EQ(TrackData::wayPointFiles(0), (std::vector<std::string>{"MWayPoints", "LWayPoints", "RWayPoints"}));
  EXPECT_EQ(TrackData::wayPointFiles(11).front(), "DragWayPoint_1");
  EXPECT_EQ(TrackData::wayPointFiles(17).back(), "DragTrack2_6");
  EXPECT_TRUE(TrackData::wayPointFiles(18).empty());
  EXPECT_TRUE(TrackData::wayPointFiles(-1).empty());
}

TEST(BikerDataTest, NineDistinctRiderNames) {
  const std::set<std::string> names(BikerData::aiNameList.begin(), BikerData::aiNameList.end());
  EXPECT_EQ(names.size(), 9u);
  EXPECT_EQ(names.count(""), 0u);
  EXPECT_EQ(BikerData::countryName[0], "Indonesia");
  EXPECT_EQ(BikerData::countryFlagName[0], "INA");
}

}  // namespace
}  // namespace rivora
