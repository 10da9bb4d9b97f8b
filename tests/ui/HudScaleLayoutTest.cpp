// The race HUD's real panel at every size the `hudScale` setting allows: every group stays on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "race/GameController.h"
#include "support/TempDir.h"
#include "ui/HudScale.h"
#include "ui/UIPlay.h"

namespace rivora {
namespace {

struct Screen {
  int width, height;
};

// The HUD as a race shows it, on an application over the build's content, scaled by hand as its setting would.
// Returns, for each group that reaches past an edge of the screen, its name, the widget that sticks out furthest and
// how far, in pixels.
std::vector<std::string> groupsOffScreen(const Screen& screen, int percent) {
  GlobalData::reset();
  GameController::isFreePlay = false;
  rv::test::TempDir dir;
  rv::GlobalOptions options;
  options.saveDir = dir.path();
  auto app = std::make_unique<rv::Application>(rv::Application::settingsFrom(options));
  rv::Engine& engine = app->engine();
  engine.screen().width = screen.width;
  engine.screen().height = screen.height;
  rv::GameObject& root = engine.createObject("UIRoot");
  rv::UIRoot* uiRoot = root.addComponent<rv::UIRoot>();
  engine.beginConstruction();
  GameController* controller = engine.createObject("GameController").addComponent<GameController>();
  controller->setEnabled(false);
  engine.endConstruction();
  BikeControl* bike = engine.createObject("Player").addComponent<BikeControl>();
  bike->setEnabled(false);
  controller->playerMoto = bike;
  UIPlay* hud = engine.createObject("UIPlay", &root.transform()).addComponent<UIPlay>();
  hud->init();
  HudScale::apply(hud->transform(), static_cast<float>(percent) / 100.f);
  engine.frame(1.f / 60.f);

  const rv::Vector2 lo = uiRoot->designToScreen({-uiRoot->activeWidth() * 0.5f, -uiRoot->activeHeight() * 0.5f});
  const rv::Vector2 hi = uiRoot->designToScreen({uiRoot->activeWidth() * 0.5f, uiRoot->activeHeight() * 0.5f});
  std::vector<std::string> out;
  // The groups are the children of the panel the HUD instantiated under itself; the whole-screen fade is no group.
  rv::Transform* panel = hud->transform().childCount() > 0 ? hud->transform().child(0) : nullptr;
  if (!panel) return {"no panel"};
  for (int i = 0; i < panel->childCount(); ++i) {
    rv::GameObject& group = panel->child(i)->gameObject();
    if (group.name() == "blackScreen" || !group.activeInHierarchy()) continue;
    std::vector<rv::UIWidget*> widgets;
    group.getComponentsInChildren<rv::UIWidget>(widgets);
    float worst = 0.f;
    std::string worstName;
    for (rv::UIWidget* w : widgets) {
      // A label's rectangle is its text's once laid out.
      if (auto* label = dynamic_cast<rv::UILabel*>(w)) label->printedSize();
      if (w->width <= 0.f || w->height <= 0.f) continue;
      rv::Vector3 c[4];
      w->worldCorners(c);
      for (const rv::Vector3& p : c) {
        const float out = std::max({lo.x - p.x, p.x - hi.x, lo.y - p.y, p.y - hi.y});
        if (out > worst) {
          worst = out;
          worstName = w->gameObject().name() + " " + std::to_string(w->width) + "x" + std::to_string(w->height);
        }
      }
    }
    if (worst > 0.01f) out.push_back(group.name() + " (" + worstName + ") by " + std::to_string(worst) + " px");
  }
  GlobalData::reset();
  return out;
}

TEST(HudScaleLayout, EveryGroupStaysOnTheScreenAtEveryAllowedScale) {
  for (const Screen screen : {Screen{1280, 720}, Screen{1024, 768}, Screen{2560, 1080}})
    for (int percent = 75; percent <= 150; percent += 5)
      EXPECT_EQ(groupsOffScreen(screen, percent), std::vector<std::string>{})
          << screen.width << "x" << screen.height << " at " << percent << " %";
}

}  // namespace
}  // namespace rivora
