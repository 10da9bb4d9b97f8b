#include "platform/core/Layers.h"

namespace rv {
namespace {

constexpr std::array<std::string_view, Layers::COUNT> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Road", "Moto", "PlayerMoto", "MiniMap",
};

}  // namespace

std::string_view Layers::name(int layer) {
  if (layer < 0 || layer >= COUNT) return "";
  return kNames[static_cast<size_t>(layer)];
}

int Layers::fromName(std::string_view n) {
  if (n.empty()) return -1;
  for (int i = 0; i < COUNT; ++i)
    if (kNames[static_cast<size_t>(i)] == n) return i;
  return -1;
}

unsigned Layers::mask(std::initializer_list<std::string_view> names) {
  unsigned m = 0;
  for (std::string_view n : names) {
    int l = fromName(n);
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace rv
