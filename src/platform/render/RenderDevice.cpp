/*
 * Finds a shader kind by exact, case-sensitive name in a small fixed table; an unknown name still
 * sets the result, to Standard, so the caller can draw with it.
 */
#include "platform/render/RenderDevice.h"

#include <utility>

namespace rv {

bool shaderKindFromName(std::string_view name, ShaderKind& out) {
  static constexpr std::pair<std::string_view, ShaderKind> NAMES[] = {
      {"Standard", ShaderKind::Standard},       {"Water", ShaderKind::Water},
      {"Unlit", ShaderKind::Unlit},             {"Transparent", ShaderKind::Transparent},
      {"Additive", ShaderKind::Additive},       {"Sky", ShaderKind::Sky},
  };
  for (const auto& [n, k] : NAMES)
    if (n == name) {
      out = k;
      return true;
    }
  out = ShaderKind::Standard;
  return false;
}

}  // namespace rv
