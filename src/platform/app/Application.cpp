#include "platform/app/Application.h"

#include <cstdlib>

#include "platform/app/BuildInfo.h"
#include "platform/app/EngineModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/DisplaySize.h"
#include "platform/input/Input.h"
#include "platform/input/InputEventSource.h"
#include "platform/app/Window.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoading.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UiRenderer.h"

namespace rv {

Application::Settings Application::settingsFrom(const GlobalOptions& options) {
  Settings s;
  if (options.saveDir) {
    s.saveDir = *options.saveDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    s.saveDir = std::filesystem::path(xdg) / "rivora";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    s.saveDir = std::filesystem::path(home) / ".local" / "share" / "rivora";
  } else {
    s.saveDir = std::filesystem::current_path() / "rivora-save";
  }
  if (options.saveDir) {
    s.cacheDir = *options.saveDir / "cache";
  } else if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
    s.cacheDir = std::filesystem::path(xdg) / "rivora";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    s.cacheDir = std::filesystem::path(home) / ".cache" / "rivora";
  } else {
    s.cacheDir = s.saveDir / "cache";
  }
  s.cookedRoot = BuildInfo::cookedContentDir();
  s.contentRoot = options.content ? *options.content : std::filesystem::path(BuildInfo::sourceContentDir());
  if (options.seed) s.seed = *options.seed;
  s.clockStart = options.clock;
  return s;
}

Application::Application(Settings settings)
    : settings_(std::move(settings)),
      resources_(std::make_unique<Resources>(settings_.cookedRoot, settings_.contentRoot)),
      registry_(std::make_unique<ComponentRegistry>()),
      input_(std::make_unique<Input>()),
      ui_(std::make_unique<UIEventSystem>()),
      uiRenderer_(std::make_unique<UiRenderer>()),
      engine_(std::make_unique<Engine>(settings_.seed)) {
  registerEngine(*resources_, *registry_);
  engine_->setResources(resources_.get());
  engine_->setInput(input_.get());
  engine_->setRegistry(registry_.get());
  // The display's physical size comes from this screen's pixels and density (the window keeps them current).
  DisplaySize::bind(&engine_->screen());
  installSceneResolver(*engine_, *resources_, *registry_);
  engine_->onInput = [this] { pollInput(); };
  if (settings_.clockStart) useManualClock(*settings_.clockStart);
}

ManualWallClock& Application::useManualClock(const LocalDateTime& start) {
  clock_.emplace(start);
  WallClock::install(&*clock_);
  return *clock_;
}

Application::~Application() {
  // The engine goes first (its components' onDestroy may still use the services); the member order ensures it,
  // this only makes the hook forget `this`.
  engine_->onInput = nullptr;
  engine_->onRender = nullptr;
  if (renderer_) renderer_->removeOverlay(uiRenderer_.get());
  if (clock_ && &WallClock::current() == &*clock_) WallClock::install(nullptr);
  if (DisplaySize::bound() == &engine_->screen()) DisplaySize::bind(nullptr);
}

void Application::attachRenderer(Renderer& renderer, Window* window) {
  if (renderer_) renderer_->removeOverlay(uiRenderer_.get());
  renderer_ = &renderer;
  renderer_->addOverlay(uiRenderer_.get());
  window_ = window;
  if (window_) window_->bindScreen(engine_->screen());
  installFrameOutput();
}

void Application::detachRenderer() {
  if (renderer_) renderer_->removeOverlay(uiRenderer_.get());
  renderer_ = nullptr;
  window_ = nullptr;
  installFrameOutput();
}

void Application::attachAudio(AudioSystem& audio) {
  audio_ = &audio;
  installFrameOutput();
}

void Application::detachAudio() {
  if (audio_) audio_->detach();
  audio_ = nullptr;
  installFrameOutput();
}

// The render step draws the frame (when a renderer is attached), then hands the frame's sound to the device.
void Application::installFrameOutput() {
  if (!renderer_ && !audio_) {
    engine_->onRender = nullptr;
    return;
  }
  engine_->onRender = [this] {
    if (renderer_) {
      renderer_->render(*engine_);
      // Before the swap: afterwards a window's back buffer holds nothing defined.
      if (engine_->screenCaptureRequested()) engine_->setScreenCapture(renderer_->readPixels());
      if (window_) window_->swap();
    }
    if (audio_) audio_->update(*engine_, engine_->time().unscaledDeltaTime);
  };
}

void Application::pollInput() {
  // The wall clock runs with the frames: a frame's real time has passed when its input is read.
  if (clock_) clock_->advance(engine_->time().unscaledDeltaTime);
  inputEvents_.clear();
  if (inputSource_) inputSource_->poll(inputEvents_);
  input_->update(engine_->time().unscaledDeltaTime, inputEvents_);
  ui_->process(*engine_, *input_);
  for (const InputEvent& e : input_->lifecycleEvents()) {
    switch (e.type) {
      case InputEvent::Type::FocusGained: engine_->dispatchFocus(true); break;
      case InputEvent::Type::FocusLost: engine_->dispatchFocus(false); break;
      case InputEvent::Type::Pause: engine_->dispatchPause(true); break;
      case InputEvent::Type::Resume: engine_->dispatchPause(false); break;
      default: break;
    }
  }
}

}  // namespace rv
