// Cross-promotion and the packaged pictures: a banner's picture only from inside the app's files folder, the links
// a promoted app may open, the panel from the third launch, two tiles sharing one banner, and the loaders of the
// packaged pictures with the changer's 15 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/ScriptedHost.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/PlainPrefs.h"
#include "platform/render/PngWriter.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "services/AdsPlatformController.h"
#include "services/ApiAds.h"
#include "services/AppFiles.h"
#include "services/CrossPromoController.h"
#include "services/CrossPromoItemShow.h"
#include "services/LogoLoader.h"
#include "services/PackagedFiles.h"
#include "services/SpriteLoaderChanger.h"
#include "services/StoreLinks.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

namespace fs = std::filesystem;

// Writes small real pictures into temporary folders and drives the picture, link and tile code
// against them. The path tests need only a folder, while the tile tests build a whole application
// whose scripted host delivers banner JSON; the pushed banner waits in ApiAds until a tile or
// panel wakes and reads it. Folder, host, stores and last opened URL are static state, so the
// fixtures set them up before a test and restore or reset them afterwards. Time passes only
// through frames(), so every delay is counted in frames.
void writePng(const fs::path& file, int w, int h) {
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(rv::PngWriter::write(rv::Texture(w, h, std::vector<std::uint8_t>(std::size_t(w * h * 4), 200)), file));
}

class AppFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    kept = AppFiles::folder;
    AppFiles::folder = dir.path() / "files";
    writePng(AppFiles::folder / "promo" / "a.png", 4, 2);
    writePng(dir.path() / "outside.png", 4, 2);
    // link.png and up both lead out of the files folder, one as a file link and one as a folder
    // link, while inner.png is a link whose target stays inside. Telling them apart takes the
    // resolved target, not the text of the path.
    fs::create_symlink(dir.path() / "outside.png", AppFiles::folder / "link.png");
    fs::create_directory_symlink(dir.path(), AppFiles::folder / "up");
    fs::create_symlink(AppFiles::folder / "promo" / "a.png", AppFiles::folder / "inner.png");
  }
  void TearDown() override { AppFiles::folder = kept; }
  rv::test::TempDir dir{"rivora-files"};
  fs::path kept;
};

TEST_F(AppFilesTest, APicturePathMustLeadToAFileInsideTheFilesFolder) {
  // Canonical, because the temporary folder may itself sit behind a link. The relative, the
  // absolute and the linked form must all resolve to this one path.
  const fs::path inside = fs::canonical(AppFiles::folder / "promo" / "a.png");
  struct Case {
    std::string path;
    bool accepted;
  };
  // promo/../promo/a.png names the very picture accepted above it and is refused all the same: a
  // ".." step is rejected even when it leads back inside. "promo" exists but is a folder, so
  // existence alone is not enough.
  const std::vector<Case> cases = {
      {"promo/a.png", true},
      {(AppFiles::folder / "promo" / "a.png").string(), true},
      {"inner.png", true},  // a link that stays inside
      {"promo/../promo/a.png", false},
      {"../outside.png", false},
      {(dir.path() / "outside.png").string(), false},
      {"link.png", false},      // a link out
      {"up/outside.png", false},  // a folder link out
      {"promo/missing.png", false},
      {"promo", false},
      {"", false},
      {"/etc/passwd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto r = AppFiles::resolve(c.path);
    EXPECT_EQ(r.has_value(), c.accepted);
    if (r) {
      EXPECT_EQ(*r, inside);
    }
  }
  // Joining an empty folder with promo/a.png would give a path relative to the working directory,
  // so an unset folder has to refuse instead of looking there.
  AppFiles::folder.clear();
  EXPECT_FALSE(AppFiles::resolve("promo/a.png")) << "no folder, no pictures";
}

TEST_F(AppFilesTest, APictureThatDoesNotDecodeIsSkipped) {
  std::ifstream in(AppFiles::folder / "promo" / "a.png", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last 20 bytes are the 12-byte IEND chunk and 8 bytes of the chunk before it. Signature and
  // header stay intact, so the file passes for a PNG until its pixels are decoded.
  std::ofstream(AppFiles::folder / "cut.png", std::ios::binary) << good.substr(0, good.size() - 20);
  std::ofstream(AppFiles::folder / "text.png", std::ios::binary) << "not a picture";
  rv::LogCapture log;
  const auto t = AddOn::Utils::GetTextureFromPath("promo/a.png");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 4);
  EXPECT_TRUE(t->decoded()) << "decoded at once, so that a broken one is found now";
  EXPECT_FALSE(AddOn::Utils::GetTextureFromPath("cut.png"));
  EXPECT_FALSE(AddOn::Utils::GetTextureFromPath("text.png"));
  EXPECT_FALSE(AddOn::Utils::GetTextureFromPath("link.png"));
  EXPECT_EQ(log.count(rv::LogLevel::Error), 0) << log.text();
  // Three paths are refused but two warnings are expected, so not every refusal is logged, and
  // none of them counts as an error.
  EXPECT_EQ(log.count(rv::LogLevel::Warning), 2) << log.text();
}

TEST(PromotedLinks, APackageIdOrAPageOnTheStoreHostAndNothingElse) {
  GameData::reset();
  struct Case {
    const char* com;
    std::optional<std::string> link;
  };
  // play.google.com.evil.example begins with the store's name but is another host, so comparing a
  // prefix that stops before the slash would let it through. com.a.b&id=x would add a second id
  // parameter if it were pasted into the details link, so it does not count as a package id.
  const std::vector<Case> cases = {
      {"com.maker.other", "https://play.google.com/store/apps/details?id=com.maker.other"},
      {"https://play.google.com/store/apps/details?id=a.b", "https://play.google.com/store/apps/details?id=a.b"},
      {"http://play.google.com/x", std::nullopt},  // not the store host's scheme
      {"https://play.google.com.evil.example/x", std::nullopt},
      {"https://evil.example/store", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"com.a.b&id=x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.com);
    EXPECT_EQ(StoreLinks::promotedLink(c.com), c.link);
  }
  // Starting from an empty last URL makes the check below proof that the refused link opened
  // nothing.
  rv::UrlOpener::reset();
  rv::LogCapture log;
  EXPECT_FALSE(StoreLinks::openPromoted("https://evil.example/secret"));
  EXPECT_EQ(rv::UrlOpener::lastUrl(), "");
  EXPECT_EQ(log.countContaining("evil"), 0) << "the refused link is not repeated in the log";
}

/// The game's application on a scripted phone with the advert class, a plain store and a files folder.
class PromoTiles : public testing::Test {
 protected:
  // The order matters: the host has its advert class and is current before the application is
  // built and ApiAds::Init runs, and ApiAds::attach needs the engine that the application owns.
  void SetUp() override {
    ApiAds::reset();
    GameData::reset();
    rv::UrlOpener::reset();
    host.addClass(ApiAds::defaultClassJavaBridge);
    rv::HostBridge::setCurrent(&host);
    app = test::gameApplication(dir.path());
    // Done after the application is built, so that this attachment is the one in force: no
    // encrypted store, and a plain store into which a test can write the launch count.
    GameData::attach(nullptr, &plain);
    keptFiles = AppFiles::folder;
    AppFiles::folder = dir.path() / "files";
    writePng(AppFiles::folder / "other.png", 8, 8);
    ApiAds::attach(&engine());
    ApiAds::Init();
    frames(1);
  }
  // The application goes first, while the host and the stores are still in place. GameData and
  // HostBridge are then detached, because plain and host are members that die with the fixture and
  // must not stay referenced by static state.
  void TearDown() override {
    app.reset();
    GameData::attach(nullptr, nullptr);
    GameData::reset();
    AppFiles::folder = keptFiles;
    rv::HostBridge::setCurrent(nullptr);
    ApiAds::reset();
    rv::UrlOpener::reset();
  }
  rv::Engine& engine() { return app->engine(); }
  // Steps of 0.02 s: 5 frames make 0.1 s and 50 make one second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().frame(0.02f);
  }
  // The message is addressed by object name, and the frame after it lets the engine handle it
  // before a tile is made. Both arguments are pasted into the JSON unescaped, so they must not
  // contain quotes or backslashes.
  void push(const std::string& com, const std::string& image = "other.png") {
    host.send(AdsPlatformController::objectName, "Android_BannerJson",
              R"({"com":")" + com + R"(","title":"Other Game","imgUrl":")" + image + R"("})");
    frames(1);
  }
  /// A tile with its title and picture widgets, made inactive and then enabled.
  CrossPromoItemShow* tile(const char* name) {
    rv::GameObject& o = engine().createObject(name);
    // An inactive object holds back the component's wake-up until both widgets are set. Added to
    // an active object, the tile would wake with them unset.
    o.setActive(false);
    rv::GameObject& title = engine().createObject("txtTitle");
    title.transform().setParent(&o.transform(), false);
    rv::GameObject& picture = engine().createObject("textImage");
    picture.transform().setParent(&o.transform(), false);
    auto* t = o.addComponent<CrossPromoItemShow>();
    t->txtTitle = title.addComponent<rv::UILabel>();
    t->textImage = picture.addComponent<rv::UITexture>();
    t->txtTitle->text = "More games";
    o.setActive(true);
    return t;
  }

  rv::ScriptedHost host;
  rv::test::TempDir dir{"rivora-promo"};
  // dir has to be declared above plain: the initialiser uses its path, and the store is destroyed
  // before its folder.
  rv::PlainPrefs plain{dir.path() / "plain"};
  std::unique_ptr<rv::Application> app;
  fs::path keptFiles;
};

TEST_F(PromoTiles, TheFirstTileTakesThePushedBannerAndTheSecondHides) {
  push("com.maker.other");
  CrossPromoItemShow* first = tile("First");
  // No frame runs between the two tiles. The first takes the banner while it is being enabled, so
  // the banner is used up before the second wakes.
  CrossPromoItemShow* second = tile("Second");
  EXPECT_EQ(first->txtTitle->text, "Other Game");
  EXPECT_TRUE(first->textImage->mainTexture);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf()) << "nothing left for it";
  first->OnClickCPMini();
  EXPECT_EQ(rv::UrlOpener::lastUrl(), "https://play.google.com/store/apps/details?id=com.maker.other");
}

TEST_F(PromoTiles, ABannerWithoutItsPictureLeavesTheTileAsItWas) {
  for (const char* image : {"missing.png", "../outside.png", "/etc/hostname"}) {
    SCOPED_TRACE(image);
    push("com.maker.other", image);
    CrossPromoItemShow* t = tile("Tile");
    // A banner is taken whole or not at all: without its picture the title is not used either. The
    // tile then stays visible with its own text, unlike a tile that finds no banner and hides.
    EXPECT_EQ(t->txtTitle->text, "More games");
    EXPECT_FALSE(t->textImage->mainTexture);
    EXPECT_TRUE(t->gameObject().activeSelf());
  }
}

TEST_F(PromoTiles, ThePromotionPanelShowsFromTheThirdLaunchHalfASecondAfterItIsMade) {
  for (const int launches : {1, 2, 3}) {
    SCOPED_TRACE(launches);
    plain.setInt(CrossPromoController::launchesKey, launches);
    push("com.maker.other");
    rv::GameObject& o = engine().createObject("CrossPromo");
    o.setActive(false);
    rv::GameObject& panel = engine().createObject("panelPromo");
    panel.transform().setParent(&o.transform(), false);
    rv::GameObject& text = engine().createObject("textView");
    text.transform().setParent(&panel.transform(), false);
    auto* c = o.addComponent<CrossPromoController>();
    c->panelPromo = &panel;
    c->textView = text.addComponent<rv::UILabel>();
    c->image = panel.addComponent<rv::UITexture>();
    o.setActive(true);  // wakes with its fields set, as the panel's does
    EXPECT_FALSE(panel.activeSelf());
    // The checks fall at 0.4 s and 0.6 s, one on each side of the half second, so rounding in the
    // summed frame times cannot decide the result.
    frames(20);  // 0.4 s
    EXPECT_FALSE(panel.activeSelf());
    frames(10);
    EXPECT_EQ(panel.activeSelf(), launches >= 3);
    EXPECT_EQ(c->textView->text, launches >= 3 ? "Other Game" : "");
    // Clears any banner this round's panel did not take, so that the next round sees only its own
    // push.
    ApiAds::customBanner.reset();
    engine().destroy(&o);
    frames(1);
  }
}

TEST_F(PromoTiles, TheChangerShowsAPictureAfterATenthOfASecondThenEveryFifteen) {
  rv::GameObject& o = engine().createObject("Showcase");
  o.setActive(false);
  rv::GameObject& fader = engine().createObject("Fader");
  fader.transform().setParent(&o.transform(), false);
  auto* c = o.addComponent<SpriteLoaderChanger>();
  c->img = o.addComponent<rv::UITexture>();
  c->imgFader = fader.addComponent<rv::UITexture>();
  c->imageName = {"showcase1.png", "showcase2.png", "showcase3.png"};
  fader.setActive(false);
  o.setActive(true);
  // Four frames are 0.08 s and six are 0.12 s, so the first change falls between them. After 745
  // more the time is 751 x 0.02 = 15.02 s, still short of 15.1 s, and ten more give 15.22 s. An
  // interval counted from enabling instead of from the first picture would fail the middle check.
  frames(4);
  EXPECT_EQ(c->changes, 0);
  frames(2);
  EXPECT_EQ(c->changes, 1) << "after 0.1 s";
  EXPECT_TRUE(c->img->mainTexture) << "the packaged pictures are cooked";
  // The first picture has no predecessor to fade out, so the fader stays off until the second
  // change.
  EXPECT_FALSE(fader.activeSelf());
  frames(745);  // to 15.0 s
  EXPECT_EQ(c->changes, 1);
  frames(10);
  EXPECT_EQ(c->changes, 2) << "15 s after the first";
  EXPECT_TRUE(fader.activeSelf()) << "the previous picture fades out above";
  o.setActive(false);
  EXPECT_FALSE(c->isChanger);
  // 1000 frames are 20 s, longer than one interval, so a timer still running would show up as a
  // third change.
  frames(1000);
  EXPECT_EQ(c->changes, 2) << "disabled, the cycle stops";
}

TEST_F(PromoTiles, TheLogoShowsWhiteOnceLoadedAndStaysHiddenWhenItsPictureIsMissing) {
  for (const char* name : {"logo.png", "nothere.png", "../logo.png"}) {
    SCOPED_TRACE(name);
    rv::GameObject& holder = engine().createObject("Holder");
    rv::GameObject& logo = engine().createObject("Logo");
    auto* img = logo.addComponent<rv::UITexture>();
    holder.setActive(false);
    // The loader sits on another object than the picture, so the logo can be switched off without
    // switching off the loader that has to show it later.
    auto* l = holder.addComponent<LogoLoader>();
    l->img = img;
    l->imageName = name;
    holder.setActive(true);
    frames(3);
    const bool found = std::string(name) == "logo.png";
    EXPECT_EQ(l->loaded, found);
    EXPECT_EQ(logo.activeSelf(), found);
    EXPECT_EQ(img->color.r, found ? 1.f : 0.f);
  }
}

}  // namespace
}  // namespace rivora
