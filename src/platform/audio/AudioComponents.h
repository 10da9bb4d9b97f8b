#pragma once

namespace rv {

class ComponentRegistry;
class Resources;

/// The ".wav" loader for AudioClip.
void registerAudioLoaders(Resources& store);

/// Registers the audio components for prefabs and scenes, with their fields under the names of the members:
///   "AudioSource"  clip (a resource path, or {"asset": path}; a missing clip is reported once and the source stays
///                  silent), loop, volume (0..1), pitch (> 0), playOnAwake, spatial, minDistance (> 0), maxDistance
///   "EngineSynth"  voice ({"asset": a voice file, see EngineSynth::applyVoice}), cylinders (1..4), idleRpm, rpmLimit, topSpeed (> 0), formant1..3 (Hz > 0), formantWidth (> 0),
///                  closedTilt, openTilt, intakeNoise (0..1), roughness (0..0.3), volume (0..1), spatial, minDistance
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace rv
