#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rv {

class UISprite;

/// Flips the sprite on its object through the atlas' sprites whose names start with `namePrefix`, in name
/// order, `framesPerSecond` a second, on unscaled time (it keeps moving in a paused game): the wrong-way warning,
/// spinners. Without `loop` it stops on the last frame. Disabling it leaves the current frame.
class UISpriteAnimation : public Behaviour<UISpriteAnimation> {
 public:
  std::string namePrefix;
  float framesPerSecond = 12.f;
  bool loop = true;

  std::string_view typeName() const override { return "UISpriteAnimation"; }
  void start() override;
  void update() override;
  void onEnable() override;

  /// Gathers the frames again (after changing the prefix or the atlas).
  void rebuild();
  int frameCount() const { return static_cast<int>(frames_.size()); }
  int frame() const { return index_; }
  bool isPlaying() const { return playing_; }
  /// From the first frame.
  void reset();

 private:
  UISprite* sprite_ = nullptr;
  std::vector<std::string> frames_;
  float time_ = 0.f;
  int index_ = 0;
  bool playing_ = true;
};

}  // namespace rv
