#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"
#include "soundcook/EffectSynth.h"
#include "soundcook/MusicComposer.h"
#include "soundcook/SoundCooker.h"
#include "soundcook/SoundDefinition.h"
#include "support/TempDir.h"

namespace rivora::soundcook {
namespace {

namespace fs = std::filesystem;

fs::path contentDir() { return fs::path(RIVORA_TEST_FIXTURES_DIR) / ".." / ".." / "content"; }

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's sounds, cooked once for the suite.
class SoundCookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new rv::test::TempDir("rivora-soundcook");
    result = new SoundCookResult(SoundCooker::cook(contentDir() / "sounds", dir->path()));
  }
  static void TearDownTestSuite() {
    delete result;
    delete dir;
  }
  static rv::WavFile::Data clip(const std::string& path) {
    rv::WavFile::Data d;
    std::string error;
    EXPECT_TRUE(rv::WavFile::parse(readFile(dir->path() / (path + ".wav")), d, error)) << path << ": " << error;
    return d;
  }
  static rv::test::TempDir* dir;
  static SoundCookResult* result;
};
rv::test::TempDir* SoundCookTest::dir = nullptr;
SoundCookResult* SoundCookTest::result = nullptr;

// The largest step between neighbouring samples inside the clip, and the step from its last sample to its first.
struct Seam {
  int inside = 0, across = 0;
};
Seam seamOf(const std::vector<std::int16_t>& s) {
  Seam r;
  for (std::size_t i = 1; i < s.size(); ++i) r.inside = std::max(r.inside, std::abs(s[i] - s[i - 1]));
  r.across = std::abs(s.front() - s.back());
  return r;
}

TEST_F(SoundCookTest, EveryClipTheGameNamesIsCooked) {
  ASSERT_TRUE(result->ok()) << result->errors.front();
  std::vector<std::string> named;
  // The bike templates' clips: the engine loops of each sound set, the tyres of each surface, the one-shots.
  for (int set = 0; set < 4; ++set)
    for (const char* loop : {"_idle", "_low", "_high"}) named.push_back("sounds/engine/set" + std::to_string(set) + loop);
  for (const char* surface : {"road", "sand", "grass"})
    for (const char* kind : {"_brake", "_roll"}) named.push_back(std::string("sounds/tyre/") + surface + kind);
  for (const char* oneShot : {"gear", "crash_low", "crash_hard"}) named.push_back(std::string("sounds/bike/") + oneShot);
  // The race scene's ten sources.
  const nlohmann::json scene = nlohmann::json::parse(readFile(contentDir() / "scenes" / "Racing.scene.json"));
  int sceneClips = 0;
  for (const auto& o : scene["objects"])
    if (o.value("name", "") == "AudioController")
      for (const auto& child : o["children"])
        for (const auto& c : child["components"])
          if (c.contains("clip")) named.push_back(c["clip"].get<std::string>()), ++sceneClips;
  EXPECT_EQ(sceneClips, 10);
  for (const std::string& path : named) {
    EXPECT_TRUE(fs::exists(dir->path() / (path + ".wav"))) << path;
  }
}

TEST_F(SoundCookTest, LoopsRepeatWithoutAClick) {
  std::vector<std::string> loops;
  for (int set = 0; set < 4; ++set)
    for (const char* loop : {"_idle", "_low", "_high"}) loops.push_back("sounds/engine/set" + std::to_string(set) + loop);
  for (const char* surface : {"road", "sand", "grass"})
    for (const char* kind : {"_brake", "_roll"}) loops.push_back(std::string("sounds/tyre/") + surface + kind);
  loops.push_back("sounds/music/menu");
  loops.push_back("sounds/music/race");
  for (const std::string& path : loops) {
    const rv::WavFile::Data d = clip(path);
    ASSERT_FALSE(d.samples.empty()) << path;
    const Seam s = seamOf(d.samples);
    EXPECT_LE(s.across, s.inside) << path << ": the step across the seam is larger than any inside the clip";
  }
}

TEST_F(SoundCookTest, MusicLoopsAreLongAndClean) {
  for (const char* path : {"sounds/music/menu", "sounds/music/race"}) {
    const rv::WavFile::Data d = clip(path);
    const double seconds = static_cast<double>(d.samples.size()) / d.sampleRate;
    EXPECT_GE(seconds, 30.0) << path;
    int peak = 0;
    double sum = 0.0;
    for (std::int16_t v : d.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      sum += static_cast<double>(v) * v;
    }
    const double rms = std::sqrt(sum / static_cast<double>(d.samples.size())) / 32768.0;
    EXPECT_LT(peak, 32000) << path << " clips";
    EXPECT_GT(rms, 0.05) << path << " is too quiet";
  }
}

TEST(SoundCook, SameDefinitionSameSound) {
  EffectDefinition e;
  e.out = "sounds/test";
  e.kind = "crash";
  e.seconds = 0.5f;
  EXPECT_EQ(EffectSynth::render(e, 22050), EffectSynth::render(e, 22050));
  MusicDefinition m;
  m.bars = 2;
  EXPECT_EQ(MusicComposer::render(m, 8000), MusicComposer::render(m, 8000));
}

TEST(SoundCook, BadDefinitionsAreReportedWithTheirPlace) {
  rv::test::TempDir dir("rivora-sounddefs");
  struct Case {
    const char* json;
    const char* says;
  };
  const Case table[] = {
      {R"({"engines": [], "effects": [{"out": "a", "kind": "boom"}], "music": []})", "/effects/0/kind: unknown kind"},
      {R"({"engines": [], "effects": [{"out": "a", "kind": "chime"}], "music": []})", "a chime needs notes"},
      {R"({"engines": [], "effects": [], "music": [{"out": "m", "tempo": 500}]})", "/music/0/tempo: expected"},
      {R"({"engines": ["nothere"], "effects": [], "music": []})", "nothere.json: cannot be read"},
      {R"({"effects": []})", "engines"},
      // Wrong types and numbers no field holds: reported at their place, never thrown or converted.
      {R"({"engines": [], "effects": [{"out": 1, "kind": "beep"}], "music": []})", "/effects/0/out: must be a string"},
      {R"({"engines": [], "effects": [], "music": [{"out": "m", "mode": 3}]})", "/music/0/mode: must be a string"},
      {R"({"engines": [], "effects": [], "music": [{"out": "m", "bars": 1e300}]})", "/music/0/bars: expected 1..64"},
      {R"({"engines": [], "effects": [], "music": [{"out": "m", "progression": [1, 2.5]}]})",
       "/music/0/progression/1: expected a whole number"},
      {R"({"engines": [], "effects": [{"out": "a", "kind": "chime", "notes": [1e300]}], "music": []})",
       "/effects/0/notes/0"},
      {R"({"sampleRate": 1e300, "engines": [], "effects": [], "music": []})", "/sampleRate: expected 8000..48000"},
      {R"({"engines": [], "effects": 7, "music": []})", "/effects: must be an array"},
      {R"({"engines": [7], "effects": [], "music": []})", "/engines/0: must be the name of a file"},
      {R"({"engines": ["../sounds"], "effects": [], "music": []})", "/engines/0: must be the name of a file"},
      {R"({"engines": [], "effects": [], "music": [], "x": 1e999})", "not valid JSON"},
      {R"([1, 2])", "/: must be an object"},
  };
  for (const Case& c : table) {
    std::ofstream(dir.path() / "sounds.json", std::ios::trunc) << c.json;
    SoundDefinitions defs;
    std::vector<std::string> errors;
    EXPECT_FALSE(SoundDefinitions::read(dir.path(), defs, errors)) << c.json;
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(c.says), std::string::npos) << errors.front();
  }
}

TEST(SoundCook, ADefinitionThatIsNotAFileIsRefusedWithoutHanging) {
  struct Case {
    const char* name;
    void (*place)(const fs::path& file);
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }},
      {"a folder", [](const fs::path& f) { fs::create_directories(f); }},
      {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }},
  };
  for (const Case& c : cases) {
    for (const bool engine : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (engine ? " for an engine voice" : " for sounds.json"));
      rv::test::TempDir dir("rivora-soundfifo");
      fs::create_directories(dir.path() / "engines");
      fs::path file = dir.path() / "sounds.json";
      if (engine) {
        std::ofstream(file) << R"({"engines": ["set0"], "effects": [], "music": []})";
        file = dir.path() / "engines" / "set0.json";
      }
      c.place(file);
      SoundDefinitions defs;
      std::vector<std::string> errors;
      EXPECT_FALSE(SoundDefinitions::read(dir.path(), defs, errors));
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors.front().find(file.string() + ": cannot be read"), std::string::npos) << errors.front();
    }
  }
}

}  // namespace
}  // namespace rivora::soundcook
