#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "GameModule.h"
#include "ai/AIControl.h"
#include "bike/BikeControl.h"
#include "race/MotoManager.h"
#include "bike/PlayerSkinSetter.h"
#include "camera/CameraLookTarget.h"
#include "bikecook/BikeCooker.h"
#include "bikecook/EffectAssets.h"
#include "bikecook/BikeDefinition.h"
#include "bikecook/BikeModel.h"
#include "core/MotoData.h"
#include "freeride/SpeedLines.h"
#include "menu/MotoShowPart.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/LensFlare.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Material.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSynth.h"
#include "bike/SoundBikeControl.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/FreezeCollider.h"
#include "support/TempDir.h"

namespace rivora::bikecook {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path contentDir() { return fs::path(RIVORA_TEST_FIXTURES_DIR) / ".." / ".." / "content"; }

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<BikeDefinition>& shipped() {
  static const std::vector<BikeDefinition> bikes = [] {
    std::vector<std::string> errors;
    auto b = BikeDefinitionReader::load(contentDir() / "bikes/bikes.json", errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return b;
  }();
  return bikes;
}

const BikeDefinition& shippedBike(const std::string& name) {
  for (const BikeDefinition& b : shipped())
    if (b.name == name) return b;
  ADD_FAILURE() << "no " << name;
  return shipped().front();
}

/// The shipped bikes cooked once into a temporary folder for the whole file.
const fs::path& cooked() {
  static const rv::test::TempDir dir("rivora-bikecook");
  static const bool done = [] {
    const BikeCookResult r = BikeCooker::write(shipped(), dir.path());
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    return r.ok();
  }();
  EXPECT_TRUE(done);
  return dir.path();
}

/// A definition file with one complete bike in the defaults and two bikes.
json minimalFile() {
  return json::parse(R"({
    "defaults": {
      "look": {"style": "naked", "wheelbase": 1.4, "wheelRadius": 0.3, "tyreWidth": [0.11, 0.15], "seatHeight": 0.8,
               "width": 0.6, "handlebarWidth": 0.7, "paint": [0.8, 0.1, 0.1], "trim": [0.1, 0.1, 0.1],
               "skins": [{"paint": [0.8, 0, 0], "trim": [0, 0, 0]}, {"paint": [0.9, 0.8, 0], "trim": [0, 0, 0]},
                         {"paint": [0.9, 0.4, 0.6], "trim": [0, 0, 0]}, {"paint": [0, 0.3, 0.8], "trim": [1, 1, 1]},
                         {"paint": [0.1, 0.6, 0.2], "trim": [1, 1, 1]}]},
      "tuning": {"mass": 1000, "drag": 0.02, "angularDrag": 10, "wheelMass": 100, "suspensionTravel": 0.2,
                 "springs": 200000, "dampers": 10000, "grip": 1.5, "centreOfMass": [0, 0.3, 0],
                 "gears": [-5, 5, 3.5, 2.5], "shiftUpRPM": 2700, "shiftDownRPM": 1400, "idleRPM": 700,
                 "maxSteerAngle": 30, "maxTurn": 2, "maxWheelie": 40, "speedWheelie": 30, "slipBrake": 3,
                 "shiftPower": 150, "limitBackwardSpeed": 60, "idSound": 2}
    },
    "bikes": [
      {"name": "moto1"},
      {"name": "moto2", "look": {"style": "sport", "paint": [0, 0, 1]}, "tuning": {"mass": 1200}}
    ]
  })");
}

TEST(BikeCookTest, TheShippedFileDefinesEveryBikeOfTheGameInAllSixStyles) {
  std::vector<std::string> names, wanted;
  std::set<std::string> styles;
  std::set<std::pair<Rgb, Rgb>> liveries;
  for (const BikeDefinition& b : shipped()) {
    names.push_back(b.name);
    styles.insert(b.look.style);
    liveries.insert({b.look.paint, b.look.trim});
  }
  for (const MotoInfo& m : MotoData::allMoto) wanted.push_back(m.name);
  EXPECT_EQ(names, wanted);
  EXPECT_EQ(styles, (std::set<std::string>{"adventure", "naked", "scooter", "sport", "trail", "underbone"}));
  EXPECT_EQ(liveries.size(), shipped().size()) << "two bikes share a paint scheme";
}

TEST(BikeCookTest, ABikeKeepsTheDefaultsItDoesNotOverride) {
  std::vector<std::string> errors;
  const std::vector<BikeDefinition> bikes = BikeDefinitionReader::parse(minimalFile(), "bikes.json", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(bikes.size(), 2u);
  EXPECT_EQ(bikes[0].look.style, "naked");
  EXPECT_DOUBLE_EQ(bikes[0].tuning.mass, 1000.0);
  EXPECT_EQ(bikes[1].look.style, "sport");
  EXPECT_EQ(bikes[1].look.paint, (Rgb{0.0, 0.0, 1.0}));
  EXPECT_EQ(bikes[1].look.trim, bikes[0].look.trim);
  EXPECT_DOUBLE_EQ(bikes[1].tuning.mass, 1200.0);
  EXPECT_DOUBLE_EQ(bikes[1].look.wheelRadius, 0.3);
  EXPECT_EQ(bikes[1].tuning.gears, (std::vector<double>{-5, 5, 3.5, 2.5}));
  // 1200 kg over two 200 kN/m springs: 5886 N each, 29 mm on top of the 100 mm the spring starts at.
  EXPECT_NEAR(bikes[1].restTravel()[0], 0.2 - 0.1 - 1200 * 9.81 / 2 / 200000, 1e-9);
}

TEST(BikeCookTest, BadDefinitionsAreNamedByFileAndPointerAndLeftOut) {
  struct Case {
    std::function<void(json&)> edit;
    std::string message;
  };
  const Case cases[] = {
      {[](json& j) { j["bikes"][1]["look"]["colour"] = 1; }, "bikes.json: /bikes/1/look/colour: is not a known key"},
      {[](json& j) {
         j["defaults"]["tuning"].erase("grip");
         j["bikes"][0]["tuning"] = {{"grip", 1.5}};
       },
       "/bikes/1/tuning/grip: is missing, and \"defaults\" has none"},
      {[](json& j) { j["bikes"][1]["look"]["style"] = "chopper"; },
       "/bikes/1/look/style: is \"chopper\"; one of sport, naked, underbone, scooter, trail, adventure is needed"},
      {[](json& j) { j["bikes"][1]["look"]["wheelRadius"] = 0.8; }, "/bikes/1/look/wheelRadius: is 0.8, outside"},
      {[](json& j) {
         j["bikes"][1]["tuning"]["gears"] = {-5, 3, 3.5};
       },
       "/bikes/1/tuning/gears: needs a negative"},
      {[](json& j) {
         j["bikes"][1]["tuning"]["gears"] = {5, 3};
       },
       "/bikes/1/tuning/gears: needs a negative"},
      {[](json& j) { j["bikes"][1]["tuning"]["springs"] = 20000; },
       "/bikes/1/tuning/springs: 20000 N/m cannot hold the bike within the travel (5886 N on the front wheel"},
      {[](json& j) { j["bikes"][1]["name"] = "moto1"; }, "/bikes/1/name: \"moto1\" is defined twice"},
      {[](json& j) { j["bikes"][1]["name"] = "bike2"; }, "/bikes/1/name: \"bike2\" is not of the form moto<number>"},
      {[](json& j) {
         j["bikes"][1]["tuning"]["centreOfMass"] = {0, 0.3, 0.8};
       },
       "/bikes/1/tuning/centreOfMass: lies outside the wheelbase"},
      {[](json& j) {
         j["bikes"][1]["tuning"]["centreOfMass"] = {0, -0.25, 0};
       },
       "/bikes/1/tuning/centreOfMass: lies -0.25 m above the ground; at least 0.25 keeps"},
      {[](json& j) { j["bikes"][1]["look"]["seatHeight"] = 0.6; }, "/bikes/1/look/seatHeight: is 0.6 m: the seat"},
      {[](json& j) { j["bikes"][1]["tuning"]["idSound"] = 1.5; }, "/bikes/1/tuning/idSound: must be a whole number"},
      {[](json& j) { j["bikes"][1]["tuning"]["shiftDownRPM"] = 3000; },
       "/bikes/1/tuning/shiftDownRPM: needs idleRPM < shiftDownRPM < shiftUpRPM"},
      {[](json& j) { j["bikes"][1]["look"]["skins"] = json::array({{{"paint", {1, 0, 0}}, {"trim", {0, 0, 0}}}}); },
       "/bikes/1/look/skins: must be an array of five schemes"},
      {[](json& j) {
         j["bikes"][1]["look"]["skins"] = j["defaults"]["look"]["skins"];
         j["bikes"][1]["look"]["skins"][3]["trim"] = {0, 2, 0};
       },
       "/bikes/1/look/skins/3/trim/1: is 2, outside 0..1"},
      // Wrong types and numbers no field holds are reported like any other fault, never thrown or converted.
      {[](json& j) { j["bikes"][1]["look"]["wheelRadius"] = "big"; }, "/bikes/1/look/wheelRadius: must be a number"},
      {[](json& j) { j["bikes"][1]["look"]["wheelRadius"] = 1e300; }, "/bikes/1/look/wheelRadius: is 1e+300, outside"},
      {[](json& j) { j["bikes"][1]["tuning"]["idSound"] = 1e300; }, "/bikes/1/tuning/idSound"},
      {[](json& j) { j["bikes"][1]["look"]["skins"] = 5; }, "/bikes/1/look/skins: must be an array of five schemes"},
      {[](json& j) { j["bikes"][1]["name"] = 3; }, "/bikes/1/name: must be a string"},
  };
  for (const Case& c : cases) {
    json doc = minimalFile();
    c.edit(doc);
    std::vector<std::string> errors;
    const std::vector<BikeDefinition> bikes = BikeDefinitionReader::parse(doc, "bikes.json", errors);
    ASSERT_EQ(errors.size(), 1u) << c.message;
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    ASSERT_EQ(bikes.size(), 1u) << c.message;
    EXPECT_EQ(bikes[0].name, "moto1") << "the good bike is kept";
  }
}

TEST(BikeCookTest, ABikesFileThatCannotBeReadIsReportedWithoutHanging) {
  struct Case {
    const char* name;
    void (*place)(const fs::path& file);
    const char* says;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, "cannot be read: is not a regular file"},
      {"a folder", [](const fs::path& f) { fs::create_directories(f); }, "cannot be read: is a folder"},
      {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "cannot be read"},
      {"a number beyond a double", [](const fs::path& f) { std::ofstream(f) << R"({"bikes": [], "x": 1e999})"; },
       "/x: the number 1e999 is beyond the range of a double"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rv::test::TempDir dir("rivora-bikefile");
    const fs::path file = dir.path() / "bikes.json";
    c.place(file);
    std::vector<std::string> errors;
    EXPECT_TRUE(BikeDefinitionReader::load(file, errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string() + ": " + c.says), std::string::npos) << errors[0];
  }
}

TEST(BikeCookTest, TheCookNeedsEveryBikeOfTheGame) {
  std::vector<BikeDefinition> bikes = shipped();
  bikes.erase(bikes.begin() + 2);
  bikes.back().name = "moto16";
  rv::test::TempDir dir("rivora-bikecook");
  const BikeCookResult r = BikeCooker::write(bikes, dir.path());
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0], "bikes: moto3, moto15 not defined; the game needs moto1..moto15");
  EXPECT_EQ(r.errors[1], "moto16: the game has no such bike (moto1..moto15)");
}

TEST(BikeCookTest, EveryBikeGetsItsModelsTemplatesAndMaterialsTheSameBytesEachTime) {
  rv::test::TempDir again("rivora-bikecook");
  ASSERT_TRUE(BikeCooker::write(shipped(), again.path()).ok());
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(cooked()))
    if (e.is_regular_file()) files[fs::relative(e.path(), cooked()).string()] = readFile(e.path());
  for (const auto& [rel, bytes] : files) EXPECT_EQ(readFile(again.path() / rel), bytes) << rel << " differs";
  for (const BikeDefinition& b : shipped())
    for (const std::string& f : {"moto/models/" + b.name + ".glb", "moto/models/" + b.name + "_body.glb",
                                 "moto/models/" + b.name + "_steer.glb", "moto/models/" + b.name + "_wheelFront.glb",
                                 "moto/models/" + b.name + "_wheelBack.glb", "moto/" + b.name + ".prefab.json",
                                 "moto_ai/" + b.name + ".prefab.json", "moto/materials/" + b.name + "_paint.mat.json",
                                 "moto/materials/" + b.name + "_trim.mat.json",
                                 "motoForShow/motoShow" + b.name.substr(4) + ".prefab.json"})
      EXPECT_TRUE(files.count(f)) << f;
  for (const char* f : {"moto/effects/wheelParticle.prefab.json", "moto/materials/wheelDust.mat.json",
                               "moto/models/shadowBlob.glb", "moto/textures/shadowBlob.png", "moto/textures/skidmark.png",
                               "moto/textures/dustPuff.png", "playertex/helm_red.png", "playertex/body_green.png",
                               "playertex/Helm_X.png", "playertex/Body_X.png", "playertex/HelmTex.png",
                               "playertex/BodyTex.png", "playerTexture/player_01.png", "playerTexture/player_05.png",
                               "rider/models/rider.glb", "rider/materials/helmet.mat.json",
                               "rider/materials/suit.mat.json", "gameResources/Effect_Speed.prefab.json",
                               "moto/materials/speedLines.mat.json", "moto/models/speedLines.glb",
                               "moto/textures/speedLines.png"})
    EXPECT_TRUE(files.count(f)) << f;
  // Per bike 10 files (the garage's model among them) and 5 skins × 2 paint materials; the 9 shared materials; the wheel dust's material and prefab,
  // the 3 effect textures and the blob's quad; 14 rider textures and 5 menu rider textures; the rider's skinned
  // mesh and its 2 materials; the speed lines' prefab, material, quad and texture.
  EXPECT_EQ(files.size(), shipped().size() * (10 + 10) + 9 + 2 + 3 + 1 + 14 + 5 + 3 + 4);
}

/// A store on the cooked folder and a registry with every component a bike template names.
class TemplateWorld {
 public:
  TemplateWorld() : store(cooked(), contentDir()) {
    rv::registerEngine(store, registry);
    registerGameComponents(registry);
    engine.setResources(&store);
    engine.setRegistry(&registry);
  }
  rv::GameObject* instantiate(const std::string& path) {
    const auto prefab = store.load<rv::Prefab>(path);
    return prefab ? prefab->instantiate(engine, registry) : nullptr;
  }

  rv::Resources store;
  rv::ComponentRegistry registry;
  rv::Engine engine;
};

void collect(rv::Transform& t, std::vector<rv::GameObject*>& out) {
  out.push_back(&t.gameObject());
  for (rv::Transform* c : t.children()) collect(*c, out);
}

TEST(BikeCookTest, TemplatesWireEveryPartByTheNodesTheyName) {
  for (const bool ai : {false, true}) {
    SCOPED_TRACE(ai ? "moto_ai/moto5" : "moto/moto5");
    rv::LogCapture log;
    TemplateWorld w;
    rv::GameObject* moto = w.instantiate(ai ? "moto_ai/moto5" : "moto/moto5");
    ASSERT_TRUE(moto) << log.text();
    EXPECT_EQ(log.count(rv::LogLevel::Warning), 0) << log.text();
    EXPECT_EQ(moto->name(), "moto");
    EXPECT_EQ(moto->tag(), ai ? "AIMoto" : "Untagged");
    std::vector<rv::GameObject*> all;
    collect(moto->transform(), all);
    for (rv::GameObject* o : all) EXPECT_EQ(o->layer(), rv::Layers::Moto) << o->name();

    std::vector<std::string> types;
    for (const auto& c : moto->components()) types.emplace_back(w.registry.nameOf(*c));
    EXPECT_EQ(types,
              (std::vector<std::string>{"Rigidbody", "BikeControl", "MotoManager", "MotoCollider", "AIControl",
                                        "PlayerSkinSetter", "SoundBikeControl"}));
    const auto* body = moto->getComponent<rv::Rigidbody>();
    EXPECT_FALSE(body->sleepingAllowed());
    EXPECT_TRUE(body->continuousCollision());

    rv::Transform& root = moto->transform();
    const BikeControl& c = *moto->getComponent<BikeControl>();
    EXPECT_EQ(c.bikeWheels.wheels.wheelFront, root.find("AxleFront/wheelFront"));
    EXPECT_EQ(c.bikeWheels.wheels.wheelBack, root.find("AxleBack/wheelBack"));
    EXPECT_EQ(c.bikeWheels.wheels.AxleFront, root.find("AxleFront"));
    EXPECT_EQ(c.bikeWheels.wheels.AxleBack, root.find("AxleBack"));
    EXPECT_EQ(c.bikeSetting.MainBody, root.find("MainBody"));
    EXPECT_EQ(c.bikeSetting.bikeSteer, root.find("MainBody/bikeSteer"));
    ASSERT_EQ(c.bikeLights.brakeLights.size(), 1u);
    EXPECT_EQ(c.bikeLights.brakeLights[0], root.find("MainBody/brakeLight"));
    std::vector<std::string> surfaces;
    for (const BikeControl::HitGround& g : c.bikeSetting.hitGround) surfaces.push_back(g.tag);
    EXPECT_EQ(surfaces, (std::vector<std::string>{"Road", "Sand", "Grass"}));
    // The sound: tyre clips per surface, the loops of the bike's sound set (moto5 has set 3), the template source
    // and the three synthesiser sets.
    EXPECT_EQ(c.bikeSetting.hitGround[1].brakeSound, "sounds/tyre/sand_brake");
    EXPECT_EQ(c.bikeSetting.hitGround[0].groundSound, "sounds/tyre/road_roll");
    const auto* sound = moto->getComponent<SoundBikeControl>();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->IdleSoundPath, "sounds/engine/set3_idle");
    EXPECT_EQ(sound->CrashSoundPath, "sounds/bike/crash_hard");
    ASSERT_TRUE(sound->objSoundTemp);
    EXPECT_EQ(&sound->objSoundTemp->transform(), root.find("soundTemp"));
    EXPECT_TRUE(sound->objSoundTemp->getComponent<rv::AudioSource>());
    EXPECT_FALSE(sound->objSoundTemp->activeSelf());
    ASSERT_EQ(sound->objRESRoot, root.find("engineSoundSets"));
    ASSERT_EQ(sound->objRESRoot->childCount(), 3);
    EXPECT_EQ(sound->objRESRoot->child(2)->gameObject().getComponent<rv::EngineSynth>()->cylinders, 2)
        << "set 3 speaks with the voice of sounds/engines/set3";
    // The controller made the two wheel colliders itself; the template carries none.
    std::vector<rv::WheelCollider*> wheels;
    moto->getComponentsInChildren(wheels);
    EXPECT_EQ(wheels.size(), 2u);

    rv::GameObject& freeze = root.find("freezeCollider")->gameObject();
    const auto* fc = freeze.getComponent<FreezeCollider>();
    ASSERT_TRUE(fc);
    EXPECT_EQ(fc->motor, root.find("MainBody"));
    EXPECT_EQ(fc->boxCol, freeze.getComponent<rv::BoxCollider>());
    EXPECT_EQ(freeze.tag(), ai ? "AIMoto" : "Untagged") << "other bikes touch this collider";
    const auto* manager = moto->getComponent<MotoManager>();
    EXPECT_EQ(manager->freezeCol, fc);
    EXPECT_EQ(manager->motoBody, &root.find("MainBody")->gameObject());
    EXPECT_EQ(moto->getComponent<AIControl>()->boxCol, &freeze.transform());

    // The look: the brake light's glow, the wheels' dust, the chase camera's look point.
    EXPECT_TRUE(root.find("MainBody/brakeLight")->gameObject().getComponent<rv::LensFlare>());
    ASSERT_TRUE(c.bikeParticles.brakeParticlePrefab);
    rv::GameObject* dust = c.bikeParticles.brakeParticlePrefab->instantiate(w.engine, w.registry);
    ASSERT_TRUE(dust) << log.text();
    EXPECT_TRUE(dust->getComponent<rv::ParticleSystem>());
    ASSERT_TRUE(root.find("cameraLookTarget"));
    const auto* look = root.find("cameraLookTarget")->gameObject().getComponent<CameraLookTarget>();
    ASSERT_TRUE(look);
    EXPECT_FLOAT_EQ(look->cameraLookHeight, 1.2f);
  }
}

// Free ride's camera switch steps through the player's bike's view points: each must exist where the template
// names it, stand above the road and look down it, the rider's eyes above the handlebars.
TEST(BikeCookTest, ThePlayersBikeCarriesTwoViewPointsLookingAheadAndAnAIRidersNone) {
  for (const char* name : {"moto1", "moto8", "moto15"}) {
    for (const bool ai : {false, true}) {
      const std::string path = std::string(ai ? "moto_ai/" : "moto/") + name;
      SCOPED_TRACE(path);
      rv::LogCapture log;
      TemplateWorld w;
      rv::GameObject* moto = w.instantiate(path);
      ASSERT_TRUE(moto) << log.text();
      EXPECT_EQ(log.count(rv::LogLevel::Warning), 0) << log.text();
      const rv::Transform& root = moto->transform();
      const std::vector<rv::Transform*>& views = moto->getComponent<BikeControl>()->bikeSetting.cameraSwitchView;
      if (ai) {
        EXPECT_TRUE(views.empty());
        EXPECT_FALSE(root.find("cameraViews"));
        continue;
      }
      ASSERT_EQ(views.size(), 2u);
      EXPECT_EQ(views[0], root.find("cameraViews/rider"));
      EXPECT_EQ(views[1], root.find("cameraViews/rear"));
      for (const rv::Transform* v : views) {
        ASSERT_TRUE(v);
        EXPECT_GT(v->position().y, 0.4f) << v->gameObject().name() << " stands above the road";
        EXPECT_GT(v->forward().z, 0.98f) << v->gameObject().name() << " looks ahead";
        EXPECT_LT(v->forward().y, 0.f) << v->gameObject().name() << " a little down the road";
      }
      const rv::Transform& steer = *root.find("MainBody/bikeSteer");
      EXPECT_GT(views[0]->position().y, steer.position().y + 0.3f) << "the rider's eyes are above the handlebars";
      EXPECT_LT(std::fabs(views[0]->position().x), 1e-4f) << "on the bike's centre line";
    }
  }
}

// Free ride hangs the speed lines in front of its camera on a good device: the effect's streaks are wired to its
// fading component, drawn with an additive material of their own texture that starts clear, on a quad facing
// the camera.
TEST(BikeCookTest, TheSpeedLinesEffectFadesItsStreaksFacingTheCamera) {
  rv::LogCapture log;
  TemplateWorld w;
  rv::GameObject* effect = w.instantiate(EffectAssets::speedEffectPath);
  ASSERT_TRUE(effect) << log.text();
  EXPECT_EQ(log.count(rv::LogLevel::Warning), 0) << log.text();
  const auto* lines = effect->getComponent<SpeedLines>();
  ASSERT_TRUE(lines);
  ASSERT_TRUE(lines->lines);
  const auto* renderer = lines->lines->gameObject().getComponent<rv::MeshRenderer>();
  ASSERT_TRUE(renderer);
  ASSERT_TRUE(renderer->material());
  EXPECT_EQ(renderer->material()->shader(), "Additive");
  EXPECT_FLOAT_EQ(renderer->material()->color().a, 0.f) << "clear until the bike is fast";
  EXPECT_TRUE(renderer->material()->getTexture(rv::Material::MAIN_TEX)) << "the streaks' texture";
  const auto* filter = lines->lines->gameObject().getComponent<rv::MeshFilter>();
  ASSERT_TRUE(filter && filter->mesh);
  EXPECT_GT(lines->lines->localScale().x, 1.f) << "wider than the view's middle at 1.9 m";
}

TEST(BikeCookTest, EachOfTheFiveSkinsRepaintsTheBodyAndSteeringInItsSchemeAndDressesItsRiderColour) {
  const BikeDefinition& def = shippedBike("moto9");
  TemplateWorld w;
  rv::GameObject* moto = w.instantiate("moto/moto9");
  ASSERT_TRUE(moto);
  auto* skins = moto->getComponent<PlayerSkinSetter>();
  ASSERT_TRUE(skins);
  ASSERT_EQ(skins->skinsObj.size(), 5u);
  EXPECT_EQ(skins->colorAi.size(), 10u);
  const rv::MeshRenderer* body = moto->transform().find("MainBody")->gameObject().getComponent<rv::MeshRenderer>();
  const rv::MeshRenderer* steer =
      moto->transform().find("MainBody/bikeSteer")->gameObject().getComponent<rv::MeshRenderer>();
  ASSERT_EQ(skins->meshBody, std::vector<rv::MeshRenderer*>{const_cast<rv::MeshRenderer*>(body)});
  // The colours that body and steering show, as a set: which materials are paint and trim is the template's.
  auto colours = [](const rv::MeshRenderer& r) {
    std::set<std::array<float, 3>> out;
    for (const auto& m : r.materials) out.insert({m->color().r, m->color().g, m->color().b});
    return out;
  };
  const ColorBody riders[] = {ColorBody::merah, ColorBody::kuning, ColorBody::pink, ColorBody::biru, ColorBody::hijau};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(skins->applySkin(k));
    EXPECT_EQ(skins->skinsObj[static_cast<std::size_t>(k)].colorB, riders[k]);
    const BikeLook::Skin& want = def.look.skins[static_cast<std::size_t>(k)];
    auto rgb = [](const Rgb& c) {
      return std::array<float, 3>{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
    };
    // The sports bike's body carries paint (tank, fairing) and trim (stripes); its steering the trim (fender).
    EXPECT_TRUE(colours(*body).count(rgb(want.paint)));
    EXPECT_TRUE(colours(*body).count(rgb(want.trim)));
    EXPECT_TRUE(colours(*steer).count(rgb(want.trim)));
    EXPECT_FALSE(colours(*body).count(rgb(def.look.skins[static_cast<std::size_t>((k + 1) % 5)].paint)));
  }
  // The skins' carriers are never drawn.
  EXPECT_FALSE(moto->transform().find("skins")->gameObject().activeSelf());
}

/// Bounds of a node's mesh in the root's frame, or of model parts.
struct Box {
  rv::Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  void add(const rv::Vector3& p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
};
Box partsBox(const std::vector<MeshPart>& parts) {
  Box b;
  for (const MeshPart& p : parts)
    for (const Vec3& v : p.positions())
      b.add({static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
  return b;
}

TEST(BikeCookTest, EachNodesMeshStandsWhereTheWholeModelDrawsItsParts) {
  for (const char* name : {"moto1", "moto2", "moto3", "moto8", "moto10", "moto15"}) {  // one bike of each style
    SCOPED_TRACE(name);
    const BikeDefinition& def = shippedBike(name);
    const BikeModel model = BikeModel::build(def);
    TemplateWorld w;
    rv::GameObject* moto = w.instantiate(std::string("moto/") + name);
    ASSERT_TRUE(moto);
    rv::Transform& root = moto->transform();
    auto nodeBox = [&](const char* path, int& submeshes, int& materials) {
      rv::GameObject& o = root.find(path)->gameObject();
      const auto* filter = o.getComponent<rv::MeshFilter>();
      const auto* renderer = o.getComponent<rv::MeshRenderer>();
      Box b;
      submeshes = materials = -1;
      if (!filter || !filter->mesh || !renderer) return b;
      for (const rv::Vector3& p : filter->mesh->positions) b.add(o.transform().transformPoint(p));
      submeshes = static_cast<int>(filter->mesh->submeshes.size());
      materials = static_cast<int>(renderer->materials.size());
      return b;
    };
    const struct {
      const char* node;
      const std::vector<MeshPart>& parts;
    } groups[] = {{"MainBody", model.body}, {"MainBody/bikeSteer", model.steer}};
    for (const auto& g : groups) {
      int submeshes = 0, materials = 0;
      const Box got = nodeBox(g.node, submeshes, materials);
      const Box want = partsBox(g.parts);
      EXPECT_EQ(submeshes, static_cast<int>(g.parts.size())) << g.node;
      EXPECT_EQ(materials, submeshes) << g.node << ": a material per submesh";
      for (const auto& [a, b] : {std::pair{got.lo, want.lo}, std::pair{got.hi, want.hi}}) {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << g.node;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << g.node;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << g.node;
      }
    }
    // The wheels turn about their nodes: their meshes are centred there and as big as the colliders' radius.
    for (const char* wheel : {"AxleFront/wheelFront", "AxleBack/wheelBack"}) {
      int submeshes = 0, materials = 0;
      const Box b = nodeBox(wheel, submeshes, materials);
      const rv::Vector3 at = root.find(wheel)->position();
      EXPECT_EQ(submeshes, 3) << wheel << ": tyre, rim and disc";
      EXPECT_EQ(materials, 3) << wheel;
      EXPECT_NEAR(b.hi.y - at.y, def.look.wheelRadius, 1e-3) << wheel;
      EXPECT_NEAR(at.y - b.lo.y, def.look.wheelRadius, 1e-3) << wheel;
      EXPECT_NEAR(b.hi.z + b.lo.z, 2.f * at.z, 2e-3f) << wheel;
    }
    // The whole model stands on its tyres on y = 0 and reaches a little past them (fenders, tail, nose).
    const auto whole = w.store.load<rv::Mesh>(std::string("moto/models/") + name);
    ASSERT_TRUE(whole);
    Box all;
    for (const rv::Vector3& p : whole->positions) all.add(p);
    EXPECT_NEAR(all.lo.y, 0.f, 1e-3f);
    const double tyres = 0.5 * def.look.wheelbase + def.look.wheelRadius;
    EXPECT_LT(all.lo.z, -tyres + 0.01);
    EXPECT_GT(all.lo.z, -tyres - 0.3);
    EXPECT_GT(all.hi.z, tyres - 0.01);
    EXPECT_LT(all.hi.z, tyres + 0.3);
    EXPECT_LT(all.hi.x, 0.5 * std::max(def.look.width, def.look.handlebarWidth) + 0.05);
    EXPECT_NEAR(all.lo.x, -all.hi.x, 0.1f) << "roughly symmetric";
    EXPECT_LE(model.triangles(), BikeCooker::triangleBudget);
  }
}

// One bike drawn in every style with the same dimensions: each style draws a complete body (painted panels, a seat,
// an engine, a tail lamp at the back above the rear tyre) and its own shape; a style the model builder does not know
// would fall back to the bare frame and wheels.
TEST(BikeCookTest, EveryStyleDrawsACompleteBodyOfItsOwnShape) {
  std::set<std::vector<std::pair<std::string, int>>> shapes;
  for (const char* style : {"sport", "naked", "underbone", "scooter", "trail", "adventure"}) {
    SCOPED_TRACE(style);
    BikeDefinition bike = shippedBike("moto8");
    bike.look.style = style;
    const BikeModel model = BikeModel::build(bike);
    std::set<std::string> parts, materials;
    std::vector<std::pair<std::string, int>> shape;
    for (const std::vector<MeshPart>* group : {&model.body, &model.steer})
      for (const MeshPart& p : *group) {
        parts.insert(p.name());
        materials.insert(p.material());
        shape.push_back({p.name(), p.triangles()});
      }
    for (const char* part : {"seat", "engine", "tail", "exhaust", "tailLight", "handlebar", "fork"})
      EXPECT_TRUE(parts.count(part)) << "no " << part;
    for (const char* material : {"paint", "trim", "lamp", "tailLamp"})
      EXPECT_TRUE(materials.count(material)) << "nothing in " << material;
    EXPECT_LT(model.tailLight.z, model.rearWheelCentre.z + 0.1 * bike.look.wheelbase);
    EXPECT_GT(model.tailLight.y, 2.0 * bike.look.wheelRadius);
    EXPECT_TRUE(shapes.insert(shape).second) << "drawn like another style";
  }
}

// The exhaust a bike may choose instead of its style's: a box under the engine stays between the wheels and low, the
// twin silencers stand on both sides up by the tail.
TEST(BikeCookTest, EachExhaustLayoutDrawsItsOwnPipes) {
  std::set<std::vector<double>> boxes;
  for (const char* exhaust : {"style", "under", "twin"}) {
    SCOPED_TRACE(exhaust);
    BikeDefinition bike = shippedBike("moto8");
    bike.look.exhaust = exhaust;
    const BikeModel model = BikeModel::build(bike);
    const auto pipe = std::find_if(model.body.begin(), model.body.end(),
                                   [](const MeshPart& p) { return p.name() == "exhaust"; });
    ASSERT_NE(pipe, model.body.end());
    const Box b = partsBox({*pipe});
    boxes.insert({b.lo.x, b.lo.y, b.lo.z, b.hi.x, b.hi.y, b.hi.z});
    const std::string kind = exhaust;
    if (kind == "under") {
      EXPECT_GT(b.lo.z, model.rearWheelCentre.z + bike.look.wheelRadius) << "clear of the rear tyre";
      EXPECT_LT(b.hi.y, bike.look.wheelRadius + 0.1);
      EXPECT_GT(b.lo.y, 0.1) << "clear of the road";
    }
    if (kind == "twin") {
      EXPECT_LT(b.lo.x, -0.1);
      EXPECT_GT(b.hi.x, 0.1);
      EXPECT_GT(b.hi.y, bike.look.seatHeight - 0.1) << "up by the tail";
    }
  }
  EXPECT_EQ(boxes.size(), 3u) << "two layouts draw the same pipes";
}

TEST(BikeCookTest, TheGarageModelHasOneVariantPerPaintInThatPaintsMaterials) {
  rv::LogCapture log;
  TemplateWorld w;
  rv::GameObject* show = w.instantiate("motoForShow/motoShow5");
  ASSERT_TRUE(show) << log.text();
  EXPECT_EQ(log.count(rv::LogLevel::Warning), 0) << log.text();
  EXPECT_EQ(show->name(), "motoShow5");
  const MotoShowPart* part = show->getComponent<MotoShowPart>();
  ASSERT_TRUE(part);
  ASSERT_EQ(part->colors.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const rv::GameObject* v = part->colors[static_cast<std::size_t>(k)];
    EXPECT_EQ(v->name(), "color" + std::to_string(k));
    EXPECT_EQ(v->activeSelf(), k == 0);
    const rv::Transform* body = v->transform().find("MainBody");
    ASSERT_TRUE(body);
    const auto* r = body->gameObject().getComponent<rv::MeshRenderer>();
    ASSERT_TRUE(r);
    bool skinPaint = false;
    for (const auto& m : r->materials)
      if (m && m->path() == "moto/materials/moto5_skin" + std::to_string(k) + "_paint") skinPaint = true;
    EXPECT_TRUE(skinPaint) << "the body wears scheme " << k;
    EXPECT_TRUE(v->transform().find("MainBody/bikeSteer"));
    EXPECT_TRUE(v->transform().find("wheelFront"));
    EXPECT_TRUE(v->transform().find("wheelBack"));
  }
}

}  // namespace
}  // namespace rivora::bikecook
