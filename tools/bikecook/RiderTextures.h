#pragma once
#include <map>
#include <string>

#include "trackcook/Image.h"

namespace rivora::bikecook {

using trackcook::Image;

/// The rider's textures, by resource path:
///
/// - playertex/helm_<colour>, body_<colour> (red, yellow, pink, blue, green): the helmet and suit of each skin;
/// - playertex/Helm_X, Body_X: the same designs in white, which an AI rider's material colour tints;
/// - playertex/HelmTex, BodyTex: the free-ride rider's plain black kit;
/// - playerTexture/player_01 .. player_05: the menu rider, helmet on the top half and suit below, in the colours of
///   skins 0..4.
///
/// Each is 128 × 128; the designs run across the whole texture so that any unwrap of a helmet or suit shows them.
class RiderTextures {
 public:
  static std::map<std::string, Image> make();
};

}  // namespace rivora::bikecook
