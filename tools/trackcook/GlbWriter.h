#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "trackcook/MeshPart.h"

namespace rivora::trackcook {

/// A material as the glTF file names it: the engine pairs it with a material resource of the same role.
struct GlbMaterial {
  std::string name;
  std::array<double, 4> colour{1.0, 1.0, 1.0, 1.0};
  bool doubleSided = false;
};

/// Writes parts as a glTF binary: one root node named after the model with one child node and mesh per part
/// (both named after the part), one primitive each, drawn with the part's material. Empty parts are left out.
/// The same parts always give the same bytes.
class GlbWriter {
 public:
  static std::vector<std::uint8_t> write(const std::string& modelName, const std::vector<const MeshPart*>& parts,
                                         const std::vector<GlbMaterial>& materials);
};

}  // namespace rivora::trackcook
