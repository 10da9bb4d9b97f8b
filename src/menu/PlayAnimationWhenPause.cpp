#include "menu/PlayAnimationWhenPause.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rivora {

PlayAnimationWhenPause* PlayAnimationWhenPause::_instance = nullptr;

PlayAnimationWhenPause* PlayAnimationWhenPause::instance() {
  if (!_instance) rv::Log::error("PlayAnimationWhenPause instance is null, please assgin it to a gameobject");
  return _instance;
}

void PlayAnimationWhenPause::awake() {
  if (_instance && _instance != this) {
    rv::Log::error("PlayAnimationWhenPause should be singleton");
    return;
  }
  _instance = this;
  lastRealTime = time().realtimeSinceStartup;
}

void PlayAnimationWhenPause::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

bool PlayAnimationWhenPause::isPlaying(const Anim& anim) const {
  for (const Anim& a : animList)
    if (a == anim) return true;
  return false;
}

bool PlayAnimationWhenPause::isContinuousAnim(const Anim& anim) {
  const rv::UIAnimation::State* s = anim.state();
  return s && (s->wrapMode == rv::UIAnimation::WrapMode::Loop || s->wrapMode == rv::UIAnimation::WrapMode::PingPong);
}

void PlayAnimationWhenPause::playAnimation(const Anim& anim, AnimtionEndMethod onEnd) {
  if (isPlaying(anim)) return;
  rv::UIAnimation::State* s = anim.state();
  if (!s) return;
  // The clip's length is known to the animation only once it has played; ask it, then go on from the old time.
  const float at = s->time;
  anim.animation->play(anim.clip);
  s->time = at;
  s->enabled = true;
  s->weight = 1.f;
  animList.push_back(anim);
  animEndDelegateList.push_back(std::move(onEnd));
  animTimeFlagList.push_back(s->length - s->time);
}

void PlayAnimationWhenPause::end(std::size_t index) {
  const Anim anim = animList[index];
  AnimtionEndMethod onEnd = std::move(animEndDelegateList[index]);
  animList.erase(animList.begin() + static_cast<std::ptrdiff_t>(index));
  animEndDelegateList.erase(animEndDelegateList.begin() + static_cast<std::ptrdiff_t>(index));
  animTimeFlagList.erase(animTimeFlagList.begin() + static_cast<std::ptrdiff_t>(index));
  if (rv::UIAnimation::State* s = anim.state()) {
    s->time = 0.f;
    s->enabled = false;
    s->weight = 0.f;
  }
  // Last, so that a callback may play the animation again or stop others.
  if (onEnd) onEnd(anim);
}

void PlayAnimationWhenPause::stopAnimation(const Anim& anim) {
  for (std::size_t i = 0; i < animList.size(); ++i)
    if (animList[i] == anim) {
      end(i);
      return;
    }
}

void PlayAnimationWhenPause::update() {
  if (!owner()) return;
  const double now = time().realtimeSinceStartup;
  const float dt = static_cast<float>(now - lastRealTime);
  lastRealTime = now;
  // From the last entry to the first, so that ending one leaves the indices still to visit in place.
  for (std::size_t k = animList.size(); k-- > 0;) {
    if (k >= animList.size()) continue;  // a callback stopped others
    if (animTimeFlagList[k] < 0.f && !isContinuousAnim(animList[k])) {
      end(k);
      continue;
    }
    rv::UIAnimation::State* s = animList[k].state();
    if (!s) {
      end(k);
      continue;
    }
    s->time += dt;
    s->enabled = true;
    animTimeFlagList[k] -= dt;
    // The animation draws its clips where their times stand, wrapping them (its own step on scaled time adds
    // nothing while the game is paused).
    animList[k].animation->advance(0.f);
  }
}

}  // namespace rivora
