#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/resources/Asset.h"
#include "platform/resources/Texture.h"

namespace rv {

class RenderTexture;
class Resources;

/// A shader name with its named properties (`.mat.json`). The main colour is the colour "_Color" and the main
/// texture the texture "_MainTex", as in the shaders.
///
/// File format, every key optional:
///   {"shader": "Standard", "colors": {"_Color": [r, g, b, a]}, "floats": {"_Glossiness": 0.5},
///    "textures": {"_MainTex": "textures/road" or null}, "mainTextureOffset": [u, v], "mainTextureScale": [u, v]}
/// A loaded material is shared by everything that uses it: changing it changes them all.
///
/// The renderer knows these shaders (an unknown name is reported once and drawn as "Standard"):
///   "Standard"     lit: _MainTex × _Color × vertex colour, by the scene's ambient colour and sun, fogged; opaque
///   "Unlit"        _MainTex × _Color × vertex colour, fogged; opaque
///   "Water"        "Standard" with a sun highlight and a slowly drifting texture, blended by _Color's alpha
///   "Transparent"  _MainTex × _Color × vertex colour, alpha-blended after the opaque pass, back to front, no depth
///                  write (skid marks fade by vertex alpha, blob shadows use a soft texture)
///   "Additive"     _MainTex × _Color × vertex colour added to what is behind, no depth write (glows, sparks)
///   "Sky"          the scene's sky (RenderSettings::skyMaterial): _MainTex a panorama (longitude across, the
///                  zenith at the top row) or a vertical gradient, × _Color
/// "Standard" and "Unlit" surfaces whose texture has texels with alpha below the float "_Cutoff" (0.5 when unset)
/// are alpha-tested: those texels are not drawn (tree cards, fences); the rest stays opaque.
/// Particle systems draw with "Transparent" or "Additive" (any other shader is taken as "Transparent").
/// _MainTex may instead be a camera's target image (`setMainRenderTexture`, the minimap); it then wins over the
/// texture. Textures repeat and are mipmapped. A texture the file names but that did not load is drawn magenta.
class Material : public Asset {
 public:
  static constexpr std::string_view COLOR = "_Color";
  static constexpr std::string_view MAIN_TEX = "_MainTex";

  Material() = default;
  explicit Material(std::string shader) : shader_(std::move(shader)) {}

  const std::string& shader() const { return shader_; }
  void setShader(std::string shader) { shader_ = std::move(shader); }

  Color color() const { return getColor(COLOR); }
  void setColor(const Color& c) { setColor(COLOR, c); }
  const std::shared_ptr<Texture>& mainTexture() const { return getTexture(MAIN_TEX); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture(MAIN_TEX, std::move(t)); }
  /// A camera's target image shown as _MainTex (null: the texture is shown).
  const std::shared_ptr<RenderTexture>& mainRenderTexture() const { return mainRenderTexture_; }
  void setMainRenderTexture(std::shared_ptr<RenderTexture> t) { mainRenderTexture_ = std::move(t); }
  /// True when the file named this texture but it did not load (the renderer shows the fallback colour); setting
  /// the texture clears it.
  bool textureMissing(std::string_view name) const { return missingTextures_.count(name) != 0; }
  /// Texture coordinates are scaled, then offset (both in texture widths).
  const Vector2& mainTextureOffset() const { return mainTextureOffset_; }
  void setMainTextureOffset(const Vector2& o) { mainTextureOffset_ = o; }
  const Vector2& mainTextureScale() const { return mainTextureScale_; }
  void setMainTextureScale(const Vector2& s) { mainTextureScale_ = s; }

  /// Unset colours read white, unset floats 0, unset textures null.
  Color getColor(std::string_view name) const;
  void setColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }
  bool hasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
  float getFloat(std::string_view name) const;
  void setFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  const std::shared_ptr<Texture>& getTexture(std::string_view name) const;
  void setTexture(std::string_view name, std::shared_ptr<Texture> t) {
    if (auto it = missingTextures_.find(name); it != missingTextures_.end()) missingTextures_.erase(it);
    textures_[std::string(name)] = std::move(t);
  }

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

  /// Reads a material file; textures load through `store`. Null with the error reported when the file is bad; a
  /// texture that is missing is reported and left null.
  static std::shared_ptr<Material> parse(const std::string& bytes, const std::filesystem::path& file,
                                         Resources& store);

 private:
  std::string shader_ = "Standard";
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  Vector2 mainTextureOffset_{0.f, 0.f};
  Vector2 mainTextureScale_{1.f, 1.f};
  std::shared_ptr<RenderTexture> mainRenderTexture_;
  std::set<std::string, std::less<>> missingTextures_;
};

}  // namespace rv
