#pragma once
// A flat static mesh road (the kind every track is made of) for bikes that ride kilometres. Not a box: the wheels'
// ray casts lose a box that is kilometres long.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/MeshCollider.h"

namespace rivora::biketest {

/// Top at y = 0, from z = `start` to `end` and `halfWidth` either side of x = 0 (m), tagged and layered as the
/// tracks' asphalt. The 50 m squares are offset so that a bike on x = 0 never rides along a triangle edge.
inline rv::GameObject& meshRoad(rv::Engine& engine, float halfWidth, float start, float end) {
  constexpr float cell = 50.f;
  const int across = static_cast<int>(2.f * halfWidth / cell);
  const int along = static_cast<int>((end - start) / cell);
  std::vector<rv::Vector3> positions;
  std::vector<std::uint32_t> indices;
  for (int k = 0; k <= along; ++k)
    for (int j = 0; j <= across; ++j)
      positions.push_back({-halfWidth + 0.3f + static_cast<float>(j) * cell, 0.f, start + static_cast<float>(k) * cell});
  const auto row = static_cast<std::uint32_t>(across + 1);
  for (int k = 0; k < along; ++k)
    for (int j = 0; j < across; ++j) {
      const std::uint32_t a = static_cast<std::uint32_t>(k) * row + static_cast<std::uint32_t>(j);
      indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
    }
  rv::GameObject& g = engine.createObject("road");
  g.setTag("Road");
  g.setLayer(rv::Layers::Road);
  g.addComponent<rv::MeshCollider>()->setMesh(std::move(positions), std::move(indices));
  return g;
}

}  // namespace rivora::biketest
