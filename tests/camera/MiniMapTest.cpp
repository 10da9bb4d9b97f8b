// The minimap: markers mirror the bikes on the map model, the player's on the scene's first marker.
#include <gtest/gtest.h>

#include <array>

#include "camera/MiniMap.h"
#include "core/GlobalData.h"
#include "core/TrackData.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"

namespace rivora {
namespace {

using rv::Vector3;

// Track and map related by map = 0.002 × track + (1, 0, 2) on the ground; the markers float 0.004 above the map.
struct MapRig {
  static constexpr float k = 0.002f;
  static constexpr Vector3 b{1.f, 0.f, 2.f};
  static constexpr float markerHeight = 0.004f;

  rv::Engine engine;
  GameController* gc = nullptr;
  MiniMap* map = nullptr;
  std::array<rv::Transform*, 6> bikes{};
  std::vector<rv::Transform*> markers;  // the scene's order

  MapRig() {
    gc = engine.createObject("GameController").addComponent<GameController>();
    gc->testTrackLength = true;
    for (std::size_t i = 0; i < 6; ++i) {
      rv::GameObject& bike = engine.createObject("moto");
      const float f = static_cast<float>(i);
      bike.transform().setPosition({100.f * f - 250.f, 4.f + f, 30.f * f});
      bikes[i] = &bike.transform();
      SceneLoader::aiMoto[i] = &bike;
      rv::GameObject& marker = engine.createObject("mini" + std::to_string(i));
      marker.transform().setPosition({0.f, markerHeight, 0.f});
      marker.setActive(false);
      markers.push_back(&marker.transform());
    }
    gc->miniPoint = markers;
    map = engine.createObject("MiniMap").addComponent<MiniMap>();
    map->mapPoint1 = &point("mapPoint1", {100.f, 5.f, 200.f});
    map->mapPoint2 = &point("mapPoint2", {300.f, 8.f, -100.f});
    map->miniMapPoint1 = &point("miniMapPoint1", Vector3{100.f, 0.f, 200.f} * k + b);
    map->miniMapPoint2 = &point("miniMapPoint2", Vector3{300.f, 0.f, -100.f} * k + b);
    engine.frame(0.02f);
  }
  ~MapRig() { SceneLoader::reset(); }
  MapRig(const MapRig&) = delete;
  MapRig& operator=(const MapRig&) = delete;

  rv::Transform& point(const char* name, const Vector3& p) {
    rv::Transform& t = engine.createObject(name).transform();
    t.setPosition(p);
    return t;
  }
  // Marker `m` of the scene's list stands where bike `bike` is on the map.
  void expectMarks(std::size_t m, std::size_t bike) const {
    const Vector3 want = bikes[bike]->position() * k + b;
    const Vector3 at = markers[m]->position();
    EXPECT_NEAR(at.x, want.x, 1e-4f) << "marker " << m << ", bike " << bike;
    EXPECT_NEAR(at.z, want.z, 1e-4f) << "marker " << m << ", bike " << bike;
    EXPECT_FLOAT_EQ(at.y, markerHeight) << "marker " << m << " keeps its height";
    EXPECT_TRUE(markers[m]->gameObject().activeSelf()) << "marker " << m;
  }
};

TEST(MiniMap, ThePlayersMarkerIsTheScenesFirstWhicheverSlotThePlayerStartsIn) {
  MapRig r;
  std::array<bool, 6> isAI{true, true, true, false, true, true};
  r.map->init(isAI);
  ASSERT_TRUE(r.map->mapped());
  EXPECT_NEAR(r.map->k, MapRig::k, 1e-6f);
  EXPECT_NEAR(r.map->b.x, MapRig::b.x, 1e-4f);
  EXPECT_NEAR(r.map->b.z, MapRig::b.z, 1e-4f);
  EXPECT_FLOAT_EQ(r.map->b.y, 0.f);
  r.expectMarks(0, 3);
  r.expectMarks(3, 0);
  for (std::size_t i : {1u, 2u, 4u, 5u}) r.expectMarks(i, i);

  r.bikes[3]->setPosition({-40.f, 9.f, 75.f});
  r.engine.frame(0.02f);
  r.expectMarks(0, 3);
}

TEST(MiniMap, AKnockedOutBikeLosesItsMarkerUntilTheRestart) {
  MapRig r;
  r.map->init({true, true, true, true, true, false});
  r.gc->hasKnockOut[2] = true;
  r.engine.frame(0.02f);
  EXPECT_FALSE(r.markers[2]->gameObject().activeSelf());
  r.gc->hasKnockOut[2] = false;
  r.map->reset();
  r.expectMarks(2, 2);
}

// A track whose minimap prefab is not in the content: the message names the prefab, not the points looked for in it.
TEST(MiniMap, AMissingMinimapPrefabIsNamedByItsPath) {
  MapRig r;
  rv::Resources store({}, {});
  rv::ComponentRegistry types;
  rv::registerEngine(store, types);
  r.engine.setResources(&store);
  rv::GameObject& track = r.engine.createObject("track");
  r.map->mapPoint1->setParent(&track.transform());
  r.map->mapPoint2->setParent(&track.transform());
  SceneLoader::currentTrack = &track;
  GlobalData::currentTrackID = 0;
  rv::LogCapture log;
  r.map->init();
  EXPECT_FALSE(r.map->mapped());
  EXPECT_EQ(log.countContaining("the minimap prefab \"miniMap_indo/" + TrackData::allTrack[0].miniMapName +
                                "\" is missing"), 1) << log.text();
  EXPECT_EQ(log.countContaining("miniMapPoint1"), 0) << log.text();
  GlobalData::reset();
}

TEST(MiniMap, WithoutItsReferencePointsTheMapIsReportedAndItsMarkersStayHidden) {
  MapRig r;
  r.map->miniMapPoint2 = nullptr;
  rv::LogCapture log;
  r.map->init({true, true, true, true, true, false});
  EXPECT_FALSE(r.map->mapped());
  EXPECT_EQ(log.countContaining("miniMapPoint1"), 1);
  const Vector3 before = r.markers[0]->position();
  r.engine.frame(0.02f);
  for (rv::Transform* m : r.markers) EXPECT_FALSE(m->gameObject().activeSelf());
  EXPECT_EQ(r.markers[0]->position(), before);
}

}  // namespace
}  // namespace rivora
