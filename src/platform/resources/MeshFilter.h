#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/resources/Mesh.h"

namespace rv {

/// The mesh an object draws (with its MeshRenderer) or collides with (a mesh collider).
class MeshFilter : public Behaviour<MeshFilter> {
 public:
  std::shared_ptr<Mesh> mesh;

  std::string_view typeName() const override { return "MeshFilter"; }
};

}  // namespace rv
