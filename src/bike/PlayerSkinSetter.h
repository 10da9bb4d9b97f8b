#pragma once
#include <array>
#include <string>
#include <vector>

#include "bike/MeshRen.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace rv {
class Material;
class MeshRenderer;
}  // namespace rv

namespace rivora {

/// Paints a bike in one of its five skins and dresses its rider to match: the player's bike in the skin chosen in
/// the garage, an AI bike in a random skin with a random rider colour.
///
/// The template names the bike's renderers and each skin's renderers by paths below the bike's root; they are found
/// when the component wakes. A skin renderer is never drawn: it only carries the materials that its part takes.
class PlayerSkinSetter : public rv::Behaviour<PlayerSkinSetter> {
 public:
  static constexpr int skinCount = 5;

  /// Paths below the bike's root of one skin's renderers, as the template gives them ("" for none).
  struct MeshRenPaths {
    std::string meshBody, meshSteer, meshForkFront, meshForkRear, meshWheelRear, meshWheelFront, meshTambahan;
    ColorBody colorB = ColorBody::merah;
  };
  /// Paths of the bike's own renderers per part.
  struct PartPaths {
    std::vector<std::string> meshBody, meshSteer, meshForkFront, meshForkRear, meshWheelRear, meshWheelFront,
        meshTambahan;
  };

  PlayerSkinSetter() = default;
  PlayerSkinSetter(const PlayerSkinSetter&) = default;

  // --- the bike's renderers, by part ---
  std::vector<rv::MeshRenderer*> meshBody, meshSteer, meshForkFront, meshForkRear, meshWheelRear, meshWheelFront,
      meshTambahan;
  std::vector<MeshRen> skinsObj;          ///< the skins, index = colour index
  rv::MeshRenderer* skinnedHuman = nullptr;  ///< the rider: material 0 the helmet, 1 the suit (null until a rider rides)
  std::vector<rv::Color> colorAi;        ///< rider colours for AI bikes
  int posSkin = 0;                       ///< the skin applied
  bool tesSkin = false;                  ///< set to re-apply `posSkin` once (for looking at skins)

  PartPaths partPaths;
  std::vector<MeshRenPaths> skinPaths;
  std::string skinnedHumanPath;  ///< path below the bike's root of the rider's renderer

  /// Paints the bike: 0 for the player's bike (the garage's colour), 1 for an AI bike (a random skin).
  void SetSkin(int isAi);
  /// The helmet and suit texture names of a suit colour; two empty names for an unknown one.
  static std::array<std::string, 2> GetMatBody(ColorBody colorB);
  /// Gives every renderer of `bikeRenderers` the materials of `skin`; nothing for an empty list or no skin.
  static void ChangeMatBike(const std::vector<rv::MeshRenderer*>& bikeRenderers, const rv::MeshRenderer* skin);
  /// Paints the bike with skin record `skin`; false when there is no such record.
  bool applySkin(int skin);

  void awake() override;
  void update() override;

 private:
  void dressRider(const std::string& helmet, const std::string& suit);
  /// The rider's material `index`, or null.
  rv::Material* riderMaterial(int index) const;
  void setRiderTexture(int materialIndex, const std::string& path);
  void dressForRace(ColorBody colorB);

  mutable std::array<bool, 2> ownRiderMaterials_{};  // the rider's materials were copied for this bike
};

}  // namespace rivora
