#pragma once
#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace rv {

class Transform;

/// Named widget animations: each clip moves, scales, turns, fades, tints or fills objects at or below this one
/// over time, and is played by name (`play("HomeClick_1")`). Several clips may play at once.
///
/// A clip is a list of tracks; a track changes one property of the object at `path` (relative to the animation's
/// object, "" for itself) from `from` to `to` over `duration` seconds after `delay`, eased. Properties:
/// "position" (local, [x, y] or [x, y, z]), "scale" ([s], [x, y] or [x, y, z]), "rotation" (z degrees), "alpha"
/// (a widget's colour alpha or a panel's alpha), "color" ([r, g, b, a] of a widget), "fill" (a sprite's fill
/// amount or a progress bar's value). Wrap modes: "Once" (stops on the end values), "Loop", "PingPong",
/// "ClampForever" (holds the end values and keeps playing). Clips run on unscaled time unless
/// `ignoreTimeScale` is off.
///
/// Each playing clip has a state (time, speed, weight, wrap mode); a state with weight 0 leaves the properties
/// alone, so a clip can be held without showing.
///
/// In a panel file: {"type": "UIAnimation", "playAutomatically": "Intro", "clips": [{"name": "Intro",
///   "wrapMode": "Once", "tracks": [{"path": "Title", "property": "alpha", "from": [0], "to": [1],
///   "duration": 0.3, "delay": 0, "ease": "EaseOut"}]}]}
class UIAnimation : public Behaviour<UIAnimation> {
 public:
  enum class Property { Position, Scale, Rotation, Alpha, Color, Fill };
  enum class Ease { Linear, EaseIn, EaseOut, EaseInOut };
  enum class WrapMode { Once, Loop, PingPong, ClampForever };

  struct Track {
    std::string path;
    Property property = Property::Position;
    std::array<float, 4> from{}, to{};
    int components = 1;  // values given in from / to
    float delay = 0.f;
    float duration = 0.f;
    Ease ease = Ease::Linear;
  };
  struct Clip {
    std::string name;
    std::vector<Track> tracks;
    WrapMode wrapMode = WrapMode::Once;
    /// Seconds: the end of the last track.
    float length() const;
  };
  struct State {
    std::string name;
    float time = 0.f;
    float speed = 1.f;
    float weight = 1.f;
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;
    float length = 0.f;
  };

  UIAnimation() = default;
  UIAnimation(const UIAnimation& o);

  std::vector<Clip> clips;
  std::string playAutomatically;
  bool ignoreTimeScale = true;
  /// Called with the clip's name when a "Once" clip reaches its end.
  std::vector<std::function<void(std::string_view)>> onFinished;

  std::string_view typeName() const override { return "UIAnimation"; }
  void awake() override;
  void start() override;
  void update() override;

  /// Plays the clip from its start; false for a name the animation does not have.
  bool play(std::string_view name);
  void stop(std::string_view name);
  void stop();
  bool isPlaying(std::string_view name) const;
  bool isPlaying() const;
  /// The clip's state (null for an unknown name); change its time, speed or weight freely.
  State* state(std::string_view name);
  /// Applies the clip at `seconds` without playing it (the start point of a tween: `sample(name, 0)`).
  void sample(std::string_view name, float seconds);
  /// Moves every playing clip on by `seconds` (what update does with the frame time).
  void advance(float seconds);

  /// Reads the "clips" array of a panel file; false with `error` set ("/0/tracks/1/property: ...").
  static bool parseClips(const nlohmann::json& clips, std::vector<Clip>& out, std::string& error);

 private:
  const Clip* clip(std::string_view name) const;
  void apply(const Clip& c, float seconds, float weight);
  Transform* resolve(const std::string& path);

  std::vector<State> states_;  // one per clip, in the clips' order
};

}  // namespace rv
