// The desktop's device services: the device check over both answers of the memory queries, the screenshot share
// into the cache folder, the store links with their host setting, and quitting after saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceMemory.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/EncryptedPrefs.h"
#include "platform/prefs/PlainPrefs.h"
#include "platform/resources/Texture.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "services/StoreLinks.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// Runs the desktop services against replaceable inputs: memory queries, a cache folder and stores
// in a temporary folder. Nothing is shown or opened for real to be checked; ApiAds records its
// calls as text, toasts included, and UrlOpener keeps the last address, so the tests count the
// former and read the latter. Those records add up within a test and are reset between tests,
// together with the stores, the quit flag and the cache folder.
class PlatformTest : public testing::Test {
 protected:
  void SetUp() override {
    ApiAds::reset();
    Platform::reset();
    rv::UrlOpener::reset();
    GameData::reset();
    keptCache = Platform::cacheFolder;
  }
  void TearDown() override {
    // The queries a test installs refer to its local variables, so they must be removed before
    // other code asks for the memory.
    rv::DeviceMemory::setSystemQuery({});
    rv::DeviceMemory::setGraphicsQuery({});
    Platform::cacheFolder = keptCache;
    GameData::reset();
    rv::UrlOpener::reset();
    ApiAds::reset();
    Platform::reset();
  }
  static rv::Texture picture(int w, int h, std::uint8_t shade) {
    // Four bytes per pixel, all with the same value: 64 x 32 needs 8192 bytes. The product is
    // formed as an int before the cast, which is enough for the small sizes used here.
    return rv::Texture(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), shade));
  }
  static std::uintmax_t sizeOf(const std::filesystem::path& f) { return std::filesystem::file_size(f); }

  rv::test::TempDir dir;
  std::filesystem::path keptCache;
};

TEST_F(PlatformTest, TheDeviceIsGoodWithEnoughMemoryAndAnUnreportedGraphicsMemoryCountsAsEnough) {
  struct Case {
    int system;
    std::optional<int> graphics;
    bool good;
  };
  // Both limits are inclusive: 500 with 120 passes, while 499 fails despite ample graphics memory
  // and 119 fails despite ample system memory. A missing graphics figure waives that one check
  // only, so 400 MB of system memory still fails.
  const Case cases[] = {
      {8000, std::nullopt, true},  // llvmpipe and most drivers: no memory extension
      {8000, 4096, true},   {500, 120, true},          {499, 4096, false}, {8000, 119, false},
      {400, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.system) + " MB / " + (c.graphics ? std::to_string(*c.graphics) : "none"));
    rv::DeviceMemory::setSystemQuery([&] { return c.system; });
    rv::DeviceMemory::setGraphicsQuery([&] { return c.graphics; });
    EXPECT_EQ(Platform::isGoodDevice(), c.good);
  }
}

TEST_F(PlatformTest, ASharedScreenshotReplacesTheLastOneInTheCacheFolderAndTheToastSaysWhere) {
  Platform::cacheFolder = dir / "cache";
  // The second picture has 100 times the pixels of the first, so its file is larger even though a
  // flat shade compresses well. That makes the file size a sign of the replacement.
  const rv::Texture small64 = picture(64, 32, 10), large = picture(640, 320, 10);
  rv::LogCapture log;
  const std::optional<std::filesystem::path> first = Platform::shareImage(&small64);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, dir / "cache" / "shared img.png");
  EXPECT_TRUE(std::filesystem::exists(*first)) << "the folder is made when needed";
  const std::uintmax_t small = sizeOf(*first);
  EXPECT_EQ(ApiAds::countCalls("ShowToast Screenshot saved to " + first->string()), 1);
  EXPECT_EQ(log.countContaining("Share result: saved"), 1);

  const std::optional<std::filesystem::path> second = Platform::shareImage(&large);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, *first) << "the same file";
  EXPECT_GT(sizeOf(*second), small) << "with the new picture";
  // Reading the file back and decoding it shows that a complete picture was written, which a
  // larger size alone would not.
  std::ifstream in(*second, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::shared_ptr<rv::Texture> back = rv::Texture::decode(bytes, *second);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 640);
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "cache")) ++files;
  EXPECT_EQ(files, 1) << "nothing left beside it";
}

TEST_F(PlatformTest, AShareWithoutAPictureOrACacheFolderWritesNothingAndTellsThePlayer) {
  Platform::cacheFolder = dir / "cache";
  const rv::Texture empty, tiny = picture(8, 8, 1);
  EXPECT_FALSE(Platform::shareImage(nullptr)) << "a run without rendering has no picture";
  EXPECT_FALSE(Platform::shareImage(&empty));
  // The null picture and the empty one lead to the same toast, hence two.
  EXPECT_EQ(ApiAds::countCalls("ShowToast Nothing to share: no picture was drawn"), 2);
  // tiny is a valid picture, so from here on the folder is the reason for the refusal, and the
  // toast is a different one.
  Platform::cacheFolder.clear();
  EXPECT_FALSE(Platform::shareImage(&tiny));
  EXPECT_EQ(ApiAds::countCalls("ShowToast The screenshot could not be saved"), 1);
  // A cache folder was set during the first two refusals, so its absence shows that the picture is
  // checked before the folder is made.
  EXPECT_FALSE(std::filesystem::exists(dir / "cache"));
  // A cache "folder" that is a file cannot take the picture.
  std::ofstream(dir / "file") << "x";
  Platform::cacheFolder = dir / "file";
  EXPECT_FALSE(Platform::shareImage(&tiny));
  EXPECT_EQ(ApiAds::countCalls("ShowToast The screenshot could not be saved"), 2);
}

TEST_F(PlatformTest, TheStoreLinksOpenOnTheHostOfTheSettingAndFallBackToTheDefault) {
  rv::PlainPrefs plain(dir.path());
  GameData::attach(nullptr, &plain);
  struct Case {
    const char* setting;  // null: not set
    std::string host;
  };
  // The unset case has to come first, since no later round removes the key again. The trailing
  // slash of the third setting is dropped, otherwise the links would contain a double slash after
  // the host.
  const Case cases[] = {
      {nullptr, "https://play.google.com"},
      {"http://localhost:8080", "http://localhost:8080"},
      {"https://store.example.org/", "https://store.example.org"},
      {"store.example.org", "https://play.google.com"},    // not an address
      {"https://evil.example/ x", "https://play.google.com"},  // blanks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    if (c.setting) plain.setString(StoreLinks::hostKey, c.setting);
    EXPECT_EQ(StoreLinks::host(), c.host);
    EXPECT_TRUE(Platform::rating());
    EXPECT_EQ(rv::UrlOpener::lastUrl(), c.host + "/store/apps/details?id=com.rivora.motoracing");
    EXPECT_TRUE(ApiAds::MoreAppOnApplicationPlayStore());
    EXPECT_EQ(rv::UrlOpener::lastUrl(), c.host + "/store/apps/developer?id=Rivora+Games");
  }
  // One recorded call per round, although each round opens two links.
  EXPECT_EQ(ApiAds::countCalls("OpenApplicationPlayStore"), 5);
}

TEST_F(PlatformTest, QuittingFlushesBothStoresAndAsksTheMainLoopToEnd) {
  {
    // These stores live only inside the block. The pair opened after it on the same folder can
    // know the values only from disk.
    rv::EncryptedPrefs store(dir.path());
    rv::PlainPrefs plain(dir.path());
    GameData::attach(&store, &plain);
    GameData::setMoney(12345);
    GameData::setAppShowGameOpen(7);
    EXPECT_FALSE(Platform::quitRequested);
    Platform::quitGame();
    EXPECT_TRUE(Platform::quitRequested);
    EXPECT_EQ(ApiAds::countCalls("onAppQuit"), 1);
    GameData::reset();  // closes the stores without saving: what is on disk is what the quit saved
  }
  rv::EncryptedPrefs store(dir.path());
  rv::PlainPrefs plain(dir.path());
  GameData::attach(&store, &plain);
  EXPECT_EQ(GameData::readMoney(), 12345);
  EXPECT_EQ(GameData::readAppShowGameOpen(), 7);
}

// A scene of nothing but one object, for a scene change.
class Nothing : public rv::SceneSource {
 public:
  // The object has another name, so finding "Platform" after the change means that the earlier
  // object survived.
  bool build(rv::Engine& engine) override {
    engine.createObject("Else");
    return true;
  }
};

TEST_F(PlatformTest, TheFirstPlatformObjectIsKeptAcrossScenesUnderItsNameAndASecondRemovesItself) {
  rv::Engine engine;
  engine.registerScene("Next", [] { return std::make_unique<Nothing>(); });
  // This reference is used again after the scene change, which works only because the object is
  // kept.
  rv::GameObject& first = engine.createObject("PlatformHolder");
  first.addComponent<Platform>();
  // No frame has run yet: adding the component to an active object wakes it at once, and that sets
  // the instance, the wait time and the name.
  EXPECT_EQ(Platform::instance, first.getComponent<Platform>());
  EXPECT_TRUE(Platform::isInit);
  EXPECT_FLOAT_EQ(Platform::lanuchWaitTime, Platform::minLaunchWaitTime);
  EXPECT_EQ(first.name(), "Platform") << "device messages are addressed by this name";
  engine.loadScene("Next");
  engine.frame(0.02f);
  ASSERT_NE(engine.find("Platform"), nullptr) << "kept across the scene load";
  // Counted after the scene change, so that only the second Platform can alter the number. One
  // that merely stayed idle would leave it one higher.
  const std::int64_t components = engine.componentCount();
  engine.createObject("Platform").addComponent<Platform>();
  engine.frame(0.02f);
  EXPECT_EQ(Platform::instance, first.getComponent<Platform>());
  EXPECT_EQ(engine.componentCount(), components) << "the second one is gone with its object";
}

}  // namespace
}  // namespace rivora
