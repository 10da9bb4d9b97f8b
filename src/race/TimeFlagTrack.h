#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// The time-trial checkpoint flags of a track. The flags are the children of `timeFlagParent` in lap order; each
/// flag's child "glare" is its glare effect.
class TimeFlagTrack : public rv::Behaviour<TimeFlagTrack> {
 public:
  static inline TimeFlagTrack* instance = nullptr;

  rv::GameObject* timeFlagParent = nullptr;
  std::vector<rv::GameObject*> timeFlags;
  std::vector<rv::GameObject*> timeGlares;
  rv::GameObject* tempTerminal = nullptr;  ///< the short finish of career level 1, on the tracks that have it
  int currentIndex = 0;

  void awake() override;
  void onDestroy() override;

  /// Shows flag `index` (re-activating the parent restarts the flags' effects); on a device that is not good the
  /// flag's glare stays off. An index without a flag is ignored.
  void showTimeFlag(int index);
  /// Hides every flag: a time trial starts with only its first checkpoint up.
  void hideTimeFlags();
  /// `object` is the flag at `currentIndex`, shown, or a part of it: the only checkpoint that counts now.
  bool isCurrentFlag(const rv::GameObject& object) const;
};

}  // namespace rivora
