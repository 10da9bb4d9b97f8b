// The race HUD leaves the player's bike in sight: in the chase view the rev gauge and the gear box never cover the
// bike's picture, on the grid (where the bike looks largest) and at speed, at 16:9 and at 4:3, with and without the
// touch controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/resources/Bounds.h"
#include "platform/resources/MeshFilter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/UIPlay.h"

namespace rivora {
namespace {

using rv::Vector3;

// A screen rectangle in pixels, y up.
struct Rect {
  // The box starts inside out, so the first point added sets all four edges, and a box that got no
  // point still reads as empty.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool empty() const { return x0 > x1 || y0 > y1; }
  bool overlaps(const Rect& o) const {
    // Strict comparisons: boxes that only share an edge do not overlap, and an empty box overlaps
    // nothing. A caller must therefore check for an empty box itself, or a missing picture would
    // pass as a clear view.
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  std::string str() const {
    return "(" + std::to_string(x0) + ", " + std::to_string(y0) + ")-(" + std::to_string(x1) + ", " +
           std::to_string(y1) + ")";
  }
};

// Where the camera draws a world point, pixels with y up; false behind the camera.
bool project(const rv::Camera& cam, const rv::Screen& screen, const Vector3& world, float& x, float& y) {
  const Vector3 v = cam.transform().inverseTransformPoint(world);
  // Points up to the near plane are refused before the division by depth; x and y are then left
  // unset.
  if (v.z <= cam.nearClipPlane) return false;
  const float tanHalf = std::tan(0.5f * cam.fieldOfView * rv::MathUtil::DEG2RAD);
  // The field of view spans the height, so only x is divided by the aspect as well. With 60
  // degrees at 1280x720, a point 10 ahead and 2.885 up lies halfway from the centre to the top
  // edge: x = 640, y = 540.
  x = (v.x / (v.z * tanHalf * screen.aspect()) * 0.5f + 0.5f) * static_cast<float>(screen.width);
  y = (v.y / (v.z * tanHalf) * 0.5f + 0.5f) * static_cast<float>(screen.height);
  return true;
}

// The picture of every mesh of the bike and its rider: their bounding boxes' corners, projected.
void addMeshes(const rv::Transform& t, const rv::Camera& cam, const rv::Screen& screen, Rect& r) {
  // An inactive object ends the walk here, its children included, since they cannot be active in
  // the hierarchy either.
  if (!t.gameObject().activeInHierarchy()) return;
  const rv::MeshFilter* f = t.gameObject().getComponent<rv::MeshFilter>();
  if (f && f->mesh && !f->mesh->bounds.empty()) {
    const rv::Bounds& b = f->mesh->bounds;
    for (int k = 0; k < 8; ++k) {
      // Each bit of k picks the low or high side of one axis: k = 5 gives max x, min y, max z.
      const Vector3 corner{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
      float x, y;
      if (project(cam, screen, t.transformPoint(corner), x, y)) r.add(x, y);
    }
  }
  for (int i = 0; i < t.childCount(); ++i) addMeshes(*t.child(i), cam, screen, r);
}

// The upright box round the widget's four corners, whatever their order; a turned widget gets a
// box larger than itself.
Rect widgetRect(const rv::UIWidget& w) {
  Vector3 c[4];
  w.worldCorners(c);
  Rect r;
  for (const Vector3& p : c) r.add(p.x, p.y);
  return r;
}

// Each case rides its own race and looks twice, once as racing begins and once ten seconds or more
// later, comparing screen boxes of the HUD with the box round the bike's meshes.
TEST(HudLayout, TheRevGaugeAndTheGearNeverCoverThePlayersBikeInTheChaseView) {
  struct Case {
    int width, height;
    bool touch;
  };
  for (const Case c : {Case{1280, 720, false}, Case{1024, 768, false}, Case{1280, 720, true}, Case{1024, 768, true}}) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + (c.touch ? " touch" : "");
    rv::test::TempDir save("rivora-hud-layout");
    std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 7);
    app->engine().screen().width = c.width;
    app->engine().screen().height = c.height;
    UIPlay::touchControls = c.touch;
    RaceSim::Options o;
    o.track = 0;
    RaceSim sim(*app, o);
    sim.begin();
    double raceStart = -1.0;
    int looked = 0;
    while (sim.simSeconds() < 60.0 && looked < 2) {
      sim.frame();
      if (raceStart < 0.0 && sim.racing()) raceStart = sim.simSeconds();
      // `looked` decides which look is due. If racing starts at 5 s, the grid look falls on that
      // very frame and the speed look on the first frame from 15 s on.
      const bool onTheGrid = raceStart >= 0.0 && looked == 0;
      const bool atSpeed = raceStart >= 0.0 && looked == 1 && sim.simSeconds() - raceStart >= 10.0;
      if (!onTheGrid && !atSpeed) continue;
      ++looked;
      SCOPED_TRACE(what + (atSpeed ? " at speed" : " on the grid"));
      const rv::Camera* cam = rv::Camera::main(app->engine());
      ASSERT_TRUE(cam && SceneLoader::playerMoto && UIPlay::instance);
      Rect bike;
      addMeshes(SceneLoader::playerMoto->transform(), *cam, app->engine().screen(), bike);
      ASSERT_FALSE(bike.empty()) << "the bike is in front of the camera";
      // At least 25.6 pixels at a width of 1280, so a speck of a bike cannot make the overlap
      // checks pass.
      EXPECT_GT(bike.x1 - bike.x0, 0.02f * static_cast<float>(c.width)) << "the bike is seen at a size";
      // The dial is found as a sibling of the needle, through their common parent.
      const rv::Transform* dial = UIPlay::instance->tachometerNeedle
                                      ? UIPlay::instance->tachometerNeedle->transform().parent()->find("Dial")
                                      : nullptr;
      ASSERT_TRUE(dial && UIPlay::instance->GearText);
      const rv::Transform* gearBox = UIPlay::instance->GearText->transform().parent();
      const rv::UISprite* gear = gearBox->gameObject().getComponent<rv::UISprite>();
      const rv::UISprite* dialSprite = dial->gameObject().getComponent<rv::UISprite>();
      for (const rv::UISprite* w : {dialSprite, gear}) {
        ASSERT_TRUE(w);
        const Rect r = widgetRect(*w);
        EXPECT_FALSE(r.overlaps(bike)) << w->gameObject().name() << " " << r.str() << " over the bike " << bike.str();
      }
      // The wrong-way warning, shown for a frame: over neither the bike nor the gear.
      rv::GameObject* wrong = UIPlay::instance->wrongDirection;
      ASSERT_TRUE(wrong && wrong->transform().childCount() > 0);
      wrong->setActive(true);
      // The warning's corners are read after a frame with it active; the bike's box is still the
      // one taken before that frame.
      sim.frame();
      const rv::UIWidget* warning[] = {wrong->getComponent<rv::UISprite>(),
                                       wrong->transform().child(0)->gameObject().getComponent<rv::UILabel>()};
      for (const rv::UIWidget* w : warning) {
        ASSERT_TRUE(w);
        const Rect r = widgetRect(*w);
        EXPECT_FALSE(r.overlaps(bike)) << "wrong way " << r.str() << " over the bike " << bike.str();
        EXPECT_FALSE(r.overlaps(widgetRect(*gear))) << "wrong way " << r.str() << " over the gear";
      }
      // Hidden again so that the ride on to the second look goes without it.
      wrong->setActive(false);
    }
    // The loop also ends at 60 s, so a race that never started or ran too short would otherwise
    // pass with looks left out.
    EXPECT_EQ(looked, 2) << what;
    UIPlay::touchControls = false;
  }
}

}  // namespace
}  // namespace rivora
