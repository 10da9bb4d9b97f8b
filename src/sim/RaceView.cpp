#include "sim/RaceView.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Texture.h"

namespace rivora {

namespace {

bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

}  // namespace

bool RaceView::displayAvailable() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && (std::string_view(chosen) == "offscreen" || std::string_view(chosen) == "dummy")) return false;
  return hasDisplay();
}

std::unique_ptr<RaceView> RaceView::open(rv::Application& app, const Settings& settings) {
  // SDL reads the driver when its video subsystem starts, which the window does; a driver the user chose wins.
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if ((!chosen || !*chosen) && (settings.offscreen || !hasDisplay())) setenv("SDL_VIDEODRIVER", "offscreen", 1);

  std::unique_ptr<RaceView> view(new RaceView(app));
  rv::Window::Settings ws;
  ws.width = settings.width;
  ws.height = settings.height;
  ws.vsync = settings.vsync;
  ws.fullscreen = settings.fullscreen;
  ws.exclusive = settings.exclusive;
  view->window_ = rv::Window::create(ws);
  if (!view->window_) return nullptr;
  view->device_ = std::make_unique<rv::GlRenderDevice>(view->window_->gles());
  if (!view->device_->ok()) {
    rv::Log::error("race view: the GL renderer could not start");
    return nullptr;
  }
  view->renderer_ = std::make_unique<rv::Renderer>(*view->device_);
  view->window_->bindScreen(app.engine().screen());
  return view;
}

RaceView::RaceView(rv::Application& app) : app_(app) {}

RaceView::~RaceView() {
  if (app_.renderer() == renderer_.get()) app_.detachRenderer();
  renderer_.reset();
  device_.reset();  // before the window takes its GL context away
  window_.reset();
}

bool RaceView::offscreen() const { return window_->offscreen(); }

bool RaceView::writePng(const std::filesystem::path& file) {
  // Attached for this picture only (unless the caller drives a window with it): the application adds its UI
  // overlay to the renderer it has, and a race that is not watched is not drawn frame by frame.
  const bool attached = app_.renderer() == renderer_.get();
  if (!attached) app_.attachRenderer(*renderer_);
  renderer_->render(app_.engine());
  if (!attached) app_.detachRenderer();
  const std::shared_ptr<rv::Texture> image = renderer_->readPixels();
  if (!image) {
    rv::Log::error("race view: nothing to read back for ", file.string());
    return false;
  }
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      rv::Log::error("race view: cannot create the folder of ", file.string(), ": ", ec.message());
      return false;
    }
  }
  return rv::PngWriter::write(*image, file);
}

}  // namespace rivora
