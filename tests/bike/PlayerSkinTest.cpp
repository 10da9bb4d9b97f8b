// Skins: the player's bike in the garage's colour with the rider dressed to match (or in the free-ride kit), AI
// bikes in a random skin with a random rider colour, the menu rider's textures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RaceStandIn.h"
#include "bike/AI_RenderSkins.h"
#include "bike/PlayerControlInMenu.h"
#include "bike/PlayerSkinSetter.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/PngWriter.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

using Mat = std::shared_ptr<rv::Material>;

Mat paint(float r, float g, float b) {
  auto m = std::make_shared<rv::Material>();
  m->setColor({r, g, b, 1.f});
  return m;
}

// A one-pixel texture at content path `path`.
void writeTexture(const std::filesystem::path& root, const std::string& path) {
  const std::filesystem::path file = root / (path + ".png");
  std::filesystem::create_directories(file.parent_path());
  rv::PngWriter::write(rv::Texture(1, 1, {200, 100, 50, 255}), file);
}

// A bike with a body renderer and an extra part, five skins (skin k paints the body grey level k), and a rider.
class PlayerSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* t : {"playertex/helm_blue", "playertex/body_blue", "playertex/HelmTex", "playertex/BodyTex",
                          "playertex/Helm_X", "playertex/Body_X", "playerTexture/player_02"})
      writeTexture(dir.path(), t);
    rv::registerDefaultLoaders(store);
    engine.setResources(&store);
    GlobalData::reset();
  }
  void TearDown() override { GlobalData::reset(); }

  PlayerSkinSetter* bike(int skins) {
    engine.beginConstruction();
    rv::GameObject& root = engine.createObject("moto");
    auto* body = engine.createObject("MainBody", &root.transform()).addComponent<rv::MeshRenderer>();
    body->materials = {paint(1, 0, 0), paint(0, 0, 0)};
    auto* rider = engine.createObject("rider", &root.transform()).addComponent<rv::MeshRenderer>();
    rider->materials = {riderHelmet, riderSuit};
    auto* s = root.addComponent<PlayerSkinSetter>();
    s->partPaths.meshBody = {"MainBody"};
    s->skinnedHumanPath = "rider";
    for (int k = 0; k < skins; ++k) {
      const std::string node = "skins/skin" + std::to_string(k);
      rv::GameObject& carrier = engine.createObject("body", &engine.createObject("skin" + std::to_string(k),
          root.transform().find("skins") ? root.transform().find("skins")
                                         : &engine.createObject("skins", &root.transform()).transform()).transform());
      carrier.addComponent<rv::MeshRenderer>()->materials = {paint(0.1f * k, 0.1f * k, 0.1f * k), paint(1, 1, 1)};
      s->skinPaths.push_back({node + "/body", "", "", "", "", "", "", static_cast<ColorBody>(k)});
    }
    s->colorAi = {{0.2f, 0.4f, 0.6f, 1.f}, {0.9f, 0.1f, 0.3f, 1.f}};
    engine.endConstruction();
    bodyRenderer = body;
    riderRenderer = rider;
    return s;
  }
  float bodyGrey() const { return bodyRenderer->materials[0]->color().r; }
  std::shared_ptr<rv::Texture> texture(const std::string& path) { return store.load<rv::Texture>(path); }

  rv::test::TempDir dir{"rivora-skins"};
  rv::Resources store{dir.path(), dir.path()};
  rv::Engine engine;
  Mat riderHelmet = paint(1, 1, 1), riderSuit = paint(1, 1, 1);
  rv::MeshRenderer* bodyRenderer = nullptr;
  rv::MeshRenderer* riderRenderer = nullptr;
};

TEST_F(PlayerSkinTest, ThePlayersSkinThreePaintsTheBikeWithRecordThreeAndDressesTheRiderInItsColour) {
  GlobalData::currentColorIndex = 3;
  PlayerSkinSetter* s = bike(5);
  ASSERT_EQ(s->skinsObj.size(), 5u);
  s->SetSkin(0);
  EXPECT_EQ(s->posSkin, 3);
  EXPECT_FLOAT_EQ(bodyGrey(), 0.3f);
  EXPECT_EQ(riderRenderer->materials[0]->mainTexture(), texture("playertex/helm_blue"));
  EXPECT_EQ(riderRenderer->materials[1]->mainTexture(), texture("playertex/body_blue"));
  EXPECT_FALSE(riderHelmet->mainTexture()) << "the shared rider material is left as it was";
}

TEST_F(PlayerSkinTest, InFreeRideTheRiderAlwaysWearsTheFreeRideKit) {
  biketest::RaceStandIn freeRide;
  freeRide.isFreeRide = true;
  for (int colour : {0, 3, 4}) {
    GlobalData::currentColorIndex = colour;
    PlayerSkinSetter* s = bike(5);
    s->SetSkin(0);
    EXPECT_FLOAT_EQ(bodyGrey(), 0.1f * colour);
    EXPECT_EQ(riderRenderer->materials[0]->mainTexture(), texture("playertex/HelmTex"));
    EXPECT_EQ(riderRenderer->materials[1]->mainTexture(), texture("playertex/BodyTex"));
  }
}

TEST_F(PlayerSkinTest, AnAIBikeShortOfFiveSkinsKeepsItsPaintButItsRiderStillGetsAColour) {
  const struct {
    int skins;
    bool repainted;
  } cases[] = {{5, true}, {4, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skins);
    PlayerSkinSetter* s = bike(c.skins);
    s->SetSkin(1);
    if (c.repainted) {
      EXPECT_FLOAT_EQ(bodyGrey(), 0.1f * s->posSkin);
    } else {
      EXPECT_FLOAT_EQ(bodyGrey(), 1.f) << "the template's paint";
    }
    EXPECT_EQ(riderRenderer->materials[0]->mainTexture(), texture("playertex/Helm_X"));
    EXPECT_EQ(riderRenderer->materials[1]->mainTexture(), texture("playertex/Body_X"));
    const rv::Color helmet = riderRenderer->materials[0]->color(), suit = riderRenderer->materials[1]->color();
    EXPECT_TRUE(helmet == s->colorAi[0] || helmet == s->colorAi[1]);
    EXPECT_EQ(helmet, suit) << "helmet and suit share the rider's colour";
  }
}

TEST_F(PlayerSkinTest, TheMaterialNamesOfEachRiderColour) {
  const struct {
    ColorBody colour;
    const char* helmet;
    const char* suit;
  } cases[] = {{ColorBody::merah, "helm_red", "body_red"},       {ColorBody::kuning, "helm_yellow", "body_yellow"},
               {ColorBody::pink, "helm_pink", "body_pink"},      {ColorBody::biru, "helm_blue", "body_blue"},
               {ColorBody::hijau, "helm_green", "body_green"},   {static_cast<ColorBody>(9), "", ""}};
  for (const auto& c : cases) {
    const auto names = PlayerSkinSetter::GetMatBody(c.colour);
    EXPECT_EQ(names[0], c.helmet);
    EXPECT_EQ(names[1], c.suit);
  }
}

TEST_F(PlayerSkinTest, APartWithoutASkinRendererOrWithoutBikeRenderersIsSkipped) {
  GlobalData::currentColorIndex = 2;
  PlayerSkinSetter* s = bike(5);
  auto* extra = engine.createObject("extra").addComponent<rv::MeshRenderer>();
  extra->materials = {paint(0.5f, 0.5f, 0.5f)};
  s->meshTambahan = {extra};  // the skins name no extra part
  s->SetSkin(0);
  EXPECT_FLOAT_EQ(extra->materials[0]->color().r, 0.5f);
  PlayerSkinSetter::ChangeMatBike({}, bodyRenderer);
  PlayerSkinSetter::ChangeMatBike({extra}, nullptr);
  EXPECT_FLOAT_EQ(extra->materials[0]->color().r, 0.5f);
  // A colour index with no record leaves the bike as it is.
  GlobalData::currentColorIndex = 7;
  s->SetSkin(0);
  EXPECT_FLOAT_EQ(bodyGrey(), 0.2f);
}

TEST_F(PlayerSkinTest, TheMenuRiderChangesTextureOnlyWhenTheColourChanges) {
  rv::GameObject& body = engine.createObject("playerBody");
  auto* r = body.addComponent<rv::MeshRenderer>();
  r->materials = {paint(1, 1, 1)};
  auto* menu = engine.createObject("PlayerControlInMenu").addComponent<PlayerControlInMenu>();
  menu->playerBody = &body;
  EXPECT_EQ(PlayerControlInMenu::instance, menu);
  menu->changeTexture(0);
  EXPECT_FALSE(r->material()->mainTexture()) << "texture 0 is the one it starts with";
  menu->changeTexture(1);
  EXPECT_EQ(menu->currentID, 1);
  EXPECT_EQ(r->material()->mainTexture(), texture("playerTexture/player_02"));
  rv::LogCapture log;
  menu->changeTexture(5);
  EXPECT_EQ(menu->currentID, 1);
  EXPECT_EQ(log.countContaining("no rider texture 5"), 1);
}

TEST_F(PlayerSkinTest, AModelsThreeTintedPartsEachGetAColourOfTheListOnTheirOwnMaterial) {
  rv::GameObject& o = engine.createObject("car");
  o.setActive(false);
  auto* chassis = engine.createObject("chassis", &o.transform()).addComponent<rv::MeshRenderer>();
  Mat shared = paint(1, 1, 1);
  chassis->materials.assign(8, shared);
  auto* side = engine.createObject("side", &o.transform()).addComponent<rv::MeshRenderer>();
  side->materials = {shared};
  auto* skins = o.addComponent<AI_RenderSkins>();
  skins->chasisRen = chassis;
  skins->sideRen = side;  // no person: skipped
  skins->colorAi = {{0.f, 1.f, 0.f, 1.f}};
  o.setActive(true);
  EXPECT_EQ(chassis->materials[7]->color(), (rv::Color{0.f, 1.f, 0.f, 1.f}));
  EXPECT_EQ(side->materials[0]->color(), (rv::Color{0.f, 1.f, 0.f, 1.f}));
  EXPECT_EQ(chassis->materials[0]->color(), rv::Color::white());
  EXPECT_EQ(shared->color(), rv::Color::white()) << "the shared material is untouched";
}

}  // namespace
}  // namespace rivora
