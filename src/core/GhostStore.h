#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "core/GhostRun.h"
#include "core/LevelStruct.h"
#include "core/PlayMethod.h"
#include "core/RaceType.h"

namespace rivora {

/// The best run of each track and rule, kept for its ghost in `<save folder>/ghosts/track<N>-<rule>.ghost`, sealed
/// like the progress store (XChaCha20-Poly1305, with a key of its own beside the files) so that an edited file is
/// refused rather than raced. Writes go to a temporary file that is flushed and renamed over the old one; a file
/// that does not open or authenticate is moved aside (kept) and reported, like a damaged store.
class GhostStore {
 public:
  /// The folder of the ghosts inside the save folder.
  static std::filesystem::path folderIn(const std::filesystem::path& saveDir);
  static std::filesystem::path fileFor(const std::filesystem::path& saveDir, int track, const std::string& rule);

  /// The rule a race is run by, as the ghosts and the records tell races apart: "quick" for the quick race list's
  /// one-lap race; otherwise the play method and its figure: "normal-<laps>", "timetrial-<laps>",
  /// "knockout-<seconds between knock-outs>". The first career level's short finish is a rule of its own,
  /// "normal-short".
  static std::string ruleOf(RaceType type, PlayMethod method, int laps, const LevelStruct& level);
  /// The rule of the race GlobalData describes.
  static std::string currentRule();

  /// The ghost of `track` and `rule`: nullopt when there is none (`error` empty) or when the file is damaged,
  /// of another version or for another race (`error` says so; a damaged file has been moved aside).
  static std::optional<GhostRun> load(const std::filesystem::path& saveDir, int track, const std::string& rule,
                                      std::string& error);
  /// Seals and writes `run` as the ghost of its track and rule; false with `error` set when it cannot.
  static bool save(const std::filesystem::path& saveDir, const GhostRun& run, std::string& error);
};

}  // namespace rivora
