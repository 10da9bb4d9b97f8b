/*
 * Turns bike definitions into the meshes, prefabs, materials and textures of one output folder.
 * The cook step reads the definitions and goes on to write only if they are free of errors.
 * Writing builds one model per bike and puts out its meshes and prefabs straight away, while
 * materials are gathered by path and written once after the last bike, followed by the assets all
 * bikes share. Problems are collected in the result and do not stop the writing, so a result with
 * errors may still have left files in the folder.
 */
#include "bikecook/BikeCooker.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "cook/CookOutput.h"
#include "bikecook/BikeModel.h"
#include "bikecook/BikePrefab.h"
#include "bikecook/BikeShapes.h"
#include "bikecook/EffectAssets.h"
#include "bikecook/RiderRig.h"
#include "bikecook/RiderTextures.h"
#include "trackcook/GlbWriter.h"

namespace rivora::bikecook {

namespace fs = std::filesystem;
using cook::CookOutput;

namespace {

// Packs the parts into one binary model with one material entry per distinct name, in order of
// first use. The list holds pointers into `parts`, which therefore has to outlive the write call.
std::string glb(const BikeDefinition& bike, const std::string& name, const std::vector<MeshPart>& parts) {
  std::vector<const MeshPart*> list;
  std::vector<trackcook::GlbMaterial> materials;
  for (const MeshPart& p : parts) {
    list.push_back(&p);
    if (std::any_of(materials.begin(), materials.end(), [&](const auto& m) { return m.name == p.material(); }))
      continue;
    trackcook::GlbMaterial m;
    m.name = p.material();
    m.colour = BikePrefab::colourOf(bike, p.material());
    materials.push_back(m);
  }
  const std::vector<std::uint8_t> bytes = trackcook::GlbWriter::write(name, list, materials);
  return {bytes.begin(), bytes.end()};
}

// Re-expresses parts given in the whole bike's space in the frame of a node at `origin`, tilted by
// `pitch`.
std::vector<MeshPart> inFrame(const std::vector<MeshPart>& parts, const Vec3& origin, double pitch) {
  std::vector<MeshPart> out;
  for (const MeshPart& p : parts) out.push_back(BikeShapes::inFrame(p, origin, pitch));
  return out;
}

}  // namespace

BikeCookResult BikeCooker::cook(const fs::path& definitions, const fs::path& out) {
  std::vector<std::string> errors;
  const std::vector<BikeDefinition> bikes = BikeDefinitionReader::load(definitions, errors);
  // A single bad definition means that nothing is written, not even for the good bikes.
  BikeCookResult result = errors.empty() ? write(bikes, out) : BikeCookResult{};
  result.errors.insert(result.errors.begin(), errors.begin(), errors.end());
  return result;
}

BikeCookResult BikeCooker::write(const std::vector<BikeDefinition>& bikes, const fs::path& out) {
  BikeCookResult result;
  std::vector<std::string>& errors = result.errors;
  std::set<std::string> defined;
  for (const BikeDefinition& b : bikes) defined.insert(b.name);
  std::string missing;
  // Gathers the absent names into one message, such as "moto3, moto7", instead of an error for
  // each.
  for (int i = 1; i <= bikeCount; ++i)
    if (!defined.count("moto" + std::to_string(i)))
      missing += (missing.empty() ? "moto" : ", moto") + std::to_string(i);
  if (!missing.empty())
    errors.push_back("bikes: " + missing + " not defined; the game needs moto1..moto" + std::to_string(bikeCount));
  for (const std::string& name : defined) {
    // Relies on names of the form moto<number>, which the reader enforces; a name without digits
    // after its first four characters would make the conversion throw.
    const int number = std::stoi(name.substr(4));
    if (number < 1 || number > bikeCount)
      errors.push_back(name + ": the game has no such bike (moto1..moto" + std::to_string(bikeCount) + ")");
  }

  // Keyed by path, so a material several bikes name is written once, and in sorted order. The last
  // content assigned to a path wins.
  std::map<std::string, BikePrefab::Json> materials;
  for (const BikeDefinition& bike : bikes) {
    const BikeModel model = BikeModel::build(bike);
    const int triangles = model.triangles();
    // Going over the budget is reported, but the bike's files are still written.
    if (triangles > triangleBudget)
      errors.push_back(bike.name + ": the model has " + std::to_string(triangles) + " triangles; at most " +
                       std::to_string(triangleBudget) + " are allowed");
    const fs::path models = out / "moto/models";
    CookOutput::write(models / (bike.name + ".glb"), glb(bike, bike.name, model.assembled()), errors);
    // The origin and tilt of the node that will carry each group. Only the steering is tilted; the
    // other groups are just shifted.
    const struct {
      const char* group;
      const std::vector<MeshPart>& parts;
      Vec3 origin;
      double pitch;
    } groups[] = {{"body", model.body, model.mainBodyOrigin, 0.0},
                  {"steer", model.steer, model.steeringHead, model.steerPitch},
                  {"wheelFront", model.wheelFront, model.frontWheelCentre, 0.0},
                  {"wheelBack", model.wheelBack, model.rearWheelCentre, 0.0}};
    for (const auto& g : groups) {
      const std::string name = bike.name + "_" + g.group;
      CookOutput::write(models / (name + ".glb"), glb(bike, name, inFrame(g.parts, g.origin, g.pitch)), errors);
    }
    // Both variants come from the same model and differ only by the flag.
    for (const auto& [folder, ai] : {std::pair{"moto", false}, std::pair{"moto_ai", true}})
      CookOutput::write(out / folder / (bike.name + ".prefab.json"), BikePrefab::make(bike, model, ai).dump(1) + "\n",
                        errors);
    CookOutput::write(out / (BikePrefab::showPath(bike) + ".prefab.json"),
                      BikePrefab::makeShow(bike, model).dump(1) + "\n", errors);
    for (auto& [path, content] : BikePrefab::materials(bike)) materials[path] = content;
    result.bikes.push_back({bike.name, bike.look.style, triangles, bike.restTravel()});
  }
  for (const auto& [path, content] : EffectAssets::materials()) materials[path] = content;
  for (const auto& [path, content] : RiderRig::materials()) materials[path] = content;
  const std::vector<std::uint8_t> rider = RiderRig::meshGlb();
  CookOutput::write(out / (std::string(RiderRig::meshPath) + ".glb"), rider, errors);
  for (const auto& [path, content] : materials)
    CookOutput::write(out / (path + ".mat.json"), content.dump(1) + "\n", errors);
  for (const auto& [path, content] : EffectAssets::prefabs())
    CookOutput::write(out / (path + ".prefab.json"), content.dump(1) + "\n", errors);
  std::map<std::string, trackcook::Image> pictures = RiderTextures::make();
  // Unlike the assignments to the materials above, merge keeps the entry already there, so a rider
  // texture wins over an effect texture with the same path.
  pictures.merge(EffectAssets::textures());
  for (const auto& [path, image] : pictures) {
    const std::vector<std::uint8_t> png = image.png();
    CookOutput::write(out / (path + ".png"), png, errors);
  }
  const std::vector<std::uint8_t> quad = EffectAssets::shadowQuad();
  CookOutput::write(out / "moto/models/shadowBlob.glb", quad, errors);
  const std::vector<std::uint8_t> lines = EffectAssets::speedLinesQuad();
  CookOutput::write(out / (std::string(EffectAssets::speedLinesMeshPath) + ".glb"), lines, errors);
  return result;
}

}  // namespace rivora::bikecook
