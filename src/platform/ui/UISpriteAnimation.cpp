#include "platform/ui/UISpriteAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"

namespace rv {

void UISpriteAnimation::start() { rebuild(); }

void UISpriteAnimation::onEnable() { playing_ = true; }

void UISpriteAnimation::rebuild() {
  sprite_ = gameObject().getComponent<UISprite>();
  frames_.clear();
  if (sprite_ && sprite_->atlas)
    for (const auto& [name, s] : sprite_->atlas->sprites())  // a std::map: already in name order
      if (name.compare(0, namePrefix.size(), namePrefix) == 0) frames_.push_back(name);
  reset();
}

void UISpriteAnimation::reset() {
  time_ = 0.f;
  index_ = 0;
  playing_ = true;
  if (sprite_ && !frames_.empty()) sprite_->spriteName = frames_[0];
}

void UISpriteAnimation::update() {
  if (!sprite_ || frames_.size() < 2 || framesPerSecond <= 0.f || !playing_) return;
  time_ += time().unscaledDeltaTime;
  const float step = 1.f / framesPerSecond;
  while (time_ >= step) {
    time_ -= step;
    ++index_;
    if (index_ >= static_cast<int>(frames_.size())) {
      if (loop) {
        index_ = 0;
      } else {
        index_ = static_cast<int>(frames_.size()) - 1;
        playing_ = false;
        break;
      }
    }
  }
  const std::string& name = frames_[static_cast<std::size_t>(index_)];
  if (sprite_->spriteName != name) sprite_->spriteName = name;
}

}  // namespace rv
