/*
 * Builds a small HUD tree by hand, applies a scale to it and checks which objects change. The
 * scale goes to the groups directly under the instantiated panel, while the panel itself, the
 * groups' own children and the touch controls keep theirs.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIAnchor.h"
#include "ui/HudScale.h"

namespace rivora {
namespace {

TEST(HudScale, TheEdgeGroupsAndTheCentreGrowInPlaceAndTheTouchControlsKeepTheirSize) {
  struct Case {
    float asked, applied;
  };
  // A scale outside the allowed range falls back to 1 and not to the nearest limit: 9 gives 1, not
  // 1.5.
  for (const Case c : {Case{1.5f, 1.5f}, Case{0.75f, 0.75f}, Case{1.f, 1.f}, Case{9.f, 1.f}, Case{0.f, 1.f}}) {
    rv::Engine engine;
    rv::GameObject& hud = engine.createObject("UIPlay");
    rv::GameObject& root = engine.createObject("UIPlay(Clone)", &hud.transform());  // the panel the HUD instantiates
    rv::GameObject& topLeft = engine.createObject("TopLeft", &root.transform());
    topLeft.addComponent<rv::UIAnchor>()->offset = {40.f, -30.f};
    topLeft.transform().setLocalPosition({-300.f, 200.f, 0.f});
    rv::GameObject& centre = engine.createObject("Centre", &root.transform());
    centre.transform().setLocalScale({0.8f, 0.8f, 0.8f});  // a group the panel itself scales
    rv::GameObject& touch = engine.createObject("TouchControls", &root.transform());
    rv::GameObject& inner = engine.createObject("lapsValue", &topLeft.transform());
    HudScale::apply(hud.transform(), c.asked);
    EXPECT_FLOAT_EQ(topLeft.transform().localScale().x, c.applied) << c.asked;
    // The scale multiplies what the panel already set: 0.8 at 1.5 gives 1.2.
    EXPECT_FLOAT_EQ(centre.transform().localScale().y, 0.8f * c.applied) << c.asked;
    EXPECT_FLOAT_EQ(touch.transform().localScale().x, 1.f) << c.asked;
    EXPECT_FLOAT_EQ(inner.transform().localScale().x, 1.f) << "scaled once, by its group";
    // The offset is scaled with the group, so 40 and -30 at 1.5 become 60 and -45.
    EXPECT_FLOAT_EQ(topLeft.getComponent<rv::UIAnchor>()->offset.x, 40.f * c.applied) << "its distance from the corner grows";
    EXPECT_FLOAT_EQ(topLeft.getComponent<rv::UIAnchor>()->offset.y, -30.f * c.applied);
    EXPECT_FLOAT_EQ(root.transform().localScale().x, 1.f);
  }
}

}  // namespace
}  // namespace rivora
