#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Color.h"
#include "platform/resources/Asset.h"

namespace rv {

class Resources;

/// A scene file (`scenes/<Name>.scene.json`):
///   {"renderSettings": {"ambientColor": [r, g, b, a], "skyMaterial": "materials/Sky" or null,
///                       "fog": true, "fogColor": [r, g, b, a], "fogStart": metres, "fogEnd": metres},
///    "objects": [object nodes, as in a prefab]}
/// References in the objects are paths whose first part names a top-level object ("Bike/Body").
class SceneAsset : public Asset {
 public:
  /// An asset the scene names: `type` is known for the sky material and nested prefabs; for `{"asset": ...}`
  /// field values only the component's configure knows it (`anyType`).
  struct AssetUse {
    std::string path;
    std::type_index type = typeid(void);
    bool anyType() const { return type == typeid(void); }
  };

  SceneAsset(nlohmann::json document, std::string source);
  ~SceneAsset() override;

  const nlohmann::json& json() const { return *json_; }
  const std::string& source() const { return file().empty() ? source_ : file(); }
  /// The "objects" array (an empty array when the file has none).
  const nlohmann::json& objects() const;
  bool hasAmbientColor() const { return hasAmbient_; }
  const Color& ambientColor() const { return ambient_; }
  /// "" when the scene has no sky material.
  const std::string& skyMaterial() const { return sky_; }
  /// The fog settings the file gives (each absent when it gives none).
  const std::optional<bool>& fog() const { return fog_; }
  const std::optional<Color>& fogColor() const { return fogColor_; }
  const std::optional<float>& fogStart() const { return fogStart_; }
  const std::optional<float>& fogEnd() const { return fogEnd_; }
  /// Every asset the file names, each once, in file order.
  const std::vector<AssetUse>& assetUses() const { return uses_; }

  /// Parses a scene file; null with the error reported when its top level or render settings are bad (the objects
  /// are checked when the scene is built).
  static std::shared_ptr<SceneAsset> parse(const std::string& bytes, const std::filesystem::path& file);

 private:
  std::unique_ptr<nlohmann::json> json_;
  std::string source_;
  bool hasAmbient_ = false;
  Color ambient_;
  std::string sky_;
  std::optional<bool> fog_;
  std::optional<Color> fogColor_;
  std::optional<float> fogStart_, fogEnd_;
  std::vector<AssetUse> uses_;
};

}  // namespace rv
