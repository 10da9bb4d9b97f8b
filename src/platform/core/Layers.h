#pragma once
#include <array>
#include <string>
#include <string_view>

namespace rv {

/// The 32 object layers and their names. Physics collides and queries by layer; cameras cull by layer.
class Layers {
 public:
  static constexpr int COUNT = 32;
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;
  static constexpr int Road = 8;
  static constexpr int Moto = 9;
  static constexpr int PlayerMoto = 10;
  static constexpr int MiniMap = 11;

  /// The layer's name, "" for an unnamed layer or one outside 0..31.
  static std::string_view name(int layer);
  /// The layer with that name, −1 when none has it.
  static int fromName(std::string_view name);
  /// Mask with the bits of the named layers; unknown names add nothing.
  static unsigned mask(std::initializer_list<std::string_view> names);
};

}  // namespace rv
