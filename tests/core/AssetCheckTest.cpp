// check-content's scenes, materials, prefabs and sounds: each read with its loader's own rules, from where the store
// finds it, and each damage reported once, in the file that holds it, by its JSON Pointer.
#include <algorithm>
#include <fstream>

#include "CoreTestSupport.h"
#include "GameModule.h"
#include "core/AssetCheck.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/EngineModule.h"
#include "platform/audio/WavFile.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

using namespace coretest;

/// A yard scene with a sky and one nested box, whose renderer paints with one material, and one sound.
class AssetCheckTest : public ::testing::Test {
 protected:
  AssetCheckTest() {
    rv::Resources store({}, {});
    rv::registerEngine(store, types);
  }
  void SetUp() override { writeGoodSet(); }
  void writeGoodSet() const {
    write("materials/Paint.mat.json",
          R"({"shader": "Standard", "colors": {"_Color": [1, 0, 0, 1]}, "floats": {"_Glossiness": 0.5}})");
    write("prefabs/Box.prefab.json",
          R"({"name": "Box", "components": [{"type": "MeshRenderer", "materials": [{"asset": "materials/Paint"}]}]})");
    write("scenes/Yard.scene.json", R"({"renderSettings": {"skyMaterial": "materials/Paint", "fogStart": 10},
                                        "objects": [{"prefab": "prefabs/Box", "name": "Box"}]})");
    rv::WavFile::Data wav;
    wav.channels = 1;
    wav.sampleRate = 22050;
    wav.samples.assign(64, 0);
    write("sounds/beep.wav", rv::WavFile::encode(wav));
  }
  void write(const std::string& file, const std::string& text) const {
    fs::create_directories((dir.path() / file).parent_path());
    std::ofstream(dir.path() / file, std::ios::binary) << text;
  }
  /// The reports of the files (the fixture holds no bikes for the race's own list).
  std::vector<ContentReport> check(bool withTypes) const {
    std::vector<ContentReport> reports = AssetCheck::checkAssets({}, dir.path(), withTypes ? &types : nullptr);
    EXPECT_EQ(reports.back().file, "race assembly");
    reports.pop_back();
    return reports;
  }
  TempDir dir;
  rv::ComponentRegistry types;
};

TEST_F(AssetCheckTest, TheGoodSetPassesEveryKind) {
  for (const bool withTypes : {false, true}) {
    const std::vector<ContentReport> reports = check(withTypes);
    ASSERT_EQ(reports.size(), 4u);
    for (const ContentReport& r : reports) EXPECT_TRUE(r.ok()) << r.describe();
    EXPECT_EQ(AssetCheck::assetsVerdict(reports), "assets: 4 ok");
    EXPECT_EQ(reports[0].summary, "1 objects");
  }
}

/// Each bike the race names, for the player and the riders, and the two scenes a race comes up through.
TEST_F(AssetCheckTest, WhatTheRaceLoadsByNameMustBeThere) {
  rv::Resources store({}, dir.path());
  rv::ComponentRegistry scratch;
  rv::registerEngine(store, scratch);
  const ContentReport r = AssetCheck::checkNamedByTheRace(store);
  EXPECT_EQ(r.problems.size(), 2u * MotoData::motoCount + 2) << r.describe();
  for (const char* missing : {"moto/moto1.prefab.json is missing", "moto_ai/moto15.prefab.json is missing",
                              "scenes/Loading.scene.json is missing", "scenes/Racing.scene.json is missing"}) {
    EXPECT_EQ(std::count_if(r.problems.begin(), r.problems.end(),
                            [&](const ContentProblem& p) { return p.what == missing; }),
              1)
        << missing;
  }
}

TEST_F(AssetCheckTest, EachDamageIsOneProblemOfItsFileAtItsPointer) {
  // Read only (references must exist), built with the engine's component types, or both. The game's own types
  // (the bike's) are not in this registry, so their rows are read only.
  enum Mode { Read, Built, Both };
  const struct {
    const char* what;
    const char* file;
    std::string text;
    const char* expected;  // the problem, from its JSON Pointer on
    Mode mode;
  } cases[] = {
      {"a material float that is a word", "materials/Paint.mat.json", R"({"floats": {"_Glossiness": "shiny"}})",
       "/floats/_Glossiness: expected a number", Both},
      {"a material's texture missing", "materials/Paint.mat.json", R"({"textures": {"_MainTex": "textures/none"}})",
       "/textures/_MainTex: texture \"textures/none\" not found", Both},
      {"a material with an unknown key", "materials/Paint.mat.json", R"({"colour": [1, 1, 1]})",
       "/colour: unknown key", Both},
      {"a prefab's material missing", "prefabs/Box.prefab.json",
       R"({"name": "Box", "components": [{"type": "MeshRenderer", "materials": [{"asset": "materials/None"}]}]})",
       "/components/0/materials/0/asset: asset \"materials/None\" not found", Both},
      {"a prefab field of the wrong type", "prefabs/Box.prefab.json",
       R"({"name": "Box", "components": [{"type": "MeshRenderer", "materials": {"asset": "materials/Paint"}}]})",
       "/components/0/materials: ", Built},
      {"a prefab field its component does not have", "prefabs/Box.prefab.json",
       R"({"name": "Box", "components": [{"type": "MeshRenderer", "colour": 1}]})", "/components/0/colour: ", Built},
      {"a scene fog distance below 0", "scenes/Yard.scene.json",
       R"({"renderSettings": {"fogStart": -1}, "objects": []})", "/renderSettings/fogStart: expected a distance", Both},
      {"a scene's sky material missing", "scenes/Yard.scene.json",
       R"({"renderSettings": {"skyMaterial": "materials/None"}, "objects": []})",
       "/renderSettings/skyMaterial: material \"materials/None\" not found", Built},
      {"a scene's nested prefab missing", "scenes/Yard.scene.json", R"({"objects": [{"prefab": "prefabs/None"}]})",
       "/objects/0/prefab: ", Both},
      {"a sound that is not a WAV", "sounds/beep.wav", "RIFF but nothing else", "", Both},
      // Sounds load when their component wakes, so only the check finds them missing.
      {"a source's clip missing", "prefabs/Box.prefab.json",
       R"({"name": "Box", "components": [{"type": "AudioSource", "clip": "sounds/none"}]})",
       "/components/0/clip: sound \"sounds/none\" not found", Both},
      {"a scene source's clip missing", "scenes/Yard.scene.json",
       R"({"objects": [{"name": "A", "children": [{"name": "B",
                        "components": [{"type": "AudioSource", "clip": {"asset": "sounds/none"}}]}]}]})",
       "/objects/0/children/0/components/0/clip", Both},
      {"a bike's engine loop missing", "prefabs/Box.prefab.json",
       R"({"name": "Bike", "components": [{"type": "SoundBikeControl", "IdleSound": "sounds/none"}]})",
       "/components/0/IdleSound: sound \"sounds/none\" not found", Read},
      {"a surface's tyre sound missing", "prefabs/Box.prefab.json",
       R"({"name": "Bike", "components": [{"type": "BikeControl",
           "hitGround": [{"tag": "Sand", "brakeSound": "sounds/beep", "groundSound": "sounds/none"}]}]})",
       "/components/0/hitGround/0/groundSound: sound \"sounds/none\" not found", Read},
  };
  for (const auto& c : cases) {
    for (const bool withTypes : {false, true}) {
      if ((c.mode == Built && !withTypes) || (c.mode == Read && withTypes)) continue;
      SCOPED_TRACE(std::string(c.what) + (withTypes ? ", built" : ", read"));
      writeGoodSet();
      write(c.file, c.text);
      const std::vector<ContentReport> reports = check(withTypes);
      const std::string file = (dir.path() / c.file).string();
      std::string all;
      for (const ContentReport& r : reports) all += r.describe();
      const auto hit = std::find_if(reports.begin(), reports.end(), [&](const ContentReport& r) { return r.file == file; });
      ASSERT_NE(hit, reports.end()) << all;
      ASSERT_EQ(hit->problems.size(), 1u) << all;
      EXPECT_EQ(hit->problems[0].what.rfind(c.expected, 0), 0u) << all;
      // The files that use it say only that their reference fails, never the same fault again.
      const auto told = std::count_if(reports.begin(), reports.end(), [&](const ContentReport& r) {
        return std::any_of(r.problems.begin(), r.problems.end(), [&](const ContentProblem& p) {
          return p.what.find(hit->problems[0].what) != std::string::npos;
        });
      });
      EXPECT_EQ(told, 1) << all;
    }
  }
}

/// The shipped scenes, materials, prefabs and sounds, cooked and source, read and built with the game's types.
TEST(AssetCheckShipped, EverythingTheGameLoadsPasses) {
  rv::ComponentRegistry types;
  rv::Resources store({}, {});
  rv::registerEngine(store, types);
  registerGameComponents(types);
  const std::vector<ContentReport> reports =
      AssetCheck::checkAssets(rv::BuildInfo::cookedContentDir(), shippedContent(), &types);
  int scenes = 0, bikes = 0, sounds = 0;
  for (const ContentReport& r : reports) {
    EXPECT_TRUE(r.ok()) << r.describe();
    scenes += r.file.find("scenes/Racing.scene.json") != std::string::npos;
    bikes += r.file.find("moto/moto1.prefab.json") != std::string::npos;
    sounds += r.file.size() > 4 && r.file.compare(r.file.size() - 4, 4, ".wav") == 0;
  }
  EXPECT_EQ(scenes, 1);
  EXPECT_EQ(bikes, 1) << "not in " << rv::BuildInfo::cookedContentDir() << ": build the cooked content";
  EXPECT_GT(sounds, 0);
}

/// The cooked files are the ones the game reads: a cooked track prefab whose mesh is gone is reported at its pointer.
TEST(AssetCheckShipped, ACookedPrefabIsBuiltFromTheCookedFolder) {
  rv::ComponentRegistry types;
  rv::Resources scratch({}, {});
  rv::registerEngine(scratch, types);
  registerGameComponents(types);
  // The cooked folder linked file by file, with the Palu track's prefab a copy to damage.
  TempDir cooked;
  const fs::path real = rv::BuildInfo::cookedContentDir();
  for (const fs::directory_entry& e : fs::directory_iterator(real))
    if (e.path().filename() != "track_indo") fs::create_symlink(e.path(), cooked.path() / e.path().filename());
  fs::create_directory(cooked.path() / "track_indo");
  for (const fs::directory_entry& e : fs::directory_iterator(real / "track_indo"))
    if (e.path().filename() != "Palu.prefab.json")
      fs::create_symlink(e.path(), cooked.path() / "track_indo" / e.path().filename());
  std::string prefab = readText(real / "track_indo/Palu.prefab.json");
  const std::string mesh = "\"asset\": \"track_indo/Palu\"";
  const std::size_t at = prefab.find(mesh);
  ASSERT_NE(at, std::string::npos);
  prefab.replace(at, mesh.size(), "\"asset\": \"track_indo/Gone\"");
  std::ofstream(cooked.path() / "track_indo/Palu.prefab.json", std::ios::binary) << prefab;

  rv::Resources store(cooked.path(), shippedContent());
  rv::ComponentRegistry engineTypes;
  rv::registerEngine(store, engineTypes);
  const ContentReport r = AssetCheck::checkPrefab("track_indo/Palu", store, &types);
  EXPECT_EQ(r.file, (cooked.path() / "track_indo/Palu.prefab.json").string());
  ASSERT_EQ(r.problems.size(), 1u) << r.describe();
  EXPECT_NE(r.problems[0].what.find("/mesh/asset: asset \"track_indo/Gone\" not found"), std::string::npos)
      << r.describe();
  EXPECT_TRUE(AssetCheck::checkPrefab("track_indo/Bali", store, &types).ok());
}

}  // namespace
}  // namespace rivora
