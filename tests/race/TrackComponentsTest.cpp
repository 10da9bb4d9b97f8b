// The two components every cooked track carries: its time-trial flags and its sea.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "core/GlobalData.h"
#include "platform/app/BuildInfo.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "race/SeaMaterial.h"
#include "race/TimeFlagTrack.h"

namespace rivora {
namespace {

struct Flags {
  rv::Engine engine;
  rv::GameObject* parent = nullptr;
  TimeFlagTrack* track = nullptr;

  Flags() {
    // Built as a prefab is: the parent is set before awake gathers the flags.
    engine.beginConstruction();
    rv::GameObject& root = engine.createObject("track");
    parent = &engine.createObject("timeFlags", &root.transform());
    for (int i = 0; i < 4; ++i) {
      rv::GameObject& flag = engine.createObject("timeFlag", &parent->transform());
      engine.createObject("glare", &flag.transform());
      flag.setActive(false);
    }
    track = root.addComponent<TimeFlagTrack>();
    track->timeFlagParent = parent;
    engine.endConstruction();
  }
  bool shown(int i) const { return track->timeFlags[static_cast<size_t>(i)]->activeSelf(); }
  bool glare(int i) const { return track->timeGlares[static_cast<size_t>(i)]->activeSelf(); }
};

TEST(TimeFlagTrack, GathersTheFlagsInLapOrderAndShowsOneWithItsGlareOnGoodDevices) {
  const bool saved = GlobalData::isGoodDevice;
  for (bool good : {true, false}) {
    GlobalData::isGoodDevice = good;
    Flags f;
    ASSERT_EQ(TimeFlagTrack::instance, f.track);
    ASSERT_EQ(f.track->timeFlags.size(), 4u);
    ASSERT_EQ(f.track->timeGlares.size(), 4u);
    f.track->showTimeFlag(2);
    EXPECT_EQ(f.track->currentIndex, 2);
    EXPECT_TRUE(f.shown(2));
    EXPECT_FALSE(f.shown(1));
    EXPECT_EQ(f.glare(2), good) << "good device " << good;
    f.track->showTimeFlag(3);
    EXPECT_TRUE(f.shown(2)) << "showing a flag never hides another";
    f.track->showTimeFlag(4);  // no such flag: nothing changes
    EXPECT_EQ(f.track->currentIndex, 3);
  }
  GlobalData::isGoodDevice = saved;
  EXPECT_EQ(TimeFlagTrack::instance, nullptr) << "cleared when its track goes";
}

TEST(SeaMaterial, PathBySeaTypeAndDevice) {
  struct Case {
    SeaType sea;
    bool good;
    const char* path;
  };
  for (const Case& c : {Case{SeaType::WaterAGT, true, "materials/water_agt"},
                        Case{SeaType::SeaAGT, true, "materials/sea_agt"},
                        Case{SeaType::SeaMala, true, "materials/seaMala"},
                        Case{SeaType::SeaMala, false, "materials/commonSea"},
                        Case{SeaType::SeaAGT, false, "materials/commonSea"}})
    EXPECT_EQ(SeaMaterial::materialPath(c.sea, c.good), c.path);
}

TEST(SeaMaterial, PutsTheShippedMaterialOnItsRenderer) {
  rv::Resources store(rv::BuildInfo::cookedContentDir(), rv::BuildInfo::sourceContentDir());
  rv::registerDefaultLoaders(store);
  const bool saved = GlobalData::isGoodDevice;
  GlobalData::isGoodDevice = false;
  rv::Engine engine;
  engine.setResources(&store);
  rv::GameObject& water = engine.createObject("water");
  engine.beginConstruction();
  auto* renderer = water.addComponent<rv::MeshRenderer>();
  renderer->materials.push_back(nullptr);
  water.addComponent<SeaMaterial>()->currentSea = SeaType::SeaMala;
  engine.endConstruction();
  ASSERT_EQ(renderer->materials.size(), 1u);
  ASSERT_NE(renderer->materials[0], nullptr);
  EXPECT_EQ(renderer->materials[0]->path(), "materials/commonSea");
  GlobalData::isGoodDevice = saved;
}

}  // namespace
}  // namespace rivora
