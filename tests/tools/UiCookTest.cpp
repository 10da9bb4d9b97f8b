// The interface art: every sprite the panels name is in the cooked atlas with a sane rectangle, sliced sprites can
// stretch, icons tint, and the flag, the advert cards and the win celebration exist in their sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/PanelCheck.h"
#include "core/ContentCheck.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/EngineModule.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIAtlas.h"
#include "support/TempDir.h"
#include "uicook/UiCooker.h"

namespace rivora::uicook {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One cook for the suite, read back through the engine's own loaders.
class UiCookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new rv::test::TempDir("rivora-uicook");
    result = new UiCookResult(UiCooker::cook(dir->path(), {}, trackDefinitions()));
    store = new rv::Resources(dir->path(), {});
    registry = new rv::ComponentRegistry();
    rv::registerEngine(*store, *registry);
  }
  static fs::path trackDefinitions() { return fs::path(rv::BuildInfo::sourceContentDir()) / "tracks"; }
  static void TearDownTestSuite() {
    delete registry;
    delete store;
    delete result;
    delete dir;
  }
  static rv::test::TempDir* dir;
  static UiCookResult* result;
  static rv::Resources* store;
  static rv::ComponentRegistry* registry;
};
rv::test::TempDir* UiCookTest::dir = nullptr;
UiCookResult* UiCookTest::result = nullptr;
rv::Resources* UiCookTest::store = nullptr;
rv::ComponentRegistry* UiCookTest::registry = nullptr;

/// The sprites the panels name: their border (0 for a simple sprite) and the size the layouts expect, with the
/// slack the art may take (0 where the size is fixed).
struct Expected {
  const char* name;
  int border;
  int width, height, slack;
};
constexpr Expected kNamedSprites[] = {
    {"white", 0, 4, 4, 4},         {"round", 12, 32, 32, 0},         {"frame", 12, 32, 32, 0},
    {"circle", 0, 64, 64, 32},     {"panel", 20, 64, 64, 24},        {"panel_light", 20, 64, 64, 24},
    {"button_green", 20, 96, 64, 32}, {"button_blue", 20, 96, 64, 32}, {"button_red", 20, 96, 64, 32},
    {"button_orange", 20, 96, 64, 32}, {"button_grey", 20, 96, 64, 32}, {"button_round", 0, 96, 96, 32},
    {"bar_bg", 10, 48, 24, 24},    {"bar_fill", 10, 48, 24, 24},     {"banner", 24, 160, 64, 64},
    {"toast", 20, 72, 56, 24},     {"glow", 0, 128, 128, 64},
    {"icon_pause", 0, 96, 96, 0},  {"icon_play", 0, 96, 96, 0},      {"icon_restart", 0, 96, 96, 0},
    {"icon_home", 0, 96, 96, 0},   {"icon_next", 0, 96, 96, 0},      {"icon_back", 0, 96, 96, 0},
    {"icon_reset_bike", 0, 96, 96, 0}, {"icon_camera", 0, 96, 96, 0}, {"icon_eye", 0, 96, 96, 0},
    {"icon_left", 0, 96, 96, 0},   {"icon_right", 0, 96, 96, 0},     {"icon_throttle", 0, 96, 96, 0},
    {"icon_brake", 0, 96, 96, 0},  {"icon_boost", 0, 96, 96, 0},     {"icon_video", 0, 96, 96, 0},
    {"icon_tilt", 0, 96, 96, 0},   {"icon_buttons", 0, 96, 96, 0},   {"icon_star", 0, 96, 96, 0},
    {"icon_money", 0, 96, 96, 0},  {"icon_diamond", 0, 96, 96, 0},   {"icon_flag", 0, 96, 96, 0},
    {"icon_clock", 0, 96, 96, 0},  {"icon_close", 0, 96, 96, 0},     {"icon_check", 0, 96, 96, 0},
    {"icon_lock", 0, 96, 96, 0},   {"icon_sound", 0, 96, 96, 0},     {"icon_music", 0, 96, 96, 0},
    {"goldCup", 0, 128, 160, 24},  {"silverCup", 0, 128, 160, 24},   {"bronzeCup", 0, 128, 160, 24},
    {"loseIcon", 0, 128, 160, 40},
    {"light_off", 0, 96, 96, 0},   {"light_red", 0, 96, 96, 0},      {"light_yellow", 0, 96, 96, 0},
    {"light_green", 0, 96, 96, 0},
    {"tachometer", 0, 256, 256, 0}, {"needle", 0, 110, 16, 0},
    {"joystick_base", 0, 200, 200, 0}, {"joystick_thumb", 0, 90, 90, 0},
    {"spinner", 0, 128, 128, 64},
    {"wrongway_0", 0, 128, 128, 32}, {"wrongway_1", 0, 128, 128, 32}, {"wrongway_2", 0, 128, 128, 32},
    {"wrongway_3", 0, 128, 128, 32},
    {"confetti_0", 0, 32, 32, 16}, {"confetti_1", 0, 32, 32, 16},   {"confetti_2", 0, 32, 32, 16},
    {"confetti_3", 0, 32, 32, 16},
};

TEST_F(UiCookTest, TheAtlasHoldsEveryNamedSpriteApartInsideItsImage) {
  ASSERT_TRUE(result->ok()) << result->errors.front();
  const auto atlas = store->load<rv::UIAtlas>(UiCooker::kAtlas);
  ASSERT_TRUE(atlas && atlas->texture());
  const int W = atlas->texture()->width(), H = atlas->texture()->height();
  for (const Expected& e : kNamedSprites) {
    SCOPED_TRACE(e.name);
    const rv::UIAtlas::Sprite* s = atlas->sprite(e.name);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->x >= 0 && s->y >= 0 && s->x + s->width <= W && s->y + s->height <= H);
    EXPECT_LE(std::abs(s->width - e.width), e.slack);
    EXPECT_LE(std::abs(s->height - e.height), e.slack);
    for (int b : {s->left, s->bottom, s->right, s->top}) EXPECT_EQ(b, e.border);
    if (e.border > 0) {
      EXPECT_LT(2 * s->left, s->width);
      EXPECT_LT(2 * s->bottom, s->height);
    }
  }
  // No two rectangles overlap, so no sprite shows a piece of another.
  for (const auto& [a, sa] : atlas->sprites())
    for (const auto& [b, sb] : atlas->sprites())
      if (a < b) {
        const bool apart = sa.x + sa.width <= sb.x || sb.x + sb.width <= sa.x || sa.y + sa.height <= sb.y ||
                           sb.y + sb.height <= sa.y;
        EXPECT_TRUE(apart) << a << " overlaps " << b;
      }
  EXPECT_EQ(atlas->sprites().size(), std::size(kNamedSprites)) << "a sprite that no panel names";
}

TEST_F(UiCookTest, IconsAreWhiteOnTransparentAndTheNeedleStartsAtItsLeftCentre) {
  const auto atlas = store->load<rv::UIAtlas>(UiCooker::kAtlas);
  ASSERT_TRUE(atlas);
  const rv::Texture& t = *atlas->texture();
  auto pixel = [&](const rv::UIAtlas::Sprite& s, int x, int y) {
    return &t.pixels()[(static_cast<std::size_t>(s.y + y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(s.x + x)) * 4];
  };
  for (const auto& [name, s] : atlas->sprites()) {
    if (name.rfind("icon_", 0) != 0) continue;
    SCOPED_TRACE(name);
    int painted = 0;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        const std::uint8_t* p = pixel(s, x, y);
        if (p[3] == 0) continue;
        ++painted;
        ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << "at " << x << ", " << y;
      }
    EXPECT_GT(painted, s.width * s.height / 10) << "an icon that is mostly empty";
    EXPECT_EQ(pixel(s, 0, 0)[3], 0) << "the corner of a cell is clear";
  }
  const rv::UIAtlas::Sprite& n = *atlas->sprite("needle");
  EXPECT_GT(pixel(n, 3, n.height / 2)[3], 200) << "opaque at the pivot";
  EXPECT_GT(pixel(n, n.width - 8, n.height / 2)[3], 100) << "reaches along +x";
  EXPECT_LT(pixel(n, n.width / 2, 0)[3], 60) << "thin";
}

TEST_F(UiCookTest, TheFlagAndTheCardsHaveTheirSizes) {
  const struct {
    const char* texture;
    int width, height;
  } textures[] = {{"UITexture/INA", 128, 85},
                  {"DummyAds/textures/card_1024x768", 1024, 768},
                  {"DummyAds/textures/card_768x1024", 768, 1024},
                  {"DummyAds/textures/banner_320x50", 320, 50},
                  {"DummyAds/textures/banner_wide", 728, 90},
                  {"DummyAds/textures/medium_300x250", 300, 250}};
  for (const auto& e : textures) {
    SCOPED_TRACE(e.texture);
    const auto t = store->load<rv::Texture>(e.texture);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), e.width);
    EXPECT_EQ(t->height(), e.height);
    EXPECT_EQ(t->pixels()[3], 255) << "opaque";
  }
  // Red over white.
  const auto flag = store->load<rv::Texture>("UITexture/INA");
  const std::uint8_t* top = &flag->pixels()[(10 * 128 + 64) * 4];
  const std::uint8_t* bottom = &flag->pixels()[(75 * 128 + 64) * 4];
  EXPECT_GT(top[0], 150);
  EXPECT_LT(top[1], 60);
  EXPECT_GT(bottom[1], 200);
  EXPECT_GT(bottom[2], 200);
}

TEST_F(UiCookTest, TheCareerBadgesAndCityPicturesHaveTheirSizesAndTheCupsTheirMetals) {
  ASSERT_TRUE(result->ok()) << result->errors.front();
  const struct {
    const char* texture;
    int width, height;
  } textures[] = {{"UITexture/Normal", 126, 98},   {"UITexture/KnockOut", 126, 98}, {"UITexture/TimeLimit", 126, 98},
                  {"UITexture/goldCup", 96, 112}, {"UITexture/silverCup", 96, 112}, {"UITexture/bronzeCup", 96, 112}};
  for (const auto& e : textures) {
    SCOPED_TRACE(e.texture);
    const auto t = store->load<rv::Texture>(e.texture);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), e.width);
    EXPECT_EQ(t->height(), e.height);
    EXPECT_EQ(t->pixel(0, 0) & 0xFF, 0u) << "a transparent corner";
    EXPECT_EQ(t->pixel(e.width / 2, e.height * 3 / 4) & 0xFF, 255u) << "an opaque middle";
  }
  // The bowl beside its bright streak: gold is yellow, silver grey, bronze orange.
  const struct {
    const char* cup;
    bool yellow, grey, orange;
  } metals[] = {{"UITexture/goldCup", true, false, false},
                {"UITexture/silverCup", false, true, false},
                {"UITexture/bronzeCup", false, false, true}};
  for (const auto& m : metals) {
    SCOPED_TRACE(m.cup);
    const std::uint32_t c = store->load<rv::Texture>(m.cup)->pixel(60, 40);
    const int r = static_cast<int>(c >> 24), g = static_cast<int>((c >> 16) & 0xFF), b = static_cast<int>((c >> 8) & 0xFF);
    EXPECT_EQ(r > 200 && g > 160 && b < 120, m.yellow) << r << " " << g << " " << b;
    EXPECT_EQ(std::abs(r - b) < 40 && std::abs(g - b) < 40, m.grey) << r << " " << g << " " << b;
    EXPECT_EQ(r > g + 50 && g < 150 && g > b + 20, m.orange) << r << " " << g << " " << b;
  }
  for (int i = 1; i <= 18; ++i) {
    const std::string name = "UITexture/citys/city" + std::to_string(i);
    const auto t = store->load<rv::Texture>(name);
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(t->width(), 256) << name;
    EXPECT_EQ(t->height(), 192) << name;
  }
}

TEST_F(UiCookTest, TheWinCelebrationIsALoopingPanelOnTheAtlas) {
  ASSERT_TRUE(store->exists(typeid(rv::Prefab), "gameResources/Particle_win"));
  const fs::path file = dir->path() / "gameResources/Particle_win.panel.json";
  const ContentReport report = PanelCheck::checkPanel(file, *store, registry);
  EXPECT_TRUE(report.ok()) << report.describe();
  const nlohmann::json j = nlohmann::json::parse(readFile(file));
  std::vector<rv::UIAnimation::Clip> clips;
  std::string error;
  ASSERT_TRUE(rv::UIAnimation::parseClips(j["components"][0]["clips"], clips, error)) << error;
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].wrapMode, rv::UIAnimation::WrapMode::Loop);
  EXPECT_NEAR(clips[0].length(), 2.f, 0.25f);
  EXPECT_EQ(j["components"][0]["playAutomatically"], clips[0].name);
  EXPECT_GE(j["children"].size(), 12u);
}

TEST_F(UiCookTest, ACookWritesTheSameBytesAgain) {
  rv::test::TempDir again("rivora-uicook-again");
  const UiCookResult second = UiCooker::cook(again.path(), {}, trackDefinitions());
  ASSERT_TRUE(second.ok());
  ASSERT_EQ(second.files, result->files);
  for (const std::string& f : result->files) EXPECT_TRUE(readFile(dir->path() / f) == readFile(again.path() / f)) << f;
}

}  // namespace
}  // namespace rivora::uicook
