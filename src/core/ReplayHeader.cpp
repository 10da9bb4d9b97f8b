/*
 * Turns a replay's header into a JSON object and back, checking each member on the way in. The
 * 64-bit values travel as hexadecimal text, the other members as plain JSON values. Reading goes
 * through one Reader that shares the caller's error string: a bad member does not stop the
 * reading, the first message is kept, and the finished header is handed out only if that string is
 * still empty at the end. Member names are spelled out separately for writing and for reading, so
 * a renamed or added member has to change in both functions.
 */
#include "core/ReplayHeader.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace rivora {

namespace {

// Pads to 16 digits, so 255 becomes "00000000000000ff"; with the terminator that fills 17 of the
// 20 bytes. Text keeps all 64 bits even for JSON tools that hold numbers as doubles, which are
// exact only up to 2^53.
std::string hex(std::uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Accepts 1 to 16 lower-case digits, so text shorter than `hex` writes is fine, while upper case
// or a "0x" prefix is refused. `out` changes only on success.
bool parseHex(const nlohmann::json& j, std::uint64_t& out) {
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  // A seventeenth digit would push the first one out of the 64 bits unnoticed.
  if (s.empty() || s.size() > 16) return false;
  std::uint64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return false;
    // Each digit moves the earlier ones up four bits: "1f" gives 1, then 1 << 4 | 15 = 31.
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  out = v;
  return true;
}

// Small readers that say which member was wrong.
struct Reader {
  const nlohmann::json& j;
  // Must be empty before the first read: a message already there would hide later ones and count
  // as a failure.
  std::string& error;

  // Null means the member is missing and that this has been reported, so callers just return. The
  // pointer leads into `j` and lives no longer than it.
  const nlohmann::json* member(const char* name) {
    const auto it = j.find(name);
    if (it == j.end()) {
      if (error.empty()) error = std::string("the header has no \"") + name + "\"";
      return nullptr;
    }
    return &*it;
  }
  void wrong(const char* name, const char* what) {
    // The first failure wins; later ones leave its message alone.
    if (error.empty()) error = std::string("the header's \"") + name + "\" " + what;
  }
  void integer(const char* name, int& out, int lo, int hi) {
    const nlohmann::json* v = member(name);
    if (!v) return;
    // A number written as 3.0 is refused, since the library keeps it as floating point. An
    // unsigned value too big for long long turns negative in the conversion and falls below `lo`,
    // which is 0 or more in the calls here.
    if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi)
      return wrong(name, "is not a whole number in range");
    out = static_cast<int>(v->get<long long>());
  }
  void count(const char* name, long& out) {
    const nlohmann::json* v = member(name);
    if (!v) return;
    // The upper bound also fits a 32-bit long, so the cast below loses nothing on platforms where
    // long is that short.
    if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > 1'000'000'000)
      return wrong(name, "is not a count");
    out = static_cast<long>(v->get<long long>());
  }
  // Whole numbers pass too, so 600 is as good as 600.0. The range is tested as a double, before
  // narrowing to F. The finite test is needed because a NaN compares false with both bounds and
  // would slip through.
  template <typename F>
  void number(const char* name, F& out, double lo, double hi) {
    const nlohmann::json* v = member(name);
    if (!v) return;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo || v->get<double>() > hi)
      return wrong(name, "is not a number in range");
    out = static_cast<F>(v->get<double>());
  }
  void flag(const char* name, bool& out) {
    const nlohmann::json* v = member(name);
    if (!v) return;
    if (!v->is_boolean()) return wrong(name, "is not true or false");
    out = v->get<bool>();
  }
  void text(const char* name, std::string& out, std::size_t maxBytes) {
    const nlohmann::json* v = member(name);
    if (!v) return;
    // The limit counts bytes, not characters: a name in a non-Latin script reaches it with fewer
    // letters.
    if (!v->is_string() || v->get_ref<const std::string&>().size() > maxBytes) return wrong(name, "is not a short text");
    out = v->get<std::string>();
  }
  void digest(const char* name, std::uint64_t& out) {
    const nlohmann::json* v = member(name);
    if (v && !parseHex(*v, out)) wrong(name, "is not a hexadecimal digest");
  }
};

}  // namespace

// Each inner pair starts with a string, which is what makes the library build an object here
// instead of an array.
nlohmann::json ReplayHeader::toJson() const {
  nlohmann::json hashes = nlohmann::json::array();
  for (std::uint64_t h : stateHashes) hashes.push_back(hex(h));
  return {{"gameVersion", gameVersion},
          {"contentDigest", hex(contentDigest)},
          {"track", track},
          {"level", level},
          {"quickRace", quickRace},
          {"customLevel", customLevel},
          {"method", method},
          {"laps", laps},
          {"difficulty", difficulty},
          {"knockOutInterval", knockOutInterval},
          {"bike", bike},
          {"bikeLevel", bikeLevel},
          {"paint", paint},
          {"seed", hex(seed)},
          {"randomState", randomState},
          {"playerName", playerName},
          {"goodDevice", goodDevice},
          {"startsAtLoad", startsAtLoad},
          {"fixedAccumulator", fixedAccumulator},
          {"date", date},
          {"runOnSeconds", runOnSeconds},
          {"maxSeconds", maxSeconds},
          {"results", results},
          {"completed", completed},
          {"failed", failed},
          {"levelTime", levelTime},
          {"playerTime", playerTime},
          {"playerRank", playerRank},
          {"bestLap", bestLap},
          {"fixedSteps", fixedSteps},
          {"stateHashes", hashes}};
}

// The ranges are wider than those noted at the fields (a track may be up to 63 here, against 17
// there), so a header that passes may still name a track, level or bike that does not exist.
// Members it does not know are ignored.
std::optional<ReplayHeader> ReplayHeader::fromJson(const nlohmann::json& j, std::string& error) {
  error.clear();
  if (!j.is_object()) {
    error = "the header is not an object";
    return std::nullopt;
  }
  ReplayHeader h;
  Reader r{j, error};
  r.text("gameVersion", h.gameVersion, 64);
  r.digest("contentDigest", h.contentDigest);
  r.integer("track", h.track, 0, 63);
  r.integer("level", h.level, 0, 999);
  r.flag("quickRace", h.quickRace);
  r.flag("customLevel", h.customLevel);
  r.integer("method", h.method, 1, 3);
  r.integer("laps", h.laps, 1, 99);
  r.integer("difficulty", h.difficulty, 1, 3);
  r.number("knockOutInterval", h.knockOutInterval, 1.0, 600.0);
  r.integer("bike", h.bike, 0, 63);
  r.integer("bikeLevel", h.bikeLevel, 1, 6);
  r.integer("paint", h.paint, 0, 63);
  r.digest("seed", h.seed);
  if (const nlohmann::json* s = r.member("randomState")) {
    if (!s->is_array() || s->size() != 4) {
      r.wrong("randomState", "is not four whole numbers");
    } else {
      for (std::size_t i = 0; i < 4; ++i) {
        const nlohmann::json& v = (*s)[i];
        // Beyond 32 bits the cast below would cut the value and the re-run would start from
        // another generator state.
        if (!v.is_number_unsigned() || v.get<unsigned long long>() > 0xFFFFFFFFull) {
          r.wrong("randomState", "is not four whole numbers");
          break;
        }
        h.randomState[i] = static_cast<std::uint32_t>(v.get<unsigned long long>());
      }
    }
  }
  r.text("playerName", h.playerName, 256);
  r.flag("goodDevice", h.goodDevice);
  r.flag("startsAtLoad", h.startsAtLoad);
  r.number("fixedAccumulator", h.fixedAccumulator, 0.0, 1.0);
  r.text("date", h.date, 64);
  r.number("runOnSeconds", h.runOnSeconds, 0.0, 3600.0);
  r.number("maxSeconds", h.maxSeconds, 0.0, 7200.0);
  r.flag("results", h.results);
  r.flag("completed", h.completed);
  r.flag("failed", h.failed);
  r.number("levelTime", h.levelTime, -1e7, 1e7);
  r.number("playerTime", h.playerTime, -1e7, 1e7);
  r.integer("playerRank", h.playerRank, 0, 6);
  r.number("bestLap", h.bestLap, -1e7, 1e7);
  r.count("fixedSteps", h.fixedSteps);
  if (const nlohmann::json* s = r.member("stateHashes")) {
    if (!s->is_array() || s->size() > 1'000'000) {
      r.wrong("stateHashes", "is not a list of digests");
    } else {
      // The size was capped above, so this reserves at most 8,000,000 bytes whatever the header
      // claims.
      h.stateHashes.reserve(s->size());
      for (const nlohmann::json& v : *s) {
        std::uint64_t d = 0;
        if (!parseHex(v, d)) {
          r.wrong("stateHashes", "is not a list of digests");
          break;
        }
        h.stateHashes.push_back(d);
      }
    }
  }
  // Drops the partly filled header, including lists whose loops broke off at a bad entry.
  if (!error.empty()) return std::nullopt;
  return h;
}

}  // namespace rivora
