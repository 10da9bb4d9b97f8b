#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/core/ManualWallClock.h"
#include "platform/input/InputEvent.h"

namespace rv {

class AudioSystem;
class ComponentRegistry;
class Engine;
class Input;
class InputEventSource;
class Renderer;
class Resources;
class UIEventSystem;
class UiRenderer;
class Window;

/// Owns the engine and its services for one run of the program: the resource store over the content roots, the
/// component registry, the input state, the save directory. Sub-commands reach everything through it.
class Application {
 public:
  struct Settings {
    std::filesystem::path saveDir;      ///< where saved progress lives (created on first save)
    std::filesystem::path cacheDir;     ///< the temporary cache folder (shared pictures); empty: none
    std::filesystem::path cookedRoot;   ///< the build's cooked content
    std::filesystem::path contentRoot;  ///< the source content (or --content DIR)
    std::uint64_t seed = 0x5EEDu;
    /// The wall clock's start (local time); without one the game reads the system's clock.
    std::optional<LocalDateTime> clockStart;
  };

  explicit Application(Settings settings);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The default settings: save directory `$XDG_DATA_HOME/rivora` (or `~/.local/share/rivora`), cache folder
  /// `$XDG_CACHE_HOME/rivora` (or `~/.cache/rivora`), the build's content folders, with the global options applied.
  /// With `--save-dir DIR` the cache is `DIR/cache`, so that a run on its own save folder touches no other.
  static Settings settingsFrom(const GlobalOptions& options);

  Engine& engine() { return *engine_; }
  Resources& resources() { return *resources_; }
  ComponentRegistry& registry() { return *registry_; }
  Input& input() { return *input_; }
  /// The widget toolkit's pointer and text events (the UI draws through the attached renderer).
  UIEventSystem& ui() { return *ui_; }
  const Settings& settings() const { return settings_; }
  const std::filesystem::path& saveDir() const { return settings_.saveDir; }

  /// Polls this source each frame in the input step (the window's events, or a scripted source).
  /// Its controller also takes the input layer's rumble requests.
  void setInputSource(InputEventSource* source);
  /// From now on the game's wall clock (WallClock::current) is this application's own, started at `start` and
  /// moved on by every frame's unscaled time; `Settings::clockStart` does the same from the start. Returns it.
  ManualWallClock& useManualClock(const LocalDateTime& start);
  /// The application's own wall clock, or null while the game reads the system's.
  ManualWallClock* manualClock() { return clock_ ? &*clock_ : nullptr; }
  /// Draws every frame's render step with `renderer` (the UI over the cameras), then shows it in `window` when
  /// one is given. Headless runs attach nothing and draw nothing. Both must outlive the application or be detached first.
  void attachRenderer(Renderer& renderer, Window* window = nullptr);
  void detachRenderer();
  Renderer* renderer() const { return renderer_; }
  /// Mirrors every frame's sources onto `audio` after the render step (real time, so a paused race still plays its
  /// menu sounds). It must outlive the application or be detached first.
  void attachAudio(AudioSystem& audio);
  void detachAudio();
  AudioSystem* audio() const { return audio_; }

 private:
  void pollInput();
  void installFrameOutput();

  Settings settings_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<ComponentRegistry> registry_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UIEventSystem> ui_;
  std::unique_ptr<UiRenderer> uiRenderer_;
  std::unique_ptr<Engine> engine_;  // last member: destroyed first, while the services it uses still exist
  std::optional<ManualWallClock> clock_;
  InputEventSource* inputSource_ = nullptr;
  Renderer* renderer_ = nullptr;
  Window* window_ = nullptr;
  AudioSystem* audio_ = nullptr;
  std::vector<InputEvent> inputEvents_;  // reused every frame
};

}  // namespace rv
