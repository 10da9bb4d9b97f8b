#include "bike/PlayerSkinSetter.h"

#include "bike/RaceStatus.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace rivora {

namespace {

rv::MeshRenderer* rendererAt(const rv::Transform& root, const std::string& path, const char* field) {
  if (path.empty()) return nullptr;
  rv::Transform* t = root.find(path);
  rv::MeshRenderer* r = t ? t->gameObject().getComponent<rv::MeshRenderer>() : nullptr;
  if (!r)
    rv::Log::error("PlayerSkinSetter on \"", root.gameObject().name(), "\": ", field, " names \"", path, "\", ",
                   t ? "which has no MeshRenderer" : "which is not below the bike", "; left out");
  return r;
}

void renderersAt(const rv::Transform& root, const std::vector<std::string>& paths, std::vector<rv::MeshRenderer*>& out,
                 const char* field) {
  if (paths.empty()) return;
  out.clear();
  for (const std::string& p : paths)
    if (rv::MeshRenderer* r = rendererAt(root, p, field)) out.push_back(r);
}

}  // namespace

void PlayerSkinSetter::awake() {
  const rv::Transform& root = transform();
  ownRiderMaterials_ = {};
  if (!skinnedHumanPath.empty()) skinnedHuman = rendererAt(root, skinnedHumanPath, "skinnedHuman");
  const PartPaths& p = partPaths;
  renderersAt(root, p.meshBody, meshBody, "meshBody");
  renderersAt(root, p.meshSteer, meshSteer, "meshSteer");
  renderersAt(root, p.meshForkFront, meshForkFront, "meshForkFront");
  renderersAt(root, p.meshForkRear, meshForkRear, "meshForkRear");
  renderersAt(root, p.meshWheelRear, meshWheelRear, "meshWheelRear");
  renderersAt(root, p.meshWheelFront, meshWheelFront, "meshWheelFront");
  renderersAt(root, p.meshTambahan, meshTambahan, "meshTambahan");
  if (!skinPaths.empty()) {
    skinsObj.clear();
    for (const MeshRenPaths& s : skinPaths) {
      MeshRen m;
      m.meshBody = rendererAt(root, s.meshBody, "skinsObj.meshBody");
      m.meshSteer = rendererAt(root, s.meshSteer, "skinsObj.meshSteer");
      m.meshForkFront = rendererAt(root, s.meshForkFront, "skinsObj.meshForkFront");
      m.meshForkRear = rendererAt(root, s.meshForkRear, "skinsObj.meshForkRear");
      m.meshWheelRear = rendererAt(root, s.meshWheelRear, "skinsObj.meshWheelRear");
      m.meshWheelFront = rendererAt(root, s.meshWheelFront, "skinsObj.meshWheelFront");
      m.meshTambahan = rendererAt(root, s.meshTambahan, "skinsObj.meshTambahan");
      m.colorB = s.colorB;
      skinsObj.push_back(m);
    }
  }
}

std::array<std::string, 2> PlayerSkinSetter::GetMatBody(ColorBody colorB) {
  switch (colorB) {
    case ColorBody::merah: return {"helm_red", "body_red"};
    case ColorBody::kuning: return {"helm_yellow", "body_yellow"};
    case ColorBody::pink: return {"helm_pink", "body_pink"};
    case ColorBody::biru: return {"helm_blue", "body_blue"};
    case ColorBody::hijau: return {"helm_green", "body_green"};
  }
  return {"", ""};
}

void PlayerSkinSetter::ChangeMatBike(const std::vector<rv::MeshRenderer*>& bikeRenderers,
                                     const rv::MeshRenderer* skin) {
  if (bikeRenderers.empty() || !skin) return;
  for (rv::MeshRenderer* r : bikeRenderers)
    if (r) r->materials = skin->materials;
}

bool PlayerSkinSetter::applySkin(int skin) {
  if (skin < 0 || skin >= static_cast<int>(skinsObj.size())) return false;
  const MeshRen& s = skinsObj[static_cast<std::size_t>(skin)];
  ChangeMatBike(meshBody, s.meshBody);
  ChangeMatBike(meshForkFront, s.meshForkFront);
  ChangeMatBike(meshForkRear, s.meshForkRear);
  ChangeMatBike(meshSteer, s.meshSteer);
  ChangeMatBike(meshWheelFront, s.meshWheelFront);
  ChangeMatBike(meshWheelRear, s.meshWheelRear);
  ChangeMatBike(meshTambahan, s.meshTambahan);
  return true;
}

void PlayerSkinSetter::SetSkin(int isAi) {
  if (isAi) {
    // A bike short of a full set keeps its template paint; its rider still gets a colour.
    if (static_cast<int>(skinsObj.size()) == skinCount) {
      posSkin = engine().random().range(0, skinCount);
      if (!applySkin(posSkin)) return;
    }
    if (colorAi.empty()) return;
    const rv::Color c =
        colorAi[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(colorAi.size())))];
    dressRider("playertex/Helm_X", "playertex/Body_X");
    for (int m : {0, 1})
      if (rv::Material* mat = riderMaterial(m)) mat->setColor(c);
    return;
  }
  posSkin = GlobalData::currentColorIndex;
  if (!applySkin(posSkin)) return;
  if (RaceStatus::current && RaceStatus::current->freeRide())
    dressRider("playertex/HelmTex", "playertex/BodyTex");
  else
    dressForRace(skinsObj[static_cast<std::size_t>(posSkin)].colorB);
}

void PlayerSkinSetter::update() {
  if (!tesSkin) return;
  tesSkin = false;
  if (applySkin(posSkin)) dressForRace(skinsObj[static_cast<std::size_t>(posSkin)].colorB);
}

void PlayerSkinSetter::dressForRace(ColorBody colorB) {
  const std::array<std::string, 2> names = GetMatBody(colorB);
  dressRider("playertex/" + names[0], "playertex/" + names[1]);
}

void PlayerSkinSetter::dressRider(const std::string& helmet, const std::string& suit) {
  setRiderTexture(0, helmet);
  setRiderTexture(1, suit);
}

rv::Material* PlayerSkinSetter::riderMaterial(int index) const {
  if (!skinnedHuman || index >= static_cast<int>(skinnedHuman->materials.size())) return nullptr;
  std::shared_ptr<rv::Material>& m = skinnedHuman->materials[static_cast<std::size_t>(index)];
  if (!m) return nullptr;
  // Rider materials are shared resources: this rider gets its own copy before its colours change, or every rider
  // of the race would wear the last one's.
  if (!ownRiderMaterials_[static_cast<std::size_t>(index)]) {
    m = std::make_shared<rv::Material>(*m);
    ownRiderMaterials_[static_cast<std::size_t>(index)] = true;
  }
  return m.get();
}

void PlayerSkinSetter::setRiderTexture(int materialIndex, const std::string& path) {
  rv::Material* mat = riderMaterial(materialIndex);
  if (!mat) return;
  rv::Resources& store = engine().resources();
  if (!store.exists(typeid(rv::Texture), path)) {
    rv::Log::error("PlayerSkinSetter on \"", gameObject().name(), "\": no rider texture \"", path, "\"");
    return;
  }
  mat->setMainTexture(store.load<rv::Texture>(path));
}

}  // namespace rivora
