#include <functional>
#include <nlohmann/json.hpp>

#include "ResourcesTestSupport.h"
#include "platform/core/Log.h"
#include "platform/resources/JsonAsset.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/SceneAsset.h"
#include "platform/resources/Texture.h"

namespace rv {
namespace {

using namespace restest;

class ResourcesTest : public ::testing::Test {
 protected:
  ResourceWorld world;
  Resources& store = world.store;
};

TEST_F(ResourcesTest, EachTypeLoadsFromItsExtension) {
  struct Case {
    const char* path;
    const char* extension;
    std::function<std::shared_ptr<Asset>(Resources&)> load;
    std::function<bool(const Asset&)> holds;
  };
  const Case cases[] = {
      {"texts/hello", ".txt", [](Resources& s) { return s.load<TextAsset>("texts/hello"); },
       [](const Asset& a) { return static_cast<const TextAsset&>(a).text() == "hello rivora\n"; }},
      {"data/config", ".json", [](Resources& s) { return s.load<JsonAsset>("data/config"); },
       [](const Asset& a) { return static_cast<const JsonAsset&>(a).json().at("laps") == 3; }},
      {"prefabs/Bike", ".prefab.json", [](Resources& s) { return s.load<Prefab>("prefabs/Bike"); },
       [](const Asset& a) { return static_cast<const Prefab&>(a).json().at("name") == "Bike"; }},
      {"scenes/Track", ".scene.json", [](Resources& s) { return s.load<SceneAsset>("scenes/Track"); },
       [](const Asset& a) { return static_cast<const SceneAsset&>(a).objects().size() == 3; }},
      {"materials/Road", ".mat.json", [](Resources& s) { return s.load<Material>("materials/Road"); },
       [](const Asset& a) { return static_cast<const Material&>(a).shader() == "Standard"; }},
      {"textures/checker", ".png", [](Resources& s) { return s.load<Texture>("textures/checker"); },
       [](const Asset& a) { return static_cast<const Texture&>(a).width() == 2; }},
      {"models/road", ".glb", [](Resources& s) { return s.load<Mesh>("models/road"); },
       [](const Asset& a) { return static_cast<const Mesh&>(a).submeshes.size() == 3; }},
  };
  for (const Case& c : cases) {
    LogCapture log;
    std::shared_ptr<Asset> a = c.load(store);
    ASSERT_TRUE(a) << c.path;
    EXPECT_TRUE(c.holds(*a)) << c.path;
    EXPECT_EQ(a->path(), c.path);
    EXPECT_TRUE(a->file().ends_with(std::string(c.path) + c.extension)) << a->file();
    EXPECT_EQ(log.count(LogLevel::Warning), 0) << log.text();
  }
}

TEST_F(ResourcesTest, AnotherTypesFileIsMissingNotAnError) {
  LogCapture log;
  EXPECT_FALSE(store.load<Texture>("texts/hello"));
  EXPECT_FALSE(store.load<Prefab>("data/config"));
  EXPECT_EQ(log.count(LogLevel::Warning), 0) << log.text();
}

TEST_F(ResourcesTest, CookedFolderComesBeforeContent) {
  EXPECT_EQ(store.load<TextAsset>("texts/shadowed")->text(), "from content\n");
  Resources fresh(world.cooked.path(), contentDir());
  registerDefaultLoaders(fresh);
  writeFile(world.cooked.path() / "texts" / "shadowed.txt", "from cooked\n");
  writeFile(world.cooked.path() / "texts" / "cookedOnly.txt", "x");
  EXPECT_EQ(fresh.load<TextAsset>("texts/shadowed")->text(), "from cooked\n");
  EXPECT_EQ(fresh.list("texts", ".txt"),
            (std::vector<std::string>{"texts/cookedOnly", "texts/hello", "texts/shadowed"}));
}

TEST_F(ResourcesTest, ListFindsFilesUnderAFolderSorted) {
  const std::vector<std::string> bad = store.list("prefabs/bad", ".prefab.json");
  ASSERT_EQ(bad.size(), 12u);
  EXPECT_EQ(bad.front(), "prefabs/bad/BadJson");
  EXPECT_TRUE(std::is_sorted(bad.begin(), bad.end()));
  EXPECT_EQ(store.list("scenes", ".scene.json"),
            (std::vector<std::string>{"scenes/BadSettings", "scenes/Broken", "scenes/Track"}));
}

TEST_F(ResourcesTest, CacheSharesOneAssetAndUnloadDropsOnlyUnusedOnes) {
  std::shared_ptr<TextAsset> text = store.load<TextAsset>("texts/hello");
  EXPECT_EQ(store.load<TextAsset>("texts/hello"), text);
  EXPECT_EQ(store.load<TextAsset>("./texts//hello"), text);
  std::shared_ptr<Material> road = store.load<Material>("materials/Road");  // also loads its texture
  ASSERT_TRUE(road && road->mainTexture());
  std::weak_ptr<Texture> texture = road->mainTexture();
  EXPECT_EQ(store.cachedCount(), 3);

  EXPECT_EQ(store.unloadUnusedAssets(), 0);
  std::weak_ptr<TextAsset> textWeak = text;
  text.reset();
  EXPECT_EQ(store.unloadUnusedAssets(), 1);
  EXPECT_TRUE(textWeak.expired());
  EXPECT_TRUE(store.isCached(typeid(Texture), "textures/checker"));  // the material still holds it

  road.reset();
  EXPECT_EQ(store.unloadUnusedAssets(), 2);  // the material, then the texture it was holding
  EXPECT_TRUE(texture.expired());
  EXPECT_EQ(store.cachedCount(), 0);
  EXPECT_TRUE(store.load<TextAsset>("texts/hello"));  // loads again from the file
}

TEST_F(ResourcesTest, UnloadFollowsChainsWhateverTheCacheOrder) {
  // Several material → texture pairs, so that some texture comes before its material in any iteration order.
  std::vector<std::shared_ptr<Material>> held;
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    writeCheckerPng(world.cooked.path() / "textures" / ("t" + n + ".png"));
    writeFile(world.cooked.path() / "materials" / ("m" + n + ".mat.json"),
              R"({"textures": {"_MainTex": "textures/t)" + n + R"("}})");
    held.push_back(store.load<Material>("materials/m" + n));
    ASSERT_TRUE(held.back() && held.back()->mainTexture());
  }
  held.clear();
  EXPECT_EQ(store.unloadUnusedAssets(), 12);
  EXPECT_EQ(store.cachedCount(), 0);
}

TEST_F(ResourcesTest, NullMissingAndEscapingPaths) {
  struct Case {
    const char* path;
    int errors;
  };
  const Case cases[] = {
      {"null", 0},
      {"", 0},
      {"texts/absent", 0},
      {"nofolder/hello", 0},
      {"../content/texts/hello", 1},
      {"texts/../texts/hello", 1},
      {"/etc/hostname", 1},
      {"..", 1},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(store.load<TextAsset>(c.path)) << c.path;
    EXPECT_FALSE(store.exists(typeid(TextAsset), c.path)) << c.path;
    // exists() reports a refused path too; each call reports once.
    EXPECT_EQ(log.count(LogLevel::Error), 2 * c.errors) << c.path << "\n" << log.text();
  }
  EXPECT_EQ(store.cachedCount(), 0);
}

TEST_F(ResourcesTest, BadFilesAreReportedWithTheFileAndGiveNull) {
  writeFile(world.cooked.path() / "textures" / "garbage.png", "not a png at all");
  writeFile(world.cooked.path() / "models" / "garbage.glb", "glTF but not really");
  struct Case {
    std::function<std::shared_ptr<Asset>()> load;
    const char* file;
    const char* what;
  };
  const Case cases[] = {
      {[&] { return store.load<JsonAsset>("data/broken"); }, "broken.json", "line 2"},
      {[&] { return store.load<Texture>("textures/garbage"); }, "garbage.png", "not a readable image"},
      {[&] { return store.load<Mesh>("models/garbage"); }, "garbage.glb", "not a readable glTF binary"},
      {[&] { return store.load<Material>("materials/Bad"); }, "Bad.mat.json: /colors/_Color", "expected a colour"},
      {[&] { return store.load<SceneAsset>("scenes/BadSettings"); }, "BadSettings.scene.json: /renderSettings/haze",
       "unknown render setting"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(c.load()) << c.file;
    EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
    EXPECT_EQ(log.countContaining(c.file), 1) << log.text();
    EXPECT_EQ(log.countContaining(c.what), 1) << log.text();
  }
  EXPECT_EQ(store.cachedCount(), 0);
}

TEST_F(ResourcesTest, ALoaderThatThrowsIsReportedNotPropagated) {
  struct Odd : Asset {};
  store.registerLoader<Odd>(".odd", [](const std::string&, const fs::path&, Resources&) -> std::shared_ptr<Asset> {
    throw std::runtime_error("odd bytes");
  });
  writeFile(world.cooked.path() / "x.odd", "?");
  LogCapture log;
  EXPECT_FALSE(store.load<Odd>("x"));
  EXPECT_EQ(log.countContaining("x.odd: odd bytes"), 1) << log.text();
}

}  // namespace
}  // namespace rv
