#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"

namespace rv {
namespace {

using uitest::UiFixture;

// A career-map row: a 400-unit-wide clipped view over a grid of eight 150-unit cards.
class UIScrollViewTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject& v = engine().createObject("Scroll", &rootTransform());
    v.transform().setLocalPosition({100.f, 0.f, 0.f});  // the view need not be at the root's origin
    panel = v.addComponent<UIPanel>();
    panel->clipping = true;
    panel->clipSize = {400.f, 200.f};
    v.addComponent<UIWidget>()->setSize(400.f, 200.f);
    GameObject& grid = engine().createObject("Grid", &v.transform());
    view = v.addComponent<UIScrollView>();
    view->content = &grid.transform();
    auto* g = grid.addComponent<UIGrid>();
    g->cellWidth = 150.f;
    g->cellHeight = 150.f;
    centre = grid.addComponent<UICenterOnChild>();
    for (int i = 0; i < 8; ++i) sprite("Card" + std::to_string(i), {}, 140.f, 140.f, &grid.transform());
    this->grid = &grid.transform();
    frame();
  }
  // The card's centre relative to the view's centre, design units of the view.
  float offsetOf(int card) {
    return view->transform().inverseTransformPoint(grid->child(card)->position()).x - panel->clipCenter.x;
  }
  void settle(float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) frame();
  }

  UIPanel* panel = nullptr;
  UIScrollView* view = nullptr;
  UICenterOnChild* centre = nullptr;
  Transform* grid = nullptr;
};

TEST_F(UIScrollViewTest, GridLaysTheCardsOutInCells) {
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(grid->child(i)->localPosition().x, 150.f * static_cast<float>(i));
}

TEST_F(UIScrollViewTest, CentreOnAChildSpringsItToTheViewCentre) {
  centre->centerOn(*grid->child(5));
  EXPECT_TRUE(centre->isMoving());
  settle(0.1f);
  EXPECT_GT(std::fabs(offsetOf(5)), 1.f) << "a spring, not a jump";
  settle(2.f);
  EXPECT_NEAR(offsetOf(5), 0.f, 0.2f);
  EXPECT_FALSE(centre->isMoving());
  EXPECT_EQ(centre->centeredObject(), grid->child(5));

  centre->centerOnNow(*grid->child(2));
  EXPECT_NEAR(offsetOf(2), 0.f, 1e-3f);
}

TEST_F(UIScrollViewTest, AfterADragTheNearestCardIsCentred) {
  centre->centerOnNow(*grid->child(3));
  frame();
  // Drag left by 1.6 cards' worth, in screen pixels (1.5 pixels per unit at 720 rows), and let go.
  const Vector2 start = root_->designToScreen({100.f, 0.f});
  press(0, start);
  for (int step = 1; step <= 8; ++step) moveTo(0, start - Vector2{30.f * 1.5f * static_cast<float>(step), 0.f});
  release(0, start - Vector2{240.f * 1.5f, 0.f});
  settle(2.f);
  ASSERT_NE(centre->centeredObject(), nullptr);
  const int chosen = centre->centeredObject()->siblingIndex();
  EXPECT_EQ(chosen, 5);
  EXPECT_NEAR(offsetOf(chosen), 0.f, 0.5f);
}

TEST_F(UIScrollViewTest, ContentSpringsBackInsideTheView) {
  centre->setEnabled(false);  // only the restriction acts
  centre->centerOnNow(*grid->child(0));
  view->moveRelative({300.f, 0.f});  // far past the first card
  view->handleDragEnd({});
  settle(2.f);
  Vector2 lo, hi, vlo, vhi;
  ASSERT_TRUE(view->contentBounds(lo, hi));
  ASSERT_TRUE(view->viewBounds(vlo, vhi));
  EXPECT_NEAR(lo.x, vlo.x, 0.5f) << "the content's left edge comes back to the view's";
}

}  // namespace
}  // namespace rv
