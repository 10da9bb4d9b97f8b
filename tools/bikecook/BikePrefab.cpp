#include "bikecook/BikePrefab.h"

#include <cctype>
#include <cmath>

#include "bikecook/RiderRig.h"

namespace rivora::bikecook {

namespace {

using Json = BikePrefab::Json;

// Template values to the millimetre (and the gram, the newton): enough for any of them, and stable text.
double r3(double v) {
  // Rounds half away from zero: 0.35678 becomes 0.357. A small negative such as -0.0004 rounds to
  // -0.0, which the next line turns into plain 0.0 so that the sign never reaches the text.
  const double r = std::round(v * 1000.0) / 1000.0;
  return r == 0.0 ? 0.0 : r;
}
Json vec(const Vec3& v) { return Json::array({r3(v.x), r3(v.y), r3(v.z)}); }
Json node(const std::string& path) { return {{"node", path}}; }

struct Shared {
  const char* name;
  std::array<double, 4> colour;
  // Written out for the "Standard" shader only; on the "Unlit" rows material() ignores it.
  double glossiness;
  const char* shader;
};
// The parts every bike shares, by what they are made of.
const Shared kShared[] = {
    {"frame", {0.12, 0.12, 0.13, 1.0}, 0.5, "Standard"},  {"engine", {0.36, 0.36, 0.38, 1.0}, 0.6, "Standard"},
    {"chrome", {0.80, 0.80, 0.82, 1.0}, 0.9, "Standard"}, {"seat", {0.06, 0.06, 0.06, 1.0}, 0.2, "Standard"},
    {"tyre", {0.05, 0.05, 0.05, 1.0}, 0.1, "Standard"},   {"rim", {0.55, 0.55, 0.58, 1.0}, 0.7, "Standard"},
    {"screen", {0.18, 0.22, 0.26, 0.6}, 0.9, "Standard"}, {"lamp", {1.0, 0.96, 0.85, 1.0}, 0.0, "Unlit"},
    {"tailLamp", {0.85, 0.04, 0.04, 1.0}, 0.0, "Unlit"},
};

// The mesh path and the material list must describe the same group: `group` picks the mesh asset,
// and `parts` fills the material slots in part order.
Json renderer(const BikeDefinition& bike, const std::string& group, const std::vector<MeshPart>& parts) {
  return Json::array({{{"type", "MeshFilter"}, {"mesh", {{"asset", BikePrefab::modelPath(bike, group)}}}},
                      {{"type", "MeshRenderer"}, {"materials", BikePrefab::materialList(bike, parts)}}});
}

Json material(const std::array<double, 4>& c, double glossiness, const char* shader) {
  Json m{{"shader", shader}, {"colors", {{"_Color", Json::array({c[0], c[1], c[2], c[3]})}}}};
  // The std::string makes this a comparison of text; two const char* would compare addresses.
  if (std::string(shader) == "Standard") m["floats"] = {{"_Glossiness", glossiness}};
  return m;
}

// The rider colours of skins 0..4, in the game's order.
constexpr const char* kRiderColours[] = {"merah", "kuning", "pink", "biru", "hijau"};

// Each skin takes its rider colour by index from kRiderColours, which has five entries, so a bike
// may have at most five skins.
Json skinSetter(const BikeDefinition& bike) {
  Json skins = Json::array();
  for (std::size_t i = 0; i < bike.look.skins.size(); ++i) {
    // Skin 2 gives "skins/skin2/body" and "skins/skin2/steer". make() builds the carrier nodes
    // under these same names, so the two must change together.
    const std::string at = "skins/skin" + std::to_string(i) + "/";
    skins.push_back({{"meshBody", at + "body"}, {"meshSteer", at + "steer"}, {"colorB", kRiderColours[i]}});
  }
  Json colours = Json::array();
  for (const auto& c : BikePrefab::riderColours(bike)) colours.push_back(Json::array({c[0], c[1], c[2], c[3]}));
  // The mesh paths count from the template's root and name the nodes that make() gives a renderer.
  return {{"type", "PlayerSkinSetter"},
          {"meshBody", Json::array({"MainBody"})},
          {"meshSteer", Json::array({"MainBody/bikeSteer"})},
          {"meshWheelFront", Json::array({"AxleFront/wheelFront"})},
          {"meshWheelRear", Json::array({"AxleBack/wheelBack"})},
          {"skinnedHuman", RiderRig::meshNodePath},
          {"skinsObj", skins},
          {"colorAi", colours}};
}

// The bike's sound: the engine loops of its sound set, the one-shots, the template source every sound copies and
// the synthesiser sets the player's bike can take instead of the loops.
constexpr int kEngineSoundSets = 4;  // sets 0..3; set n ≥ 1 is also the synthesiser voice n

// The set number goes straight into the clip names: 2 gives "sounds/engine/set2_idle", "_low" and
// "_high". "soundTemp" and "engineSoundSets" must match the names given by the two functions
// below.
Json soundControl(int idSound) {
  const std::string set = "sounds/engine/set" + std::to_string(idSound);
  return {{"type", "SoundBikeControl"},
          {"SwitchGearSound", "sounds/bike/gear"},
          {"LowCrashSound", "sounds/bike/crash_low"},
          {"CrashSound", "sounds/bike/crash_hard"},
          {"IdleSound", set + "_idle"},
          {"LowSound", set + "_low"},
          {"HighSound", set + "_high"},
          {"objSoundTemp", {{"node", "soundTemp"}}},
          {"objRESRoot", {{"node", "engineSoundSets"}}},
          {"idSound", idSound}};
}

// Inactive, as it is there to be copied and not to sound itself.
Json soundTemplate() {
  // Heard from the bike, at full level within 4 m.
  return {{"name", "soundTemp"},
          {"layer", "Moto"},
          {"active", false},
          {"components", Json::array({{{"type", "AudioSource"}, {"spatial", true}, {"minDistance", 4}}})}};
}

Json engineSoundSets() {
  Json sets = Json::array();
  // Starts at 1 because set 0 has loops but no synthesiser voice. The children are therefore set1,
  // set2 and set3, and the child at index 0 is set1.
  for (int n = 1; n < kEngineSoundSets; ++n)
    sets.push_back({{"name", "set" + std::to_string(n)},
                    {"layer", "Moto"},
                    {"active", false},
                    {"components", Json::array({{{"type", "EngineSynth"},
                                                 {"voice", {{"asset", "sounds/engines/set" + std::to_string(n)}}},
                                                 {"minDistance", 4}}})}});
  return {{"name", "engineSoundSets"}, {"layer", "Moto"}, {"children", sets}};
}

}  // namespace

// An empty group gives the path of the whole bike's model, without a suffix; "steer" adds
// "_steer".
std::string BikePrefab::modelPath(const BikeDefinition& bike, const std::string& group) {
  return "moto/models/" + bike.name + (group.empty() ? "" : "_" + group);
}

// Only paint and trim carry the bike's name. Any other material resolves to one path for all
// bikes, so its content must not depend on the bike.
std::string BikePrefab::materialPath(const BikeDefinition& bike, const std::string& material) {
  if (material == "paint" || material == "trim") return "moto/materials/" + bike.name + "_" + material;
  return "moto/materials/" + material;
}

// A skin changes paint and trim alone; other materials fall back to the path the unskinned bike
// uses.
std::string BikePrefab::skinMaterialPath(const BikeDefinition& bike, int skin, const std::string& material) {
  if (material == "paint" || material == "trim")
    return "moto/materials/" + bike.name + "_skin" + std::to_string(skin) + "_" + material;
  return materialPath(bike, material);
}

// Skips empty parts exactly as materialList() does. Slot n here must stand for the same part as
// slot n there, or a skin would put its paint on the wrong part.
Json BikePrefab::skinMaterialList(const BikeDefinition& bike, int skin, const std::vector<MeshPart>& parts) {
  Json list = Json::array();
  for (const MeshPart& p : parts)
    if (!p.empty()) list.push_back({{"asset", skinMaterialPath(bike, skin, p.material())}});
  return list;
}

// The colours depend on bike.name alone: the name is hashed into a seed, and a generator draws
// red, green and blue from it ten times. Renaming a bike changes its ten colours.
std::array<std::array<double, 4>, 10> BikePrefab::riderColours(const BikeDefinition& bike) {
  // Drawn once when the template is made, from the bike's number, so that every cook writes the same ten.
  std::uint32_t state = 2166136261u;
  // Unsigned arithmetic wraps at 32 bits by definition, and the cast to uint8_t gives the same
  // seed whether char is signed or not.
  for (char c : bike.name) state = (state ^ static_cast<std::uint8_t>(c)) * 16777619u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones of such a generator, and divides the remaining
    // 24 by 2^24. The quotient stays below 1, but rounding can lift it to 1.0: 16777215 / 16777216
    // becomes 1.0.
    return r3(static_cast<double>(state >> 8) / static_cast<double>(1u << 24));
  };
  std::array<std::array<double, 4>, 10> out{};
  // A braced list is evaluated left to right, so the three draws always land as red, green, blue.
  // Alpha is fixed at 1.
  for (auto& c : out) c = {next(), next(), next(), 1.0};
  return out;
}

std::array<double, 4> BikePrefab::colourOf(const BikeDefinition& bike, const std::string& material) {
  if (material == "paint") return {bike.look.paint[0], bike.look.paint[1], bike.look.paint[2], 1.0};
  if (material == "trim") return {bike.look.trim[0], bike.look.trim[1], bike.look.trim[2], 1.0};
  for (const Shared& s : kShared)
    if (material == s.name) return s.colour;
  return {1.0, 0.0, 1.0, 1.0};  // a part naming no known material shows up magenta
}

// One slot for each non-empty part, in part order. Two parts of the same material get two slots.
Json BikePrefab::materialList(const BikeDefinition& bike, const std::vector<MeshPart>& parts) {
  Json list = Json::array();
  for (const MeshPart& p : parts)
    if (!p.empty()) list.push_back({{"asset", materialPath(bike, p.material())}});
  return list;
}

// Returns the nine shared materials, the bike's paint and trim, and a paint and trim for each
// skin: with five skins, 9 + 2 + 10 = 21 entries. The shared ones come out the same for every
// bike. The map keeps the paths sorted, so the order does not depend on how they were added.
std::map<std::string, Json> BikePrefab::materials(const BikeDefinition& bike) {
  std::map<std::string, Json> out;
  for (const Shared& s : kShared)
    out["moto/materials/" + std::string(s.name)] = material(s.colour, s.glossiness, s.shader);
  out[materialPath(bike, "paint")] = material(colourOf(bike, "paint"), 0.8, "Standard");
  out[materialPath(bike, "trim")] = material(colourOf(bike, "trim"), 0.5, "Standard");
  for (std::size_t i = 0; i < bike.look.skins.size(); ++i) {
    const BikeLook::Skin& skin = bike.look.skins[i];
    const int k = static_cast<int>(i);
    // Same glossiness as the bike's own paint (0.8) and trim (0.5), so a skin changes the colour
    // and not the finish.
    out[skinMaterialPath(bike, k, "paint")] = material({skin.paint[0], skin.paint[1], skin.paint[2], 1.0}, 0.8, "Standard");
    out[skinMaterialPath(bike, k, "trim")] = material({skin.trim[0], skin.trim[1], skin.trim[2], 1.0}, 0.5, "Standard");
  }
  return out;
}

std::string BikePrefab::showPath(const BikeDefinition& bike) { return "motoForShow/motoShow" + bike.name.substr(4); }

Json BikePrefab::makeShow(const BikeDefinition& bike, const BikeModel& model) {
  auto named = [](const std::string& name, const Vec3& position) {
    return Json{{"name", name}, {"layer", "Default"}, {"transform", {{"position", vec(position)}}}};
  };
  auto drawn = [&](const std::string& group, int skin, const std::vector<MeshPart>& parts) {
    // The wheels keep their own materials in every scheme.
    const bool painted = group == "body" || group == "steer";
    return Json::array({{{"type", "MeshFilter"}, {"mesh", {{"asset", modelPath(bike, group)}}}},
                        {{"type", "MeshRenderer"},
                         {"materials", painted ? skinMaterialList(bike, skin, parts) : materialList(bike, parts)}}});
  };
  const Vec3 origin = model.mainBodyOrigin;
  Json colours = Json::array();
  for (std::size_t i = 0; i < bike.look.skins.size(); ++i) {
    const int k = static_cast<int>(i);
    Json steer = named("bikeSteer", model.steeringHead - origin);
    steer["transform"]["rotation"] = Json::array({r3(model.steerPitch), 0, 0});
    steer["components"] = drawn("steer", k, model.steer);
    Json body = named("MainBody", origin);
    body["components"] = drawn("body", k, model.body);
    body["children"] = Json::array({steer});
    Json front = named("wheelFront", model.frontWheelCentre);
    front["components"] = drawn("wheelFront", k, model.wheelFront);
    Json back = named("wheelBack", model.rearWheelCentre);
    back["components"] = drawn("wheelBack", k, model.wheelBack);
    Json colour = named("color" + std::to_string(k), Vec3(0.0));
    colour["transform"]["rotation"] = Json::array({-90, 0, 0});
    if (k != 0) colour["active"] = false;
    colour["children"] = Json::array({body, front, back});
    colours.push_back(colour);
  }
  Json root = named("motoShow" + bike.name.substr(4), Vec3(0.0));
  root["components"] = Json::array({{{"type", "MotoShowPart"}}});
  root["children"] = colours;
  return root;
}

Json BikePrefab::make(const BikeDefinition& bike, const BikeModel& model, bool ai) {
  const BikeTuning& t = bike.tuning;
  const std::array<double, 2> rest = bike.restTravel();

  Json gears = Json::array();
  for (double g : t.gears) gears.push_back(g);
  // The surfaces a bike rides on, by the tag of the ground's collider: dust on the loose ones.
  Json hitGround = Json::array({
      {{"tag", "Road"}, {"grounded", false}, {"brakeColor", Json::array({0.55, 0.55, 0.55, 0.6})}},
      {{"tag", "Sand"}, {"grounded", true}, {"brakeColor", Json::array({0.76, 0.66, 0.46, 0.8})}},
      {{"tag", "Grass"}, {"grounded", true}, {"brakeColor", Json::array({0.36, 0.48, 0.22, 0.8})}},
  });
  // Each surface's tyre clips: the squeal or scrub of a sliding wheel and the sound of a rolling one.
  for (Json& g : hitGround) {
    std::string surface = g["tag"].get<std::string>();
    for (char& c : surface) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    g["brakeSound"] = "sounds/tyre/" + surface + "_brake";
    g["groundSound"] = "sounds/tyre/" + surface + "_roll";
  }
  Json control{{"type", "BikeControl"},
               {"wheelFront", node("AxleFront/wheelFront")},
               {"wheelBack", node("AxleBack/wheelBack")},
               {"AxleFront", node("AxleFront")},
               {"AxleBack", node("AxleBack")},
               {"Radius", r3(bike.look.wheelRadius)},
               {"Weight", r3(t.wheelMass)},
               {"Distance", r3(t.suspensionTravel)},
               {"brakeLights", Json::array({"MainBody/brakeLight"})},
               {"brakeParticlePrefab", {{"asset", wheelParticlePath}}},
               {"hitGround", hitGround},
               {"MainBody", node("MainBody")},
               {"bikeSteer", node("MainBody/bikeSteer")},
               {"maxWheelie", t.maxWheelie},
               {"speedWheelie", t.speedWheelie},
               {"slipBrake", t.slipBrake},
               {"springs", t.springs},
               {"dampers", t.dampers},
               {"shiftPower", t.shiftPower},
               {"shiftCentre", vec(t.centreOfMass)},
               {"maxSteerAngle", t.maxSteerAngle},
               {"maxTurn", t.maxTurn},
               {"shiftDownRPM", t.shiftDownRPM},
               {"shiftUpRPM", t.shiftUpRPM},
               {"idleRPM", t.idleRPM},
               {"stiffness", t.grip},
               {"gears", gears},
               {"LimitBackwardSpeed", t.limitBackwardSpeed},
               {"idSound", t.idSound},
               {"bikerMan", node(RiderRig::riderPath)}};
  // Free ride's camera switch steps through the player's bike's view points.
  if (!ai) control["cameraSwitchView"] = Json::array({std::string(cameraViewsPath) + "/rider",
                                                      std::string(cameraViewsPath) + "/rear"});
  const Json components = Json::array({
      {{"type", "Rigidbody"},
       {"mass", t.mass},
       {"drag", t.drag},
       {"angularDrag", t.angularDrag},
       {"sleepingAllowed", false},
       {"continuousCollision", true}},
      control,
      {{"type", "MotoManager"},
       {"freezeCol", {{"node", "freezeCollider"}, {"component", "FreezeCollider"}}},
       {"motoBody", node("MainBody")},
       {"playerCtrl", {{"node", RiderRig::riderPath}, {"component", "BikeAnimation"}}},
       {"crashAnimationTime", 2}},
      {{"type", "MotoCollider"}, {"dangerSpeed", 150}, {"collideMaxAngle", 65}},
      {{"type", "AIControl"},
       {"boxCol", node("freezeCollider")},
       {"roadLayer", Json::array({"Road"})},
       // The forward brake ray is for the bikes ahead. Walls are left to the steering and the tracks' braking zones:
       // a ray into the outer barrier would hold a bike that stopped facing it on the brake for good.
       {"brakeLayer", Json::array({"Moto", "PlayerMoto"})},
       {"motoLayer", Json::array({"Moto", "PlayerMoto"})}},
      skinSetter(bike),
      soundControl(t.idSound),
  });

  auto named = [](const char* name, const Vec3& position) {
    return Json{{"name", name}, {"layer", "Moto"}, {"transform", {{"position", vec(position)}}}};
  };
  auto wheelNode = [&](const char* axle, const char* wheel, const Vec3& centre, double travel,
                       const std::vector<MeshPart>& parts) {
    Json w{{"name", wheel}, {"layer", "Moto"}, {"components", renderer(bike, wheel, parts)}};
    Json a = named(axle, centre + Vec3(0.0, travel, 0.0));
    a["children"] = Json::array({w});
    return a;
  };

  const Vec3 origin = model.mainBodyOrigin;
  Json steer = named("bikeSteer", model.steeringHead - origin);
  steer["transform"]["rotation"] = Json::array({r3(model.steerPitch), 0, 0});
  steer["components"] = renderer(bike, "steer", model.steer);
  steer["children"] = RiderRig::handTargets(bike, model);
  Json mainBody = named("MainBody", origin);
  mainBody["components"] = renderer(bike, "body", model.body);
  Json brakeLight = named("brakeLight", model.tailLight - origin);
  // The tail lamp's glow: the bike controller brightens it while braking or standing (0.7) and dims it to 0.
  brakeLight["components"] = Json::array(
      {{{"type", "LensFlare"}, {"brightness", 0.7}, {"color", Json::array({1.0, 0.12, 0.06, 1.0})}, {"size", 0.45}}});
  mainBody["children"] = Json::array({steer, brakeLight});
  mainBody["children"].push_back(RiderRig::riderNode(bike, model));
  for (const Json& t : RiderRig::footTargets(bike, model)) mainBody["children"].push_back(t);

  // The five paint schemes: renderers that are never drawn (their node is inactive) and only carry the materials
  // each part takes in that skin. The wheels keep their own.
  Json skins = Json::array();
  for (std::size_t i = 0; i < bike.look.skins.size(); ++i) {
    const int k = static_cast<int>(i);
    auto carrier = [&](const char* part, const std::vector<MeshPart>& parts) {
      Json n = named(part, Vec3(0.0));
      n["components"] =
          Json::array({{{"type", "MeshRenderer"}, {"enabled", false}, {"materials", skinMaterialList(bike, k, parts)}}});
      return n;
    };
    Json skin = named(("skin" + std::to_string(k)).c_str(), Vec3(0.0));
    skin["children"] = Json::array({carrier("body", model.body), carrier("steer", model.steer)});
    skins.push_back(skin);
  }
  Json skinRoot = named("skins", Vec3(0.0));
  skinRoot["active"] = false;
  skinRoot["children"] = skins;

  Json lookTarget = named("cameraLookTarget", {0.0, cameraLookHeight, 0.0});
  lookTarget["components"] = Json::array({{{"type", "CameraLookTarget"}, {"cameraLookHeight", cameraLookHeight}}});

  // The player's view points, on the root so that they ride level with the bike and do not lean with the body:
  // the rider's eyes (just ahead of the helmet, which stays behind the near plane), looking down the road, and a
  // camera clamped low beside the rear wheel, looking ahead along the bike's flank. Rotations in degrees.
  Json riderView = named("rider", {0.0, bike.look.seatHeight + 0.62, model.steeringHead.z - 0.05});
  riderView["transform"]["rotation"] = Json::array({8, 0, 0});
  Json rearView = named("rear", {0.75, 0.6, bike.rearAxleZ() - 0.35});
  rearView["transform"]["rotation"] = Json::array({3, -3, 0});
  Json views = named(cameraViewsPath, Vec3(0.0));
  views["children"] = Json::array({riderView, rearView});

  const Vec3 crashSize(0.3, model.boxSize.y, model.boxSize.z);
  Json freeze{{"name", "freezeCollider"}, {"layer", "Moto"}};
  // Other bikes touch this collider, so an AI bike's carries the AI tag as well as its root.
  if (ai) freeze["tag"] = "AIMoto";
  freeze["components"] = Json::array({
      {{"type", "BoxCollider"}, {"center", vec(model.boxCentre)}, {"size", vec(model.boxSize)}},
      {{"type", "FreezeCollider"},
       {"motor", node("MainBody")},
       {"boxCol", {{"node", "freezeCollider"}, {"component", "BoxCollider"}}},
       {"normalColliderSize", vec(model.boxSize)},
       {"crashColliderSize", vec(crashSize)}},
  });

  Json root{{"name", "moto"}};
  if (ai) root["tag"] = "AIMoto";
  root["layer"] = "Moto";
  root["components"] = components;
  root["children"] = Json::array({
      wheelNode("AxleFront", "wheelFront", model.frontWheelCentre, rest[0], model.wheelFront),
      wheelNode("AxleBack", "wheelBack", model.rearWheelCentre, rest[1], model.wheelBack),
      mainBody,
      freeze,
      lookTarget,
      skinRoot,
      soundTemplate(),
      engineSoundSets(),
  });
  if (!ai) root["children"].push_back(views);
  return root;
}

}  // namespace rivora::bikecook
