/*
 * Turns a script's text into checked steps, one line at a time. A line goes from parse to
 * tokenize, which yields words and quoted texts, and then to a LineReader, which picks the command
 * by its first word and fills one Step. In the reader an empty string stands for success, and any
 * other string is the reason for refusing the line. Errors are collected rather than thrown, so
 * one pass reports the bad lines together, while steps holds just the accepted ones; a caller has
 * to look at ok() before running them.
 */
#include "sim/DriveScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace rivora {

namespace {

// Keeps the fact that a text was quoted, because its characters alone can't tell: a quoted 5 is
// not a number to number(), and a quoted first word is not a command.
struct Token {
  std::string text;
  bool quoted = false;
};

/// Splits one line into words and quoted texts; false with `error` set on a broken quote or escape. The comment
/// starts at a `#` outside quotes.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& source, std::string& error) {
  std::size_t i = 0;
  std::size_t end = line.size();
  while (i < line.size()) {
    const char c = line[i];
    // A `#` needs no space before it: `wait 2#x` gives the words wait and 2, since the word loop
    // below stops at `#` too. Inside quotes this test isn't reached, so a `#` there stays text.
    if (c == '#') {
      end = i;
      break;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q != '\\') {
          t.text.push_back(q);
          continue;
        }
        // A backslash at the very end has nothing to escape. Leaving the loop with closed still
        // false reports the text as not closed and avoids reading past the line.
        if (i >= line.size()) break;
        const char e = line[i++];
        if (e == 'n')
          t.text.push_back('\n');
        else if (e == '"' || e == '\\')
          t.text.push_back(e);
        else
          return error = std::string("unknown escape \\") + e + " in a quoted text (\\n, \\\" and \\\\ are known)", false;
      }
      if (!closed) return error = "a quoted text is not closed", false;
      // The closing quote must be followed by a blank, a comment or the end; otherwise `"a"b`
      // would quietly become two tokens.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
        return error = "a quoted text runs into a word; leave a space after the closing quote", false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        if (line[i] == '"') return error = "a quote inside a word; quote the whole text", false;
        t.text.push_back(line[i++]);
      }
    }
    out.push_back(std::move(t));
  }
  // source loses the comment and the outer blanks but keeps quotes and escapes as typed. The error
  // returns above leave it unfilled, and parse then drops the step.
  std::string_view kept = line.substr(0, end);
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t' || kept.back() == '\r')) kept.remove_suffix(1);
  while (!kept.empty() && (kept.front() == ' ' || kept.front() == '\t')) kept.remove_prefix(1);
  source.assign(kept);
  return true;
}

// Accepts a token only when the whole of it is one finite number: `5s` fails because p stops
// before last, and `inf` or `nan` fail on isfinite, so the callers' range checks needn't consider
// NaN. Refusing quoted tokens lets a script quote a name made of digits.
std::optional<double> number(const Token& t) {
  if (t.quoted || t.text.empty()) return std::nullopt;
  double v = 0.0;
  const char* first = t.text.data();
  const char* last = first + t.text.size();
  // from_chars takes a minus sign but no plus, so the plus is stepped over first. A lone `+`
  // leaves an empty range, which from_chars refuses.
  if (*first == '+') ++first;  // "+5" reads as 5 (the clock's jumps are written so)
  const auto [p, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || p != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Names must be in lower case, because pad() lowers the script's word before comparing. Keep the
// count equal to the entries: a larger one would add pairs with an empty name, which an empty
// quoted word would match.
constexpr std::array<std::pair<std::string_view, rv::GamepadButton>, 15> padButtons{{
    {"a", rv::GamepadButton::A}, {"b", rv::GamepadButton::B}, {"x", rv::GamepadButton::X},
    {"y", rv::GamepadButton::Y}, {"back", rv::GamepadButton::Back}, {"guide", rv::GamepadButton::Guide},
    {"start", rv::GamepadButton::Start}, {"leftstick", rv::GamepadButton::LeftStick},
    {"rightstick", rv::GamepadButton::RightStick}, {"leftshoulder", rv::GamepadButton::LeftShoulder},
    {"rightshoulder", rv::GamepadButton::RightShoulder}, {"dpup", rv::GamepadButton::DpadUp},
    {"dpdown", rv::GamepadButton::DpadDown}, {"dpleft", rv::GamepadButton::DpadLeft},
    {"dpright", rv::GamepadButton::DpadRight},
}};
// Searched after padButtons, so a name found in both tables would be read as a button.
constexpr std::array<std::pair<std::string_view, rv::GamepadAxis>, 6> padAxes{{
    {"leftx", rv::GamepadAxis::LeftX}, {"lefty", rv::GamepadAxis::LeftY}, {"rightx", rv::GamepadAxis::RightX},
    {"righty", rv::GamepadAxis::RightY}, {"lefttrigger", rv::GamepadAxis::LeftTrigger},
    {"righttrigger", rv::GamepadAxis::RightTrigger},
}};

// Changes ASCII letters only and doesn't depend on the locale; other bytes pass through as they
// are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Serves both directions, stateFromName and stateName, and is compared with case. Each view must
// cover a whole string literal, since stateName hands out its data() as a C string.
constexpr std::array<std::pair<std::string_view, GameState>, 10> stateNames{{
    {"NULL", GameState::Null}, {"HomePage", GameState::HomePage}, {"CareerUI", GameState::CareerUI},
    {"QuickStart", GameState::QuickStart}, {"SelectMoto", GameState::SelectMoto}, {"FreePlay", GameState::FreePlay},
    {"Play", GameState::Play}, {"Pause", GameState::Pause}, {"Complete", GameState::Complete},
    {"END", GameState::END},
}};

/// Reads one line's words into a step. Returns the reason when the line is refused.
class LineReader {
 public:
  // Holds references only, so the tokens and the step must outlive the reader. The step is
  // expected fresh: fields that a command doesn't use keep their defaults.
  LineReader(const std::vector<Token>& tokens, DriveScript::Step& step) : t_(tokens), s_(step) {}

  // Needs at least one token, which parse ensures by skipping blank lines. `return kind(K::X),
  // f(at)` sets the kind first and then returns f's reason. After a refusal the step may be half
  // filled and must not be used.
  std::string read() {
    std::size_t at = 0;
    // A quoted first word gives an empty verb, which matches no command and ends at the unknown
    // command message.
    std::string verb = t_[at].quoted ? std::string() : t_[at].text;
    if (verb == "try") {
      if (t_.size() < 2 || t_[1].quoted || t_[1].text != "click") return "\"try\" goes only before \"click NAME\"";
      s_.optional = true;
      verb = "click";
      ++at;
    }
    // From here at is the index of the first argument. It can equal t_.size() but not exceed it,
    // which keeps the unsigned subtractions t_.size() - at from wrapping round.
    ++at;
    using K = DriveScript::Step::Kind;
    if (verb == "wait") return kind(K::Wait), seconds(at, 0.0, true);
    if (verb == "until") {
      kind(K::Until);
      // The default has to be set before predicate() runs, because a trailing number there
      // overwrites it.
      s_.seconds = DriveScript::defaultUntilSeconds;
      return predicate(at, true);
    }
    if (verb == "expect") return kind(K::Expect), predicate(at, false);
    if (verb == "click") {
      kind(K::Click);
      if (auto e = arity(at, 1, 1, "click NAME"); !e.empty()) return e;
      return name(t_[at], s_.name);
    }
    if (verb == "tap") {
      kind(K::Tap);
      if (auto e = arity(at, 2, 2, "tap X Y"); !e.empty()) return e;
      return point(at, s_.x, s_.y);
    }
    if (verb == "drag") return kind(K::Drag), drag(at);
    if (verb == "key") {
      kind(K::Key);
      std::size_t last = t_.size();
      s_.seconds = 0.0;
      // A trailing number is the time held only if a word is left for the name: `key Left Ctrl 2`
      // holds Left Ctrl for 2 s, while `key 5` means the key called 5. A quoted number stays part
      // of the name. Without a number the 0 set above remains.
      if (last - at >= 2 && number(t_[last - 1])) {
        if (auto e = seconds(last - 1, 0.0, false); !e.empty()) return e;
        --last;
      }
      return keyName(at, last, "key NAME [S]");
    }
    if (verb == "hold") return kind(K::Hold), keyName(at, t_.size(), "hold NAME");
    if (verb == "release") return kind(K::Release), keyName(at, t_.size(), "release NAME");
    if (verb == "pad") return kind(K::Pad), pad(at);
    if (verb == "tilt") {
      kind(K::Tilt);
      if (auto e = arity(at, 1, 1, "tilt X"); !e.empty()) return e;
      const auto v = number(t_[at]);
      if (!v || *v < -1.0 || *v > 1.0) return "tilt takes the accelerometer's x in g, -1..1";
      s_.value = static_cast<float>(*v);
      return {};
    }
    if (verb == "type") {
      kind(K::Type);
      // An empty quoted text is accepted. The quotes are required even for a single word, so
      // arity() alone wouldn't be enough.
      if (t_.size() - at != 1 || !t_[at].quoted) return "type takes one quoted text: type \"TEXT\"";
      s_.text = t_[at].text;
      return {};
    }
    if (verb == "autopilot") return kind(K::Autopilot), onOff(at, "on", "off", "autopilot on|off");
    if (verb == "focus") return kind(K::Focus), onOff(at, "gained", "lost", "focus lost|gained");
    if (verb == "ads") {
      kind(K::Ads);
      if (auto e = arity(at, 1, 1, "ads ready|notready|incomplete"); !e.empty()) return e;
      const std::string& w = t_[at].text;
      if (w == "ready")
        s_.ads = DriveScript::Step::Ads::Ready;
      else if (w == "notready")
        s_.ads = DriveScript::Step::Ads::NotReady;
      else if (w == "incomplete")
        s_.ads = DriveScript::Step::Ads::Incomplete;
      else
        return "ads takes ready, notready or incomplete, not \"" + w + "\"";
      return {};
    }
    if (verb == "clock") {
      kind(K::Clock);
      if (auto e = arity(at, 1, 1, "clock +S"); !e.empty()) return e;
      // The sign is checked on the text because number() drops it: `+3600` and `3600` would both
      // give 3600.
      if (t_[at].quoted || t_[at].text.empty() || t_[at].text[0] != '+')
        return "clock moves the wall clock forward: clock +S (seconds, with the plus sign)";
      const auto v = number(t_[at]);
      // The product starts with 100.0 and so is computed in double; its 3,153,600,000 wouldn't fit
      // a 32-bit int.
      if (!v || *v < 0.0 || *v > 100.0 * 365 * 86400) return "clock +S takes 0 to a hundred years of seconds";
      s_.seconds = *v;
      return {};
    }
    if (verb == "relaunch") return kind(K::Relaunch), arity(at, 0, 0, "relaunch");
    if (verb == "message") {
      kind(K::Message);
      if (auto e = arity(at, 2, 3, "message OBJECT NAME [TEXT]"); !e.empty()) return e;
      if (t_[at].quoted || t_[at + 1].quoted) return "message OBJECT NAME [TEXT]: the object and name are plain words";
      s_.object = t_[at].text;
      s_.method = t_[at + 1].text;
      // The text is optional and may be a bare word; when left out, s_.text stays empty.
      if (t_.size() - at == 3) s_.text = t_[at + 2].text;
      return {};
    }
    if (verb == "shot") {
      kind(K::Shot);
      if (auto e = arity(at, 1, 1, "shot FILE.png"); !e.empty()) return e;
      s_.text = t_[at].text;
      // At least five characters means something must stand before the extension: `a.png` passes
      // and `.png` alone doesn't. The extension's case is ignored, but the file name is stored as
      // written.
      if (s_.text.size() < 5 || lower(s_.text.substr(s_.text.size() - 4)) != ".png")
        return "shot writes a PNG file: shot FILE.png";
      return {};
    }
    return "unknown command \"" + t_[0].text + "\"";
  }

 private:
  void kind(DriveScript::Step::Kind k) { s_.kind = k; }

  // Counts the arguments from at to the end; least and most are both inclusive. Callers index t_
  // right after it, relying on least having been met.
  std::string arity(std::size_t at, std::size_t least, std::size_t most, const char* usage) const {
    const std::size_t n = t_.size() - at;
    if (n < least || n > most) return std::string("expected ") + usage;
    return {};
  }

  // The number must be the last token, so `wait 2 3` is refused. The bounds are inclusive: 0 and
  // 86400 both pass.
  std::string seconds(std::size_t at, double fallback, bool required) {
    if (at >= t_.size()) {
      if (required) return "expected a number of seconds";
      s_.seconds = fallback;
      return {};
    }
    if (at + 1 < t_.size()) return "too many arguments after the seconds";
    const auto v = number(t_[at]);
    if (!v) return "\"" + t_[at].text + "\" is not a number of seconds";
    if (*v < 0.0 || *v > DriveScript::maxSeconds)
      return "seconds must be 0 to 86400, not " + t_[at].text;
    s_.seconds = *v;
    return {};
  }

  // Splits a path at its slashes. `List/Row[2]` gives List without an index and Row with index 2.
  // Empty steps are refused, so `a//b`, `/a` and `a/` all fail. The views point into t.text, and
  // only the finished names are copied out.
  static std::string name(const Token& t, DriveScript::Name& out) {
    out.text = t.text;
    out.parts.clear();
    if (t.text.empty()) return "an empty name";
    std::size_t from = 0;
    while (true) {
      const std::size_t slash = t.text.find('/', from);
      std::string_view part = std::string_view(t.text).substr(from, slash == std::string::npos ? slash : slash - from);
      DriveScript::PathPart p;
      if (!part.empty() && part.back() == ']') {
        // rfind takes the last bracket, so `Row[1][2]` means index 2 of objects named `Row[1]`.
        const std::size_t open = part.rfind('[');
        if (open == std::string_view::npos) return "name \"" + t.text + "\": a \"]\" without its \"[\"";
        const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
        int index = -1;
        const auto [q, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The end pointer must reach the end of the digits, which refuses `[2x]`; the sign test
        // refuses `[-1]`, which from_chars itself would read.
        if (digits.empty() || ec != std::errc() || q != digits.data() + digits.size() || index < 0)
          return "name \"" + t.text + "\": [i] takes a whole number from 0";
        p.index = index;
        part = part.substr(0, open);
      }
      if (part.empty()) return "name \"" + t.text + "\" has an empty step";
      p.name.assign(part);
      out.parts.push_back(std::move(p));
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return {};
  }

  // Reads two tokens without checking that they exist, so callers must have checked the count. The
  // edges count as inside: 800 and 480 pass.
  std::string point(std::size_t at, float& x, float& y) const {
    const auto px = number(t_[at]);
    const auto py = number(t_[at + 1]);
    if (!px || !py) return "a point is two numbers in design units (800 x 480)";
    if (*px < 0.0 || *px > 800.0 || *py < 0.0 || *py > 480.0) return "a point lies in the design space, 0..800 x 0..480";
    x = static_cast<float>(*px);
    y = static_cast<float>(*py);
    return {};
  }

  std::string drag(std::size_t at) {
    // drag NAME DX DY [S] or drag X Y DX DY [S]: a first word that is a number starts at a point.
    const std::size_t n = t_.size() - at;
    s_.seconds = DriveScript::defaultDragSeconds;
    std::size_t next = at;
    // Tells the two forms apart. In `drag 400 240 0 100` the first word is a number, so next
    // becomes 3, dx is 0, dy is 100, and with no fifth argument the default length stays. A widget
    // named with digits has to be quoted to be taken as a name.
    if (n >= 1 && number(t_[at])) {
      if (n < 4 || n > 5) return "expected drag X Y DX DY [S] or drag NAME DX DY [S]";
      if (auto e = point(at, s_.x, s_.y); !e.empty()) return e;
      next = at + 2;
    } else {
      if (n < 3 || n > 4) return "expected drag NAME DX DY [S] or drag X Y DX DY [S]";
      if (auto e = name(t_[at], s_.name); !e.empty()) return e;
      s_.fromName = true;
      next = at + 1;
    }
    const auto dx = number(t_[next]);
    const auto dy = number(t_[next + 1]);
    if (!dx || !dy || std::abs(*dx) > 1600.0 || std::abs(*dy) > 960.0)
      return "a drag moves by DX DY design units (at most twice the design space)";
    s_.dx = static_cast<float>(*dx);
    s_.dy = static_cast<float>(*dy);
    if (next + 2 < t_.size()) {
      const auto v = number(t_[next + 2]);
      if (!v || *v <= 0.0 || *v > 60.0) return "a drag lasts more than 0 and at most 60 s";
      s_.seconds = *v;
    }
    return {};
  }

  // Joins the tokens from `from` up to but not including `to` with single spaces, so a key name of
  // several words needs no quotes.
  std::string keyName(std::size_t from, std::size_t to, const char* usage) {
    if (to <= from) return std::string("expected ") + usage;
    std::string joined;
    for (std::size_t i = from; i < to; ++i) {
      if (!joined.empty()) joined.push_back(' ');
      joined += t_[i].text;
    }
    s_.key = rv::keyFromName(joined);  // case-insensitive: SDL's "Left Ctrl" is our "left ctrl"
    if (s_.key == rv::Key::None) return "unknown key \"" + joined + "\" (SDL key names: Escape, Up, Left, Space, ...)";
    return {};
  }

  std::string pad(std::size_t at) {
    if (auto e = arity(at, 2, 2, "pad BUTTON|AXIS VALUE"); !e.empty()) return e;
    const std::string which = lower(t_[at].text);
    const auto v = number(t_[at + 1]);
    for (const auto& [n, b] : padButtons)
      if (which == n) {
        // Only exactly 0 or 1 is allowed, as a button has no halfway state; a missing or malformed
        // number ends here too.
        if (!v || (*v != 0.0 && *v != 1.0)) return "a pad button takes 1 (pressed) or 0 (released)";
        s_.padIndex = static_cast<int>(b);
        s_.value = static_cast<float>(*v);
        return {};
      }
    for (const auto& [n, a] : padAxes)
      if (which == n) {
        if (!v || *v < -1.0 || *v > 1.0) return "a pad axis takes a value -1..1";
        // padIndex holds values of two different enums, so this flag must be set for an axis or
        // the index would be taken as a button.
        s_.padAxis = true;
        s_.padIndex = static_cast<int>(a);
        s_.value = static_cast<float>(*v);
        return {};
      }
    return "unknown pad button or axis \"" + t_[at].text + "\" (SDL names: a, b, x, y, start, back, leftx, lefty, ...)";
  }

  // Stores which of two words was given: yes sets s_.on and no clears it. For focus, gained is the
  // yes word.
  std::string onOff(std::size_t at, const char* yes, const char* no, const char* usage) {
    if (auto e = arity(at, 1, 1, usage); !e.empty()) return e;
    if (t_[at].text == yes)
      s_.on = true;
    else if (t_[at].text == no)
      s_.on = false;
    else
      return std::string("expected ") + usage;
    return {};
  }

  // Reads the predicate's word and arguments, then an optional limit, which only `until` allows.
  // Each branch checks that its tokens exist before reading them and leaves in args how many it
  // took.
  std::string predicate(std::size_t at, bool limit) {
    using P = DriveScript::Predicate::Kind;
    if (at >= t_.size()) return "expected a predicate: scene, state, panel, label, enabled, disabled, visible, "
                                "hidden, progress, toast or log";
    DriveScript::Predicate& p = s_.predicate;
    const std::string& w = t_[at].text;
    std::size_t args = 1;
    if (w == "scene" || w == "panel" || w == "state") {
      p.kind = w == "scene" ? P::Scene : w == "panel" ? P::Panel : P::State;
      if (at + 1 >= t_.size()) return "expected " + w + " NAME";
      p.text = t_[at + 1].text;
      if (p.text.empty()) return "expected " + w + " NAME";
      if (p.kind == P::State) {
        const auto st = DriveScript::stateFromName(p.text);
        if (!st) return "unknown state \"" + p.text + "\" (HomePage, CareerUI, QuickStart, SelectMoto, FreePlay, Play, "
                        "Pause, Complete, NULL)";
        p.state = *st;
      }
    } else if (w == "label") {
      p.kind = P::Label;
      args = 2;
      // The text must be quoted, which keeps it apart from a limit: in `until label Score "5" 10`
      // the 5 is the text and 10 the seconds.
      if (at + 2 >= t_.size() || !t_[at + 2].quoted) return "expected label NAME \"TEXT\"";
      if (auto e = name(t_[at + 1], p.name); !e.empty()) return e;
      p.text = t_[at + 2].text;
    } else if (w == "enabled" || w == "disabled" || w == "visible" || w == "hidden") {
      p.kind = w == "enabled" ? P::Enabled : w == "disabled" ? P::Disabled : w == "visible" ? P::Visible : P::Hidden;
      if (at + 1 >= t_.size()) return "expected " + w + " NAME";
      if (auto e = name(t_[at + 1], p.name); !e.empty()) return e;
    } else if (w == "progress") {
      p.kind = P::Progress;
      args = 2;
      if (at + 2 >= t_.size()) return "expected progress KEY VALUE";
      p.text = t_[at + 1].text;
      p.value = t_[at + 2].text;
      if (p.text.empty()) return "expected progress KEY VALUE";
    } else if (w == "toast" || w == "log") {
      p.kind = w == "toast" ? P::Toast : P::Log;
      if (at + 1 >= t_.size() || !t_[at + 1].quoted) return "expected " + w + " \"TEXT\"";
      p.text = t_[at + 1].text;
    } else {
      return "unknown predicate \"" + w + "\"";
    }
    // The first token after the predicate. For `until label Score "5" 10` at is 1 and args is 2,
    // so rest is 4, the index of the limit in a line of five tokens.
    const std::size_t rest = at + 1 + args;
    if (rest == t_.size()) return {};
    if (!limit) return "too many arguments for expect";
    if (rest + 1 != t_.size()) return "too many arguments for until";
    const auto v = number(t_[rest]);
    if (!v || *v <= 0.0 || *v > DriveScript::maxSeconds) return "until's limit is more than 0 and at most 86400 s";
    s_.seconds = *v;
    return {};
  }

  const std::vector<Token>& t_;
  DriveScript::Step& s_;
};

}  // namespace

DriveScript DriveScript::parse(std::string_view text) {
  DriveScript script;
  int lineNumber = 0;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t nl = text.find('\n', from);
    const std::string_view line = text.substr(from, nl == std::string_view::npos ? text.size() - from : nl - from);
    // One past the size ends the loop after the last line. The loop runs while from <= size, so a
    // final newline gives one more, empty line, which is skipped as blank.
    from = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNumber;
    std::vector<Token> tokens;
    Step step;
    step.line = lineNumber;
    std::string error;
    // Checked before tokenize, which would take a zero byte as an ordinary character of a word.
    if (line.find('\0') != std::string_view::npos) {
      script.errors.push_back({lineNumber, "a zero byte in the line"});
      continue;
    }
    if (!tokenize(line, tokens, step.source, error)) {
      script.errors.push_back({lineNumber, error});
      continue;
    }
    if (tokens.empty()) continue;
    error = LineReader(tokens, step).read();
    if (!error.empty()) {
      script.errors.push_back({lineNumber, error});
      continue;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

bool DriveScript::needsRendering() const {
  for (const Step& s : steps)
    if (s.kind == Step::Kind::Shot) return true;
  return false;
}

std::optional<GameState> DriveScript::stateFromName(std::string_view name) {
  // The table holds only `NULL`, so this second spelling is handled here. stateName gives `NULL`
  // back for either.
  if (name == "Null") return GameState::Null;
  for (const auto& [n, s] : stateNames)
    if (n == name) return s;
  return std::nullopt;
}

const char* DriveScript::stateName(GameState state) {
  for (const auto& [n, s] : stateNames)
    if (s == state) return n.data();
  // Reached for a value that isn't in the table; the caller gets a printable string, not a null
  // pointer.
  return "?";
}

}  // namespace rivora
