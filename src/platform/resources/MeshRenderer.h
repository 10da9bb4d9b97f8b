#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/resources/Material.h"

namespace rv {

/// Draws the object's MeshFilter mesh: submesh i with material i (the last material for any submesh beyond them).
/// A disabled renderer draws nothing.
class MeshRenderer : public Behaviour<MeshRenderer> {
 public:
  std::vector<std::shared_ptr<Material>> materials;

  /// The first material, or null.
  const std::shared_ptr<Material>& material() const;
  std::string_view typeName() const override { return "MeshRenderer"; }
};

}  // namespace rv
