#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "race/RaceListener.h"
#include "sound/AudioType.h"

namespace rv {
class AudioSource;
}

namespace rivora {

/// The scene's player of sound effects and music, addressed by `AudioType`. Music entries play while music is on
/// in the settings, the others while sound is on; the two switches are independent. In a race it also gives the
/// race its sound: the music and the bikes' engines with Play, silence with Pause and the results, the fall and
/// the bump of the player's bike, and the end of a crashed bike's scrape.
class AudioController : public rv::Behaviour<AudioController>, public RaceListener {
 public:
  static constexpr int AudioCount = 10;
  /// True for the music entries (`Menu`, `BackGroundMusicInPlay`).
  static const std::array<bool, AudioCount> isMusicList;
  static AudioController* instance;

  /// The sources by `AudioType` index; null entries are skipped.
  std::vector<rv::AudioSource*> audioSources;
  /// Their paths below this object as the scene names them; resolved into `audioSources` when created.
  std::vector<std::string> audioSourcePaths;
  bool isPlayingHuanhu = false;
  bool isPlayingShatu = false;

  void play(AudioType type);
  void stop(AudioType type);
  /// Whether the entry's source is playing (false for an entry without one).
  bool isPlaying(AudioType type) const;
  /// Stops every sound and mutes every bike of the race.
  void stopAll();
  /// Unmutes every bike of the race while sound is on.
  void onAllAudio();
  void reset() { stopAll(); }

  // --- the race ---
  void racePlaying() override;
  void racePaused() override { stopAll(); }
  void resultsDue() override { stopAll(); }
  void bikeCrashed(const BikeControl& bike, rv::Transform& root) override;
  void playerBumped() override { play(AudioType::Collider); }
  void pickupCollected(bool /*diamond*/) override { play(AudioType::Coin); }

  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "AudioController"; }
};

}  // namespace rivora
