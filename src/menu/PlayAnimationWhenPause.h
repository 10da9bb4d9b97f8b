#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UIAnimation.h"

namespace rivora {

/// Plays widget animations on real time, so that they move while the engine's time scale is 0 (a paused game).
/// One per scene: a second one logs an error and leaves the first in charge. Meant for clips that run on scaled
/// time (`UIAnimation::ignoreTimeScale` off); a clip on unscaled time already moves when paused and would run at
/// twice its speed here. An animation must be stopped here before its object is destroyed.
class PlayAnimationWhenPause : public rv::Behaviour<PlayAnimationWhenPause> {
 public:
  /// One clip of one widget animation.
  struct Anim {
    rv::UIAnimation* animation = nullptr;
    std::string clip;
    /// Its state, or null when the animation lacks the clip.
    rv::UIAnimation::State* state() const { return animation ? animation->state(clip) : nullptr; }
    bool operator==(const Anim& o) const { return animation == o.animation && clip == o.clip; }
  };
  /// Told the animation that has just ended (run out or stopped).
  using AnimtionEndMethod = std::function<void(const Anim&)>;

  static PlayAnimationWhenPause* _instance;

  PlayAnimationWhenPause() = default;
  PlayAnimationWhenPause(const PlayAnimationWhenPause&) = default;

  /// The animations being played, with their end callbacks (empty for none) and remaining seconds, index by index.
  std::vector<Anim> animList;
  std::vector<AnimtionEndMethod> animEndDelegateList;
  std::vector<float> animTimeFlagList;
  /// Real time of the last frame, s since start-up.
  double lastRealTime = 0.0;

  /// The single instance; logs an error and answers null when there is none.
  static PlayAnimationWhenPause* instance();

  /// Starts `anim` at full weight from where its time stands; nothing when it is already playing here or the
  /// animation has no such clip.
  void playAnimation(const Anim& anim, AnimtionEndMethod onEnd = {});
  /// Ends the first entry of `anim` (its callback is told) and forgets it.
  void stopAnimation(const Anim& anim);
  /// The clip repeats (loop or ping-pong): it never runs out by itself.
  static bool isContinuousAnim(const Anim& anim);
  bool isPlaying(const Anim& anim) const;

  void awake() override;
  void update() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "PlayAnimationWhenPause"; }

 private:
  void end(std::size_t index);
  /// This is the one in charge (a refused second one does nothing).
  bool owner() const { return _instance == this; }
};

}  // namespace rivora
