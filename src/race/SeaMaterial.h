#pragma once
#include <string>

#include "platform/core/Component.h"

namespace rivora {

enum class SeaType { WaterAGT = 0, SeaAGT = 1, SeaMala = 2 };

/// Chooses the material of a track's sea or water surface by device capability, when it is created.
class SeaMaterial : public rv::Behaviour<SeaMaterial> {
 public:
  SeaType currentSea = SeaType::WaterAGT;

  void awake() override;
  /// The material resource for a sea type on a good device or not.
  static std::string materialPath(SeaType sea, bool goodDevice);
};

}  // namespace rivora
