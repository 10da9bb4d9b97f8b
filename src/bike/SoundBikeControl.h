#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rv {
class AudioClip;
class AudioSource;
class EngineSynth;
class GameObject;
class Transform;
}  // namespace rv

namespace rivora {

class BikeControl;

/// One bike's sound: the layered engine (idle, low and high loops whose volumes glide towards the targets of the
/// engine's state and whose pitch follows it), the two tyre sounds, and the gear-change and crash one-shots. The
/// player's bike can take an engine-sound synthesiser (one of the sets under `objRESRoot`) instead of the loops.
///
/// The bike controller drives it: `Init` once, `SetSoundControl` every fixed step, the tyre calls per wheel.
/// `isAudioOn` is the bike's sound switch; with it off, the loops fall silent and no one-shot starts.
class SoundBikeControl : public rv::Behaviour<SoundBikeControl> {
 public:
  // --- clips and objects that come with the bike ---
  std::shared_ptr<rv::AudioClip> SwitchGearSound, LowCrashSound, CrashSound, IdleSound, LowSound, HighSound;
  /// Their resource paths as a template names them, loaded by `Init` (missing ones are skipped).
  std::string SwitchGearSoundPath, LowCrashSoundPath, CrashSoundPath, IdleSoundPath, LowSoundPath, HighSoundPath;
  rv::GameObject* objSoundTemp = nullptr;  ///< template object carrying one audio source
  rv::Transform* objRESRoot = nullptr;     ///< one child per synthesiser set

  // --- runtime ---
  rv::AudioSource* audioIdle = nullptr;
  rv::AudioSource* audioLow = nullptr;
  rv::AudioSource* audioHigh = nullptr;
  rv::AudioSource* audioLowCrash = nullptr;
  rv::AudioSource* audioCrash = nullptr;
  rv::AudioSource* audioSwitchGear = nullptr;
  rv::AudioSource* audioWheelEffect1 = nullptr;
  rv::AudioSource* audioWheelEffect2 = nullptr;
  bool isInit = false;
  bool isUseRES = false;
  bool isAudioOn = true;
  BikeControl* bikeControl = nullptr;
  rv::EngineSynth* res = nullptr;
  int currentSavedGear = 0;
  float waitAtShifting = 0.3f;  ///< s the throttle stays shut over a gear change
  bool releaseGasAtShifting = false;
  bool isAi = false;
  // Carried without effect.
  float gasPedalSensity = 0.01f;
  int idSound = 0;
  float masterVolumeFactor = 1.f;

  SoundBikeControl() = default;
  SoundBikeControl(const SoundBikeControl&) = default;

  /// Creates the eight sources once and starts the three engine loops.
  void Init(bool ai);
  /// Switches the player's bike to synthesiser set `n` (1-based; 0 keeps the loops).
  void SetSoundBikeNormalOff(BikeControl& bike, int n);
  /// Mode 1 idle, 2 pulling, 3 coasting; `pitch` is the bike's engine pitch (1..10).
  void SetSoundControl(int mode, float pitch);
  void PlaySwitchGear();
  void PlayCrashLow();
  void PlayHardCrash();
  bool GetWheelSoundPlaying(int wheel) const;
  float GetWheelVolSound(int wheel) const;
  void SetWheelClip(int wheel, const std::shared_ptr<rv::AudioClip>& clip);
  /// The same with a clip by resource path (the bike's surface table); each path is loaded once.
  void SetWheelClip(int wheel, const std::string& clipPath);
  /// Loads a surface clip ahead, so that riding onto a new surface mid-race loads nothing.
  void preloadWheelClip(const std::string& clipPath);
  void SetWheelVolSound(int wheel, float volume);

  void update() override;
  std::string_view typeName() const override { return "SoundBikeControl"; }

 private:
  rv::AudioSource* makeSource(const char* name, const std::shared_ptr<rv::AudioClip>& clip, bool loop, float volume);
  rv::AudioSource* wheelSource(int wheel) const { return wheel == 1 ? audioWheelEffect1 : audioWheelEffect2; }
  void driveSynth();
  void loadClips();
  const std::shared_ptr<rv::AudioClip>& wheelClip(const std::string& clipPath);
  rv::Routine shiftWait(int gear);

  bool shiftWaiting_ = false;
  bool gearShifting_ = false;  // the throttle is shut for a gear change
  float builtWait_ = 0.3f;     // the wait the shift routine was prepared with
  std::vector<std::pair<std::string, std::shared_ptr<rv::AudioClip>>> wheelClips_;
};

}  // namespace rivora
