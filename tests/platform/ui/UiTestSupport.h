#pragma once
// A bare engine application with the widget toolkit, and helpers to build small UIs and feed them pointers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputEventSource.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/TempDir.h"

namespace rv::uitest {

/// Hands the application whatever the test queued, once.
class QueueSource : public InputEventSource {
 public:
  std::vector<InputEvent> queued;
  void poll(std::vector<InputEvent>& out) override {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
  }
};

/// An application over the build's content with a screen of the given size and one UI root.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override { makeApp(1280, 720); }

  void makeApp(int width, int height) {
    GlobalOptions options;
    options.saveDir = dir_.path();
    app_ = std::make_unique<Application>(Application::settingsFrom(options));
    app_->setInputSource(&source_);
    engine().screen().width = width;
    engine().screen().height = height;
    root_ = engine().createObject("UI Root").addComponent<UIRoot>();
  }

  Engine& engine() { return app_->engine(); }
  UIEventSystem& ui() { return app_->ui(); }
  Transform& rootTransform() { return root_->transform(); }

  /// Runs one frame of 1/60 s with the queued events.
  void frame(float seconds = 1.f / 60.f) { engine().frame(seconds); }
  void send(const InputEvent& e) { source_.queued.push_back(e); }
  /// A tap in one frame each: down, then up.
  void press(int finger, Vector2 at) {
    send(InputEvent::touchBegin(finger, at));
    frame();
  }
  void release(int finger, Vector2 at) {
    send(InputEvent::touchEnd(finger, at));
    frame();
    frame();  // a touch lifted stays Ended for one more frame before it is gone
  }
  void moveTo(int finger, Vector2 at) {
    send(InputEvent::touchMove(finger, at));
    frame();
  }

  /// A sprite of `w` × `h` design units at `pos` under `parent` (the root when null).
  UISprite& sprite(const std::string& name, Vector2 pos, float w, float h, Transform* parent = nullptr) {
    GameObject& o = engine().createObject(name, parent ? parent : &rootTransform());
    o.transform().setLocalPosition({pos.x, pos.y, 0.f});
    auto* s = o.addComponent<UISprite>();
    s->setSize(w, h);
    return *s;
  }
  /// A button counting its presses, releases and clicks.
  struct Counts {
    int presses = 0, releases = 0, clicks = 0;
  };
  UIButton& button(const std::string& name, Vector2 pos, float w, float h, Counts& counts,
                   Transform* parent = nullptr) {
    UISprite& s = sprite(name, pos, w, h, parent);
    auto* b = s.gameObject().addComponent<UIButton>();
    b->onPress.push_back([&counts](bool down) { (down ? counts.presses : counts.releases)++; });
    b->onClick.push_back([&counts] { counts.clicks++; });
    return *b;
  }
  /// The screen pixel of a design point (after a layout).
  Vector2 pixel(Vector2 design) {
    frame();
    return root_->designToScreen(design);
  }

  test::TempDir dir_{"rivora-ui"};
  QueueSource source_;
  std::unique_ptr<Application> app_;
  UIRoot* root_ = nullptr;
};

}  // namespace rv::uitest
