#include "soundcook/SoundDefinition.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/resources/JsonFile.h"

namespace rivora::soundcook {

namespace {

bool readJson(const std::filesystem::path& file, nlohmann::json& out, std::vector<std::string>& errors) {
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    errors.push_back(file.string() + ": cannot be read");
    return false;
  }
  std::stringstream s;
  s << f.rdbuf();
  if (rv::JsonFile::Failure failure; !rv::JsonFile::parse(s.str(), out, failure)) {
    errors.push_back(rv::JsonFile::describe(file.string(), failure));
    return false;
  }
  return true;
}

const std::set<std::string> kKinds = {"squeal", "roll", "scrub", "gear", "crash", "click",
                                      "chime",  "thump", "beep", "cheer", "fall"};

}  // namespace

bool SoundDefinitions::read(const std::filesystem::path& dir, SoundDefinitions& out, std::vector<std::string>& errors) {
  const std::filesystem::path file = dir / "sounds.json";
  nlohmann::json j;
  if (!readJson(file, j, errors)) return false;
  const std::string at = file.string() + ": ";
  try {
    out.sampleRate = j.value("sampleRate", 22050);
    if (out.sampleRate < 8000 || out.sampleRate > 48000) errors.push_back(at + "sampleRate: expected 8000..48000");
    for (const auto& name : j.at("engines")) {
      EngineDefinition e;
      e.name = name.get<std::string>();
      const std::filesystem::path vf = dir / "engines" / (e.name + ".json");
      if (!readJson(vf, e.voice, errors)) continue;
      const nlohmann::json loops = e.voice.value("loops", nlohmann::json::object());
      e.idleRpm = loops.value("idleRpm", e.idleRpm);
      e.runRpm = loops.value("runRpm", e.runRpm);
      e.seconds = loops.value("seconds", e.seconds);
      if (!(e.seconds >= 0.3f && e.seconds <= 10.f)) errors.push_back(vf.string() + ": loops.seconds: expected 0.3..10");
      if (!(e.runRpm > e.idleRpm)) errors.push_back(vf.string() + ": loops.runRpm must be above loops.idleRpm");
      out.engines.push_back(std::move(e));
    }
    for (std::size_t i = 0; i < j.at("effects").size(); ++i) {
      const nlohmann::json& d = j["effects"][i];
      EffectDefinition e;
      e.out = d.at("out").get<std::string>();
      e.kind = d.at("kind").get<std::string>();
      e.seconds = d.value("seconds", e.seconds);
      e.hz = d.value("hz", e.hz);
      e.grit = d.value("grit", e.grit);
      e.size = d.value("size", e.size);
      if (d.contains("notes")) e.notes = d["notes"].get<std::vector<int>>();
      const std::string where = at + "effects/" + std::to_string(i) + ": ";
      if (!kKinds.count(e.kind)) errors.push_back(where + "unknown kind \"" + e.kind + "\"");
      if (!(e.seconds > 0.01f && e.seconds <= 10.f)) errors.push_back(where + "seconds: expected 0.01..10");
      if (e.kind == "chime" && e.notes.empty()) errors.push_back(where + "a chime needs notes");
      out.effects.push_back(std::move(e));
    }
    for (std::size_t i = 0; i < j.at("music").size(); ++i) {
      const nlohmann::json& d = j["music"][i];
      MusicDefinition m;
      m.out = d.at("out").get<std::string>();
      m.tempo = d.value("tempo", m.tempo);
      m.bars = d.value("bars", m.bars);
      m.key = d.value("key", m.key);
      m.minor = d.value("mode", std::string("major")) == "minor";
      if (d.contains("progression")) m.progression = d["progression"].get<std::vector<int>>();
      m.seed = d.value("seed", m.seed);
      m.drive = d.value("style", std::string("calm")) == "drive";
      const std::string where = at + "music/" + std::to_string(i) + ": ";
      if (!(m.tempo >= 40.f && m.tempo <= 220.f)) errors.push_back(where + "tempo: expected 40..220");
      if (m.bars < 1 || m.bars > 64) errors.push_back(where + "bars: expected 1..64");
      if (m.progression.empty()) errors.push_back(where + "progression is empty");
      for (int deg : m.progression)
        if (deg < 1 || deg > 7) errors.push_back(where + "progression: degrees are 1..7");
      out.music.push_back(std::move(m));
    }
  } catch (const nlohmann::json::exception& e) {
    errors.push_back(at + e.what());
  }
  return errors.empty();
}

}  // namespace rivora::soundcook
