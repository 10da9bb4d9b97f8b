#include "platform/resources/Material.h"

#include <nlohmann/json.hpp>

#include "platform/resources/JsonFile.h"
#include "platform/resources/Resources.h"

namespace rv {
namespace {

bool readColor(const nlohmann::json& v, Color& out) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
  for (const auto& c : v)
    if (!c.is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f};
  return true;
}

bool readVector2(const nlohmann::json& v, Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

}  // namespace

Color Material::getColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

float Material::getFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

const std::shared_ptr<Texture>& Material::getTexture(std::string_view name) const {
  static const std::shared_ptr<Texture> none;
  auto it = textures_.find(name);
  return it == textures_.end() ? none : it->second;
}

std::shared_ptr<Material> Material::parse(const std::string& bytes, const std::filesystem::path& path,
                                          Resources& store) {
  const std::string file = path.string();
  auto fail = [&file](const std::string& at, std::string_view message) {
    JsonFile::error(file, at, message);
    return std::shared_ptr<Material>();
  };
  nlohmann::json doc;
  if (!JsonFile::parse(bytes, file, doc)) return nullptr;
  if (!doc.is_object()) return fail("", "expected an object");
  auto m = std::make_shared<Material>();
  for (const auto& [key, value] : doc.items()) {
    const std::string at = JsonFile::pointer("", key);
    if (key == "shader") {
      if (!value.is_string()) return fail(at, "expected a string");
      m->shader_ = value.get<std::string>();
    } else if (key == "colors" || key == "floats" || key == "textures") {
      if (!value.is_object()) return fail(at, "expected an object of named values");
      for (const auto& [name, v] : value.items()) {
        const std::string vat = JsonFile::pointer(at, name);
        if (key == "colors") {
          Color c;
          if (!readColor(v, c)) return fail(vat, "expected a colour [r, g, b] or [r, g, b, a]");
          m->colors_[name] = c;
        } else if (key == "floats") {
          if (!v.is_number()) return fail(vat, "expected a number");
          m->floats_[name] = v.get<float>();
        } else if (v.is_null()) {
          m->textures_[name] = nullptr;
        } else if (!v.is_string()) {
          return fail(vat, "expected a texture path or null");
        } else {
          const std::string texture = v.get<std::string>();
          std::shared_ptr<Texture> t = store.load<Texture>(texture);
          if (!t && texture != "null") {
            JsonFile::error(file, vat, "texture \"" + texture + "\" not found");
            m->missingTextures_.insert(name);
          }
          m->textures_[name] = std::move(t);
        }
      }
    } else if (key == "mainTextureOffset" || key == "mainTextureScale") {
      Vector2& target = key == "mainTextureOffset" ? m->mainTextureOffset_ : m->mainTextureScale_;
      if (!readVector2(value, target)) return fail(at, "expected [u, v]");
    } else {
      return fail(at, "unknown key");
    }
  }
  return m;
}

}  // namespace rv
