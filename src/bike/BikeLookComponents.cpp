#include "bike/BikeLookComponents.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bike/AI_RenderSkins.h"
#include "bike/BrakeMark.h"
#include "bike/FXManager.h"
#include "bike/PlayerControlInMenu.h"
#include "bike/PlayerMaterialInMenu.h"
#include "bike/PlayerSkinSetter.h"
#include "bike/Shadow.h"
#include "bike/Skidmarks.h"
#include "bike/WheelSkidmarks.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/FieldRecord.h"
#include "platform/resources/MeshRenderer.h"

namespace rivora {

NLOHMANN_JSON_SERIALIZE_ENUM(ColorBody, {{ColorBody::merah, "merah"},
                                         {ColorBody::kuning, "kuning"},
                                         {ColorBody::pink, "pink"},
                                         {ColorBody::biru, "biru"},
                                         {ColorBody::hijau, "hijau"}})

// One skin: {"meshBody": "skins/skin0/body", ..., "colorB": "biru"}; absent parts are left alone by the skin.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayerSkinSetter::MeshRenPaths, meshBody, meshSteer, meshForkFront,
                                                meshForkRear, meshWheelRear, meshWheelFront, meshTambahan, colorB)

namespace {

// "colorAi": [[r, g, b] or [r, g, b, a], ...]
bool readColours(rv::FieldReader& r, const char* key, std::vector<rv::Color>& out) {
  const nlohmann::json* v = r.raw(key);
  if (!v) return false;
  std::vector<rv::Color> colours;
  bool ok = v->is_array();
  for (std::size_t i = 0; ok && i < v->size(); ++i) {
    const nlohmann::json& c = (*v)[i];
    ok = c.is_array() && (c.size() == 3 || c.size() == 4);
    for (std::size_t k = 0; ok && k < c.size(); ++k) ok = c[k].is_number();
    if (ok)
      colours.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.f});
  }
  if (!ok) {
    r.fail(key, "expected an array of colours [r, g, b] or [r, g, b, a]");
    return false;
  }
  out = std::move(colours);
  return true;
}

void configurePlayerSkinSetter(PlayerSkinSetter& s, rv::FieldReader& r) {
  PlayerSkinSetter::PartPaths& p = s.partPaths;
  r.read("meshBody", p.meshBody);
  r.read("meshSteer", p.meshSteer);
  r.read("meshForkFront", p.meshForkFront);
  r.read("meshForkRear", p.meshForkRear);
  r.read("meshWheelRear", p.meshWheelRear);
  r.read("meshWheelFront", p.meshWheelFront);
  r.read("meshTambahan", p.meshTambahan);
  rv::readRecord(r, "skinsObj", s.skinPaths);
  r.read("skinnedHuman", s.skinnedHumanPath);
  readColours(r, "colorAi", s.colorAi);
  r.read("posSkin", s.posSkin);
  r.read("tesSkin", s.tesSkin);
  if (s.skinPaths.size() > static_cast<std::size_t>(PlayerSkinSetter::skinCount))
    r.fail("skinsObj", "a bike has at most five skins");
}

void configureSkidmarks(Skidmarks& s, rv::FieldReader& r) {
  r.read("maxMarks", s.maxMarks);
  r.read("markWidth", s.markWidth);
  r.read("groundOffset", s.groundOffset);
  r.read("minDistance", s.minDistance);
  if (s.maxMarks < 1) r.fail("maxMarks", "must be at least 1");
  if (!(s.markWidth > 0.f)) r.fail("markWidth", "must be > 0");
}

void configureBrakeMark(BrakeMark& b, rv::FieldReader& r) {
  r.read("brakeMark", b.brakeMarkPaths);
  r.read("wheelWidth", b.wheelWidth);
  r.read("markSectionLength", b.markSectionLength);
  r.read("groundOffset", b.groundOffset);
}

void configurePlayerControlInMenu(PlayerControlInMenu& p, rv::FieldReader& r) {
  r.readRef("playerBody", p.playerBody);
  r.readRef("materialCtrl", p.materialCtrl);
  if (std::vector<std::string> names; r.read("playerTextureName", names)) {
    if (names.size() == p.playerTextureName.size())
      std::copy(names.begin(), names.end(), p.playerTextureName.begin());
    else
      r.fail("playerTextureName", "expected five texture names, one per colour");
  }
}

void configureAIRenderSkins(AI_RenderSkins& a, rv::FieldReader& r) {
  r.readRef("chasisRen", a.chasisRen);
  r.readRef("sideRen", a.sideRen);
  r.readRef("personRen", a.personRen);
  readColours(r, "colorAi", a.colorAi);
}

}  // namespace

void registerBikeLookComponents(rv::ComponentRegistry& registry) {
  registry.registerType<FXManager>("FXManager", 0,
                                   [](FXManager& f, rv::FieldReader& r) { r.readRef("dustParticle", f.dustParticle); });
  registry.registerType<Skidmarks>("Skidmarks", 0, configureSkidmarks);
  registry.registerType<WheelSkidmarks>("WheelSkidmarks", 0, [](WheelSkidmarks& w, rv::FieldReader& r) {
    r.read("startSlipValue", w.startSlipValue);
  });
  registry.registerType<BrakeMark>("BrakeMark", 0, configureBrakeMark);
  registry.registerType<Shadow>("Shadow");
  registry.registerType<PlayerSkinSetter>("PlayerSkinSetter", 0, configurePlayerSkinSetter);
  registry.registerType<PlayerControlInMenu>("PlayerControlInMenu", 0, configurePlayerControlInMenu);
  registry.registerType<PlayerMaterialInMenu>("PlayerMaterialInMenu");
  registry.registerType<AI_RenderSkins>("AI_RenderSkins", 0, configureAIRenderSkins);
}

}  // namespace rivora
