#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rivora::soundcook {

/// One synthesised sound effect of sounds.json (see content/sounds/README.md).
struct EffectDefinition {
  std::string out;
  std::string kind;
  float seconds = 1.f;
  float hz = 440.f;
  float grit = 0.f;
  float size = 0.5f;
  std::vector<int> notes;
};

/// One music loop of sounds.json.
struct MusicDefinition {
  std::string out;
  float tempo = 120.f;  ///< beats per minute
  int bars = 16;
  int key = 60;         ///< MIDI note of the tonic
  bool minor = false;
  std::vector<int> progression{1, 5, 6, 4};  ///< scale degrees 1..7, one chord per bar
  std::uint32_t seed = 1;
  bool drive = false;   ///< "drive" style, else "calm"
};

/// An engine voice file and its loop settings.
struct EngineDefinition {
  std::string name;         ///< "set0": cooked as sounds/engine/set0_idle, _low, _high
  nlohmann::json voice;     ///< the EngineSynth fields
  float idleRpm = 1000.f;
  float runRpm = 2000.f;
  float seconds = 1.2f;
};

struct SoundDefinitions {
  int sampleRate = 22050;
  std::vector<EngineDefinition> engines;
  std::vector<EffectDefinition> effects;
  std::vector<MusicDefinition> music;

  /// Reads `dir`/sounds.json and the engine voices under `dir`/engines/; false with the problems in `errors`
  /// ("file: what").
  static bool read(const std::filesystem::path& dir, SoundDefinitions& out, std::vector<std::string>& errors);
};

}  // namespace rivora::soundcook
