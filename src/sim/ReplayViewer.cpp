/*
 * Plays a recorded race in a window at the watcher's pace. Each turn of run's loop gathers the SDL
 * events into a fresh Wishes, lets advance turn them and the elapsed real time into recorded
 * frames or a seek, then points the camera, draws once and swaps. State holds what the watcher
 * chose, so it outlasts a race scene that a seek rebuilds. The recording is loaded through the
 * caller's application, but the race runs in a second one that saves into a scratch folder.
 */
#include "sim/ReplayViewer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "sim/RaceView.h"
#include "sim/ReplayCamera.h"
#include "sim/ReplayPlayback.h"
#include "sim/ReplayScrubber.h"
#include "sim/ScratchSaveFolder.h"

namespace rivora {

namespace {

// Without the limit a stall would be caught up in one burst of frames; with it a turn adds at most
// 0.4 s of replay at x4.
constexpr float maxRealFrame = 0.1f;  // s: a longer stall counts as this long
constexpr double seekStep = 5.0, bigSeekStep = 30.0;  // s
// The same units as SDL's mouse positions and SDL_GetWindowSize, which may differ from pixels on a
// high-density display.
constexpr int scrubberHeight = 24;  // window units at the bottom edge


}  // namespace

bool ReplayViewer::wanted(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--replay") != args.end();
}

// Three steps up from x1 give 8, clamped to 4; one step down from there gives x2, as the excess is
// not remembered.
float ReplayViewer::nextSpeed(float speed, int steps) {
  return std::clamp(speed * std::pow(2.f, static_cast<float>(steps)), minSpeed, maxSpeed);
}

// Speed, camera and orbit wishes are taken even while paused or finished; only the playing on
// stops then.
void ReplayViewer::advance(State& state, ReplayPlayback& playback, const Wishes& w, float realSeconds) {
  if (w.togglePause) state.paused = !state.paused;
  state.speed = nextSpeed(state.speed, w.speedSteps);
  if (w.nextCamera) state.camera = ReplayCamera::next(state.camera);
  state.orbitYaw += w.turnYaw;
  state.orbitPitch = std::clamp(state.orbitPitch + w.turnPitch, 5.f, 85.f);
  // Zoom multiplies, so a step feels alike near and far: from 8, one step out gives 9.2 and one
  // step in about 6.96.
  state.orbitDistance = std::clamp(state.orbitDistance * std::pow(1.15f, w.zoom), 2.f, 60.f);
  // An absolute target wins over relative steps, which add up within a window frame: two Left
  // presses at 12 s ask for 2 s. A seek also works while paused, and it drops the time owed, which
  // belonged to the old position.
  if (w.seekTo || w.seekBy != 0.0) {
    playback.seekTo(w.seekTo.value_or(playback.seconds() + w.seekBy));
    state.owed = 0.0;
    return;
  }
  if (state.paused || playback.finished()) return;
  state.owed += static_cast<double>(realSeconds) * state.speed;
  // Only whole recorded frames are played and the rest stays owed. With 0.02 s frames, 0.016 s at
  // x2 owes 0.032 s: one frame plays and 0.012 s carries over. The end is tested before each
  // length is read, since no frame follows the last.
  while (!playback.finished()) {
    const double next = playback.replay().frames.frameSeconds(playback.framesPlayed());
    if (state.owed < next) break;
    state.owed -= next;
    playback.playFrame();
  }
}

std::string ReplayViewer::title(const std::string& name, double seconds, double total, float speed,
                                const char* camera, bool paused) {
  char speedText[16];
  std::snprintf(speedText, sizeof speedText, "x%g", static_cast<double>(speed));
  return "replay " + name + "  " + ReplayScrubber::clock(seconds) + " / " + ReplayScrubber::clock(total) + "  " + speedText + "  " + camera +
         (paused ? "  paused" : "");
}

int ReplayViewer::run(rv::CommandContext& context) {
  rv::ArgReader r(context.args);
  const std::optional<std::string> file = r.value("--replay");
  // Gives 2 for bad arguments and set-up that cannot be used; a missing window returns 1 instead.
  const auto fail = [](const std::string& why) {
    std::cerr << "rivora play: " << why << "\n";
    return 2;
  };
  if (!r.error().empty()) return fail(r.error());
  if (const auto rest = r.unknown(); !rest.empty())
    return fail("\"" + rest.front() + "\" does not go with --replay (its race is the replay's)");
  if (!file || file->empty()) return fail("give --replay FILE");
  if (!RaceView::displayAvailable())
    return fail("--replay needs a display; rivora screenshot --replay FILE --at S pictures a moment of it");
  std::string error;
  std::optional<ReplayFile> replay = ReplayPlayback::load(context.app, context.app.saveDir(), *file, error);
  if (!replay) return fail(error);
  // Declared before the application, view and playback, so it is destroyed after them and the
  // folder is removed only once nothing runs on it.
  const ScratchSaveFolder scratch;
  if (scratch.path().empty() || !context.newApplicationSavingIn) return fail("no scratch save folder could be made");
  std::unique_ptr<rv::Application> app = context.newApplicationSavingIn(scratch.path());
  std::unique_ptr<RaceView> view = RaceView::open(*app, RaceView::Settings{});
  if (!view) {
    std::cerr << "rivora play: no window or GL context could be made (see the log)\n";
    return 1;
  }
  const std::string name = std::filesystem::path(*file).filename().string();
  ReplayPlayback playback(*app, std::move(*replay));
  if (!playback.begin()) return fail("the scratch save folder cannot be used (see the log)");
  rv::Engine& engine = app->engine();

  State state;
  bool dragging = false;
  std::string shownTitle;
  using Clock = std::chrono::steady_clock;
  // Started after all the loading, so that set-up time is not counted as time watched.
  Clock::time_point last = Clock::now();

  for (;;) {
    Wishes w;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: w.quit = true; break;
        case SDL_WINDOWEVENT: view->window().handleEvent(e); break;
        case SDL_KEYDOWN:
          switch (e.key.keysym.sym) {
            case SDLK_ESCAPE: w.quit = true; break;
            case SDLK_SPACE: w.togglePause = true; break;
            case SDLK_UP: ++w.speedSteps; break;
            case SDLK_DOWN: --w.speedSteps; break;
            case SDLK_LEFT: w.seekBy -= seekStep; break;
            case SDLK_RIGHT: w.seekBy += seekStep; break;
            case SDLK_PAGEUP: w.seekBy -= bigSeekStep; break;
            case SDLK_PAGEDOWN: w.seekBy += bigSeekStep; break;
            case SDLK_HOME: w.seekTo = 0.0; break;
            case SDLK_END: w.seekTo = playback.totalSeconds(); break;
            case SDLK_c: w.nextCamera = true; break;
            case SDLK_a: w.turnYaw -= 10.f; break;
            case SDLK_d: w.turnYaw += 10.f; break;
            case SDLK_w: w.turnPitch += 5.f; break;
            case SDLK_s: w.turnPitch -= 5.f; break;
            case SDLK_q: w.zoom -= 1.f; break;
            case SDLK_e: w.zoom += 1.f; break;
            default:
              // The digit keys have consecutive codes, so the difference is the digit: 7 in a 180
              // s replay seeks to 126 s.
              if (e.key.keysym.sym >= SDLK_0 && e.key.keysym.sym <= SDLK_9)
                w.seekTo = playback.totalSeconds() * (e.key.keysym.sym - SDLK_0) / 10.0;
              view->window().handleEvent(e);  // F11, Alt+Enter
          }
          break;
        case SDL_MOUSEBUTTONDOWN: {
          int width = 0, height = 0;
          SDL_GetWindowSize(view->window().handle(), &width, &height);
          // In a window 720 high the strip starts at y 696; a click at x 640 of 1280 there seeks
          // to the middle. Presses elsewhere start an orbit drag, which lasts over later turns
          // until the button is released.
          if (e.button.y >= height - scrubberHeight && width > 0)
            w.seekTo = playback.totalSeconds() * std::clamp(e.button.x / static_cast<double>(width), 0.0, 1.0);
          else
            dragging = true;
          break;
        }
        case SDL_MOUSEBUTTONUP: dragging = false; break;
        case SDL_MOUSEMOTION:
          if (dragging) {
            w.turnYaw += static_cast<float>(e.motion.xrel) * 0.4f;
            w.turnPitch += static_cast<float>(e.motion.yrel) * 0.3f;
          }
          break;
        case SDL_MOUSEWHEEL: w.zoom -= static_cast<float>(e.wheel.y); break;
        default: break;
      }
    }
    if (w.quit) break;
    const Clock::time_point now = Clock::now();
    // Measured from one turn to the next, so drawing and waiting for the swap count as well.
    const float real = std::min(std::chrono::duration<float>(now - last).count(), maxRealFrame);
    last = now;
    advance(state, playback, w, real);

    // The race scene is made again by a seek backwards: its camera with it.
    ReplayCamera* camera = engine.findObjectOfType<ReplayCamera>();
    if (!camera) camera = ReplayCamera::create(engine);
    // The orbit is written each turn because the camera may be a new one that knows nothing of the
    // earlier choices; without a camera object the frame is still drawn.
    if (camera) {
      camera->yaw = state.orbitYaw;
      camera->pitch = state.orbitPitch;
      camera->distance = state.orbitDistance;
      if (camera->view != state.camera) camera->show(state.camera);
      camera->follow();
    }
    char speedText[32];
    std::snprintf(speedText, sizeof speedText, "  x%g  ", static_cast<double>(state.speed));
    ReplayScrubber::show(engine, ReplayScrubber::bar(playback.seconds(), playback.totalSeconds()) + speedText +
                                     ReplayCamera::nameOf(state.camera) + (state.paused ? "  paused" : ""));
    // Attached only around the drawing: advance may play many recorded frames in one turn, and
    // these run with no renderer.
    app->attachRenderer(view->renderer(), &view->window());
    view->renderer().render(engine);
    view->window().swap();
    app->detachRenderer();

    // A finished replay is titled as paused though state.paused is unchanged, so seeking back from
    // the end plays on without pressing Space.
    const std::string t = title(name, playback.seconds(), playback.totalSeconds(), state.speed,
                                ReplayCamera::nameOf(state.camera), state.paused || playback.finished());
    if (t != shownTitle) {
      SDL_SetWindowTitle(view->window().handle(), t.c_str());
      shownTitle = t;
    }
  }
  return 0;
}

}  // namespace rivora
