#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rv {
class PrefsStore;
}

namespace rivora {

/// The player's settings beyond the saved progress, kept in the plain settings file (settings.json in the save
/// folder) under the names of `keys()`: volumes, rumble, steering, display and quality, comfort, and the keys other
/// features read by name (`ghosts`, `vrFlatView`). Every key has a default that keeps the game as it plays without
/// any setting. A key that is missing reads its default; a key whose value is of the wrong kind or out of its range
/// reads its default too, alone (the file's other keys are kept): `damagedKeys` lists them.
///
/// The control bindings (`keys.<control>`, `pad.<control>`) live in the same file; ControlBindings reads them.
class GameSettings {
 public:
  GameSettings() = delete;

  enum class Kind { Int, Choice, Text };

  struct Key {
    std::string name;
    Kind kind = Kind::Int;
    int min = 0, max = 1, defaultValue = 0;
    /// The names of a Choice's values 0, 1, … (what `rivora settings` shows and takes).
    std::vector<std::string> choices{};
    std::string defaultText{};
    /// The page the key is shown on and what it does, for `rivora settings` and the dialog.
    std::string page{};
    std::string about{};
  };

  // Names of the keys the game reads.
  static constexpr const char* MASTER_VOLUME = "masterVolume";
  static constexpr const char* MUSIC_VOLUME = "musicVolume";
  static constexpr const char* EFFECTS_VOLUME = "effectsVolume";
  static constexpr const char* RUMBLE = "rumble";
  static constexpr const char* STEER_SENSITIVITY = "steerSensitivity";
  static constexpr const char* STEER_DEAD_ZONE = "steerDeadZone";
  static constexpr const char* WINDOW_MODE = "windowMode";
  static constexpr const char* RESOLUTION = "resolution";
  static constexpr const char* RENDER_SCALE = "renderScale";
  static constexpr const char* VSYNC = "vsync";
  static constexpr const char* QUALITY = "quality";
  static constexpr const char* AUTO_PRESET = "autoPreset";
  static constexpr const char* AUTO_RENDER_SCALE = "autoRenderScale";
  static constexpr const char* AUTO_DRIVER = "autoDriver";
  static constexpr const char* DYNAMIC_SCALE = "dynamicScale";
  static constexpr const char* FRAME_GRAPH = "frameGraph";
  static constexpr const char* HUD_SCALE = "hudScale";
  static constexpr const char* PALETTE = "palette";
  static constexpr const char* CAMERA_SHAKE = "cameraShake";
  static constexpr const char* MOTION_BLUR = "motionBlur";
  static constexpr const char* SKIP_SEEN = "skipSeen";
  static constexpr const char* GHOSTS = "ghosts";
  static constexpr const char* VR_FLAT_VIEW = "vrFlatView";

  /// Quality choices: the presets, and "auto" (the measured preset).
  enum Quality { Low = 0, Medium = 1, High = 2, Auto = 3 };
  enum WindowMode { Window = 0, Borderless = 1, Fullscreen = 2 };

  /// Every setting, in the order the dialog's pages and `rivora settings` list them (bindings not included).
  static const std::vector<Key>& keys();
  static const Key* key(std::string_view name);

  /// The key's value in `store` (null: the default) when it is valid, else the default.
  static int getInt(const rv::PrefsStore* store, std::string_view name);
  static std::string getText(const rv::PrefsStore* store, std::string_view name);
  /// The same from the game's plain store (GameData::plainStore()).
  static int getInt(std::string_view name);
  static std::string getText(std::string_view name);
  /// Whether the value the store holds under a key is one the key accepts (a missing one is).
  static bool valid(const rv::PrefsStore& store, const Key& key);
  /// Keys (settings and bindings) whose stored value is not valid: they read their defaults.
  static std::vector<std::string> damagedKeys(const rv::PrefsStore& store);

  /// A value as typed for a key (a number, or a Choice's name or number, or text): false with `error` set when
  /// the key does not take it. A Text key's value goes to `text`, others to `number`.
  static bool parseValue(const Key& key, std::string_view typed, int& number, std::string& text, std::string& error);
  /// The value as `rivora settings` prints it.
  static std::string describe(const rv::PrefsStore* store, const Key& key);
  /// Writes a value (not flushed); out-of-range numbers are clamped.
  static void setInt(rv::PrefsStore& store, std::string_view name, int value);
  static void setText(rv::PrefsStore& store, std::string_view name, const std::string& value);
  /// Removes every setting and binding key, so that each reads its default.
  static void resetAll(rv::PrefsStore& store);

  /// "WIDTHxHEIGHT" (each 320..16384), or empty for the desktop's own size: false for anything else.
  static bool parseResolution(std::string_view text, int& width, int& height);
};

}  // namespace rivora
