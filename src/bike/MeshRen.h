#pragma once
#include <string>

#include "bike/ColorBody.h"

namespace rv {
class MeshRenderer;
}

namespace rivora {

/// One paint scheme of a bike: for each part a renderer whose materials carry the scheme's paint (null where the
/// scheme leaves the part alone), and the rider's suit colour that goes with it.
struct MeshRen {
  rv::MeshRenderer* meshBody = nullptr;
  rv::MeshRenderer* meshSteer = nullptr;
  rv::MeshRenderer* meshForkFront = nullptr;
  rv::MeshRenderer* meshForkRear = nullptr;
  rv::MeshRenderer* meshWheelRear = nullptr;
  rv::MeshRenderer* meshWheelFront = nullptr;
  rv::MeshRenderer* meshTambahan = nullptr;
  ColorBody colorB = ColorBody::merah;
};

}  // namespace rivora
