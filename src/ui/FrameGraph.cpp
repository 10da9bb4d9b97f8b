/*
 * Draws recent frame times as a row of bars with a budget line and a line of figures. awake builds
 * the widgets once under a child panel; from then on update records a time each frame and only
 * resizes and recolours those widgets. Hiding switches off the child panel, not the object this
 * component is on, so recording goes on and F3 can bring the graph back.
 */
#include "ui/FrameGraph.h"

#include <algorithm>
#include <cstdio>

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderScale.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace rivora {

FrameGraph* FrameGraph::instance = nullptr;

namespace {

constexpr float budgetMs = 1000.f / 60.f;
const rv::Color fast{0.2f, 0.85f, 0.3f, 0.9f}, slow{0.95f, 0.25f, 0.2f, 0.9f};

rv::GameObject& uiNode(rv::Engine& engine, const char* name, rv::Transform* parent, float x, float y) {
  rv::GameObject& o = engine.createObject(name, parent);
  o.setLayer(rv::Layers::UI);
  o.transform().setLocalPosition({x, y, 0.f});
  return o;
}

}  // namespace

FrameGraph* FrameGraph::create(rv::Engine& engine) {
  // A second call returns the existing graph; awake sets the pointer this relies on.
  if (instance) return instance;
  rv::GameObject& o = engine.createObject("FrameGraph");
  o.setLayer(rv::Layers::UI);
  engine.dontDestroyOnLoad(o);
  o.addComponent<rv::UIRoot>();
  return o.addComponent<FrameGraph>();
}

void FrameGraph::awake() {
  instance = this;
  rv::Engine& e = engine();
  rv::GameObject& panel = uiNode(e, "Graph", &transform(), 0.f, 0.f);
  panel.addComponent<rv::UIPanel>()->depth = 1000;  // over every panel of the game
  rv::UIAnchor* anchor = panel.addComponent<rv::UIAnchor>();
  anchor->side = rv::UIAnchor::Side::TopRight;
  anchor->offset = {-100.f, -178.f};  // below the top bar's buttons
  panel_ = &panel;
  const float width = barWidth * barCount;
  rv::GameObject& back = uiNode(e, "Back", &panel.transform(), 0.f, 0.f);
  auto* b = back.addComponent<rv::UISprite>();
  b->width = width + 8.f;
  b->height = 33.f * unitsPerMs + 26.f;
  b->color = {0.f, 0.f, 0.f, 0.55f};
  b->depth = 0;
  // The 33 ms range is centred on the panel: 33 × 2.4 = 79.2 units, so the bars stand at -39.6 and
  // the tallest ends at +39.6.
  const float bottom = -16.5f * unitsPerMs;
  rv::GameObject& line = uiNode(e, "Budget", &panel.transform(), 0.f, bottom + budgetMs * unitsPerMs);
  auto* l = line.addComponent<rv::UISprite>();
  l->width = width;
  l->height = 1.f;
  l->color = {1.f, 1.f, 1.f, 0.8f};
  l->depth = 3;
  for (int i = 0; i < barCount; ++i) {
    // Bars are placed by their centres, hence the half: with 60 bars of 3 units the first sits at
    // -88.5 and the last at +88.5.
    rv::GameObject& bar = uiNode(e, "Bar", &panel.transform(), -width / 2.f + barWidth * (static_cast<float>(i) + 0.5f), bottom);
    auto* s = bar.addComponent<rv::UISprite>();
    s->width = barWidth - 1.f;
    s->height = 1.f;
    // The pivot is at the foot, so a change of height moves only the top of the bar.
    s->pivot = {0.5f, 0.f};
    s->depth = 2;
    bars_[static_cast<std::size_t>(i)] = s;
  }
  rv::GameObject& text = uiNode(e, "Figures", &panel.transform(), 0.f, 16.5f * unitsPerMs + 4.f);
  text_ = text.addComponent<rv::UILabel>();
  text_->fontSize = 14.f;
  text_->depth = 4;
  // Comes after panel_ is set, since setShown does nothing without a panel.
  setShown(GameSettings::getInt(GameSettings::FRAME_GRAPH) != 0);
}

void FrameGraph::onDestroy() {
  // Clears the pointer only if it is still this object's, so a newer instance stays registered.
  if (instance == this) instance = nullptr;
}

bool FrameGraph::shown() const { return panel_ && panel_->activeSelf(); }

void FrameGraph::setShown(bool on) {
  if (panel_) panel_->setActive(on);
}

void FrameGraph::push(float ms) {
  // Brings the oldest time to the back, where the next line overwrites it; the order stays oldest
  // first and nothing is allocated.
  std::rotate(frames_.begin(), frames_.begin() + 1, frames_.end());
  frames_.back() = std::max(0.f, ms);
}

void FrameGraph::update() {
  if (engine().hasInput() && engine().input().getKeyDown(rv::Key::F3)) {
    setShown(!shown());
    if (rv::PrefsStore* store = GameData::plainStore()) {
      // shown() is read after the toggle, so the new state is what gets saved. Without a store the
      // toggle still works but is not kept.
      GameSettings::setInt(*store, GameSettings::FRAME_GRAPH, shown() ? 1 : 0);
      GameData::savePlainData();
    }
  }
  const float measured = rv::RenderScale::current().frameSeconds;
  // The fallback is the unscaled frame length, so a changed time scale does not distort the graph.
  push(1000.f * (measured > 0.f ? measured : time().unscaledDeltaTime));
  if (!shown()) return;
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    const float ms = frames_[i];
    // A 50 ms frame is drawn at the full 79.2 units, and a frame of 0 ms still shows a sliver of
    // 1.2. The colour below uses the unclamped time.
    bars_[i]->height = std::clamp(ms, 0.5f, 33.f) * unitsPerMs;
    bars_[i]->color = ms > budgetMs ? slow : fast;
  }
  char figures[64];
  std::snprintf(figures, sizeof figures, "%.1f ms  scale %d%%", static_cast<double>(frames_.back()),
                static_cast<int>(rv::RenderScale::current().clamped() * 100.f + 0.5f));
  if (text_->text != figures) text_->text = figures;
}

}  // namespace rivora
