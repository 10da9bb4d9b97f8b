#pragma once
// Small scenes for the renderer tests: a camera at the origin looking along +z, boxes and quads in front of it.
#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/MeshRenderer.h"

namespace rv::rendertest {

inline std::shared_ptr<Material> material(const char* shader, const Color& color) {
  auto m = std::make_shared<Material>(shader);
  m->setColor(color);
  return m;
}

/// A square of side 2 in the object's xy plane facing −z (towards a camera that looks along +z): wound clockwise
/// seen from there, unless `flipped`. Texture coordinates follow image files: v = 0 at the top edge.
inline std::shared_ptr<Mesh> quadMesh(bool flipped = false) {
  auto m = std::make_shared<Mesh>();
  m->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  m->normals.assign(4, {0, 0, -1});
  m->uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  m->indices = flipped ? std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3};
  m->recalculateBounds();
  return m;
}

/// A closed unit cube, every face wound clockwise seen from outside.
inline std::shared_ptr<Mesh> cubeMesh() {
  auto m = std::make_shared<Mesh>();
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    const Vector3 u = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 v = Vector3::cross(u, n);  // corners then run clockwise seen from outside
    const auto b = static_cast<std::uint32_t>(m->positions.size());
    for (const Vector3& p : {n * 0.5f - u * 0.5f - v * 0.5f, n * 0.5f - u * 0.5f + v * 0.5f,
                             n * 0.5f + u * 0.5f + v * 0.5f, n * 0.5f + u * 0.5f - v * 0.5f}) {
      m->positions.push_back(p);
      m->normals.push_back(n);
      m->uvs.push_back({0, 0});
    }
    m->indices.insert(m->indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  m->recalculateBounds();
  return m;
}

inline GameObject& meshObject(Engine& engine, const char* name, std::shared_ptr<Mesh> mesh,
                              std::shared_ptr<Material> mat, const Vector3& position, int layer = 0) {
  GameObject& o = engine.createObject(name);
  o.transform().setPosition(position);
  o.setLayer(layer);
  o.addComponent<MeshFilter>()->mesh = std::move(mesh);
  o.addComponent<MeshRenderer>()->materials = {std::move(mat)};
  return o;
}

inline Camera& camera(Engine& engine, const char* name = "Camera", const Vector3& position = {}) {
  GameObject& o = engine.createObject(name);
  o.transform().setPosition(position);
  Camera* c = o.addComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = {0.f, 0.f, 1.f, 1.f};
  return *c;
}

}  // namespace rv::rendertest
