#include "soundcook/SoundDefinition.h"

#include <climits>
#include <cmath>
#include <set>
#include <sstream>
#include <type_traits>

#include "cook/CookInput.h"

namespace rivora::soundcook {

namespace {

const std::set<std::string> kKinds = {"squeal", "roll", "scrub", "gear", "crash", "click",
                                      "chime",  "thump", "beep", "cheer", "fall"};

/// Typed reads of one object of a definition, each problem reported as "file: /pointer: what". A value of the wrong
/// type or out of range keeps the field's default and fails the read; nothing throws.
class Fields {
 public:
  Fields(const nlohmann::json& object, std::string file, std::string pointer, std::vector<std::string>& errors)
      : object_(object), file_(std::move(file)), pointer_(std::move(pointer)), errors_(errors) {
    if (!object_.is_object()) fail("", "must be an object");
  }

  void fail(const std::string& key, const std::string& what) {
    errors_.push_back(file_ + ": " + (pointer_.empty() && key.empty() ? "/" : pointer_) + (key.empty() ? "" : "/" + key) +
                      ": " + what);
  }

  const nlohmann::json* find(const char* key, bool required) {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it != object_.end()) return &*it;
    if (required) fail(key, "is missing");
    return nullptr;
  }

  /// A number within lo..hi (and an int's range for an int): the check comes before any conversion, which is
  /// undefined for a value the type cannot hold.
  template <typename T>
  void number(const char* key, T& out, double lo, double hi) {
    const nlohmann::json* v = find(key, false);
    if (!v) return;
    if (!v->is_number()) return fail(key, "must be a number");
    const double d = v->get<double>();
    if (!(d >= lo && d <= hi)) return fail(key, "expected " + describe(lo) + ".." + describe(hi));
    if (std::is_integral_v<T> && d != std::floor(d)) return fail(key, "must be a whole number");
    out = static_cast<T>(d);
  }

  void text(const char* key, std::string& out, bool required) {
    const nlohmann::json* v = find(key, required);
    if (!v) return;
    if (!v->is_string()) return fail(key, "must be a string");
    out = v->get<std::string>();
  }

  /// An array of whole numbers within lo..hi, at most `maxCount` of them.
  void wholeNumbers(const char* key, std::vector<int>& out, int lo, int hi, std::size_t maxCount) {
    const nlohmann::json* v = find(key, false);
    if (!v) return;
    if (!v->is_array() || v->size() > maxCount)
      return fail(key, "must be an array of at most " + std::to_string(maxCount) + " whole numbers");
    std::vector<int> got;
    for (std::size_t i = 0; i < v->size(); ++i) {
      const nlohmann::json& e = (*v)[i];
      const double d = e.is_number() ? e.get<double>() : std::nan("");
      if (!(d >= lo && d <= hi) || d != std::floor(d))
        return fail(std::string(key) + "/" + std::to_string(i), "expected a whole number " + describe(lo) + ".." +
                                                                   describe(hi));
      got.push_back(static_cast<int>(d));
    }
    out = std::move(got);
  }

 private:
  static std::string describe(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
  }

  const nlohmann::json& object_;
  std::string file_;
  std::string pointer_;
  std::vector<std::string>& errors_;
};

/// A name that stays a file name inside the definitions folder.
bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

const nlohmann::json& arrayAt(const nlohmann::json& j, const char* key, const std::string& file,
                              std::vector<std::string>& errors) {
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) {
    errors.push_back(file + ": /" + key + ": must be an array");
    return empty;
  }
  return *it;
}

}  // namespace

bool SoundDefinitions::read(const std::filesystem::path& dir, SoundDefinitions& out, std::vector<std::string>& errors) {
  const std::filesystem::path file = dir / "sounds.json";
  const std::size_t before = errors.size();
  nlohmann::json j;
  if (!cook::CookInput::readJson(file, j, errors)) return false;
  const std::string at = file.string();
  if (!j.is_object()) {
    errors.push_back(at + ": /: must be an object");
    return false;
  }
  Fields top(j, at, "", errors);
  top.number("sampleRate", out.sampleRate, 8000, 48000);

  const nlohmann::json& engines = arrayAt(j, "engines", at, errors);
  for (std::size_t i = 0; i < engines.size(); ++i) {
    EngineDefinition e;
    const std::string where = "/engines/" + std::to_string(i);
    if (!engines[i].is_string() || !plainName(engines[i].get<std::string>())) {
      errors.push_back(at + ": " + where + ": must be the name of a file in engines/");
      continue;
    }
    e.name = engines[i].get<std::string>();
    const std::filesystem::path vf = dir / "engines" / (e.name + ".json");
    if (!cook::CookInput::readJson(vf, e.voice, errors)) continue;
    if (!e.voice.is_object()) {
      errors.push_back(vf.string() + ": /: must be an object");
      continue;
    }
    if (const auto loops = e.voice.find("loops"); loops != e.voice.end()) {
      Fields l(*loops, vf.string(), "/loops", errors);
      l.number("idleRpm", e.idleRpm, 100.0, 20000.0);
      l.number("runRpm", e.runRpm, 100.0, 20000.0);
      l.number("seconds", e.seconds, 0.3, 10.0);
    }
    if (!(e.runRpm > e.idleRpm)) errors.push_back(vf.string() + ": /loops/runRpm: must be above loops.idleRpm");
    out.engines.push_back(std::move(e));
  }

  const nlohmann::json& effects = arrayAt(j, "effects", at, errors);
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const std::string where = "/effects/" + std::to_string(i);
    Fields d(effects[i], at, where, errors);
    EffectDefinition e;
    d.text("out", e.out, true);
    d.text("kind", e.kind, true);
    d.number("seconds", e.seconds, 0.01, 10.0);
    d.number("hz", e.hz, 1.0, 20000.0);
    d.number("grit", e.grit, 0.0, 1.0);
    d.number("size", e.size, 0.0, 1.0);
    d.wholeNumbers("notes", e.notes, 0, 127, 64);
    if (!e.kind.empty() && !kKinds.count(e.kind)) d.fail("kind", "unknown kind \"" + e.kind + "\"");
    if (e.kind == "chime" && e.notes.empty()) d.fail("notes", "a chime needs notes");
    out.effects.push_back(std::move(e));
  }

  const nlohmann::json& music = arrayAt(j, "music", at, errors);
  for (std::size_t i = 0; i < music.size(); ++i) {
    const std::string where = "/music/" + std::to_string(i);
    Fields d(music[i], at, where, errors);
    MusicDefinition m;
    d.text("out", m.out, true);
    d.number("tempo", m.tempo, 40.0, 220.0);
    d.number("bars", m.bars, 1, 64);
    d.number("key", m.key, 0, 127);
    std::string mode = "major", style = "calm";
    d.text("mode", mode, false);
    m.minor = mode == "minor";
    d.wholeNumbers("progression", m.progression, 1, 7, 64);
    d.number("seed", m.seed, 0.0, 4294967295.0);
    d.text("style", style, false);
    m.drive = style == "drive";
    if (m.progression.empty()) d.fail("progression", "is empty");
    out.music.push_back(std::move(m));
  }
  return errors.size() == before;
}

}  // namespace rivora::soundcook
