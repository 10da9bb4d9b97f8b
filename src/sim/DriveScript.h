#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"

namespace rivora {

/// A drive script read into steps: one command a line, `#` to the end of the line is a comment, and a text
/// argument in double quotes may hold `\n`, `\"` and `\\`. Reading checks everything that can be checked without
/// the game (commands, argument counts, numbers and their ranges, key, pad and state names, widget paths), so that
/// a bad script is refused before it runs; whether a widget exists is the run's to find out.
class DriveScript {
 public:
  /// One step of a widget path: an object name, and with `name[i]` the i-th (from 0) of the same-named siblings.
  struct PathPart {
    std::string name;
    std::optional<int> index;
    bool operator==(const PathPart&) const = default;
  };
  /// An object name or a path `a/b/c` of names from a panel root, as written.
  struct Name {
    std::string text;
    std::vector<PathPart> parts;
    bool operator==(const Name&) const = default;
  };

  struct Predicate {
    enum class Kind { Scene, State, Panel, Label, Enabled, Disabled, Visible, Hidden, Progress, Toast, Log };
    Kind kind = Kind::Scene;
    Name name;          ///< Label, Enabled .. Hidden: the widget
    std::string text;   ///< Scene and Panel: the name; Label, Toast, Log: the text; Progress: the store key
    std::string value;  ///< Progress: the saved value as written
    GameState state = GameState::Null;
    bool operator==(const Predicate&) const = default;
  };

  struct Step {
    enum class Kind {
      Wait, Until, Expect, Click, Tap, Drag, Key, Hold, Release, Pad, Tilt, Type, Autopilot, Focus, Ads, Clock,
      Relaunch, Shot, Message,
    };
    enum class Ads { Ready, NotReady, Incomplete };
    Kind kind = Kind::Wait;
    int line = 0;          ///< 1-based line of the script
    std::string source;    ///< the line as written, without its comment
    bool optional = false; ///< `try click`: a widget that is not there is no failure
    Name name;             ///< Click, Drag from a widget
    bool fromName = false; ///< Drag: from `name` rather than from (x, y)
    float x = 0.f, y = 0.f, dx = 0.f, dy = 0.f;  ///< design units (800 × 480, y up from the bottom-left)
    double seconds = 0.0;  ///< Wait, Until (limit), Key (held; 0 = one frame), Drag, Clock
    rv::Key key = rv::Key::None;
    bool padAxis = false;  ///< Pad: an axis (else a button)
    int padIndex = 0;      ///< Pad: rv::GamepadAxis or rv::GamepadButton
    float value = 0.f;     ///< Pad: axis value, or 1 / 0 pressed / released; Tilt: x in g
    bool on = false;       ///< Autopilot on, Focus gained
    Ads ads = Ads::Ready;
    std::string text;      ///< Type: the text; Shot: the file; Message: the message's text
    std::string object;    ///< Message: the persistent object it is addressed to
    std::string method;    ///< Message: the message's name
    Predicate predicate;   ///< Until, Expect
  };

  /// A line the reader refused, with the reason.
  struct Error {
    int line = 0;
    std::string message;
  };

  std::vector<Step> steps;
  std::vector<Error> errors;

  /// Reads a whole script; `errors` lists every line refused (the script is bad when it is not empty).
  static DriveScript parse(std::string_view text);
  bool ok() const { return errors.empty(); }
  /// True when some step writes a picture (a script that cannot run without rendering).
  bool needsRendering() const;

  /// The default limit of `until`, s.
  static constexpr double defaultUntilSeconds = 30.0;
  /// The default length of a drag, s.
  static constexpr double defaultDragSeconds = 0.3;
  /// The longest wait, limit, key press or drag a script may ask for, s (a day of frames).
  static constexpr double maxSeconds = 86400.0;

  /// The name of a game state as scripts write it ("HomePage", "NULL" or "Null"), or nothing.
  static std::optional<GameState> stateFromName(std::string_view name);
  static const char* stateName(GameState state);
};

}  // namespace rivora
