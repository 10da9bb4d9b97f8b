#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/GhostRun.h"

namespace rivora {

class RecordBook;

/// The record run of each track and rule (RaceRule: the run of its best record), kept for its ghost in
/// `<save folder>/ghosts/track<N>-<rule>.ghost`, sealed like the progress store (XChaCha20-Poly1305, with a key of
/// its own beside the files) so that an edited file is refused rather than raced. Writes go to a temporary file that
/// is flushed and renamed over the old one; a file that does not open or authenticate is moved aside (kept) and
/// reported, like a damaged store.
class GhostStore {
 public:
  /// The folder of the ghosts inside the save folder.
  static std::filesystem::path folderIn(const std::filesystem::path& saveDir);
  static std::filesystem::path fileFor(const std::filesystem::path& saveDir, int track, const std::string& rule);

  /// The ghost of `track` and `rule`: nullopt when there is none (`error` empty) or when the file is damaged,
  /// of another version or for another race (`error` says so; a damaged file has been moved aside).
  static std::optional<GhostRun> load(const std::filesystem::path& saveDir, int track, const std::string& rule,
                                      std::string& error);
  /// Takes out every ghost that is not the run of its track and rule's best record in `book` (that record was taken
  /// out, or the ghost names no replay): the ghost rides the record run or none. Returns the files taken out; a
  /// damaged ghost is moved aside as `load` does.
  static std::vector<std::string> keepOnlyRecordRuns(const std::filesystem::path& saveDir, const RecordBook& book);
  /// Seals and writes `run` as the ghost of its track and rule; false with `error` set when it cannot.
  static bool save(const std::filesystem::path& saveDir, const GhostRun& run, std::string& error);
};

}  // namespace rivora
