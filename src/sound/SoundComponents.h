#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the sound components with their prefab and scene fields:
///   "SoundBikeControl"  SwitchGearSound, LowCrashSound, CrashSound, IdleSound, LowSound, HighSound (clip resource
///                       paths), objSoundTemp and objRESRoot (nodes), waitAtShifting (s ≥ 0), releaseGasAtShifting,
///                       gasPedalSensity, idSound, isAudioOn
///   "AudioController"   audioSources (ten paths below the controller, by AudioType order; "" or "null" for none)
void registerSoundComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
