#pragma once
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rivora {

/// The save folder's replay folder (`replays/`): the replays of the last races (`race-NNNNNN.rvreplay`, numbered
/// in the order they were run), the records table and the key of both. Old replays rotate out, except those a
/// record points at.
class ReplayStore {
 public:
  static constexpr std::size_t keepRaces = 20;
  static constexpr const char* folderName = "replays";

  explicit ReplayStore(std::filesystem::path saveDir) : folder_(std::move(saveDir) / folderName) {}

  const std::filesystem::path& folder() const { return folder_; }
  /// The race replays there, oldest first (file names).
  std::vector<std::string> races() const;
  /// The name for the next race's replay: one past the highest number there.
  std::string nextName() const;
  /// Deletes the oldest replays beyond the last `keepRaces`, except those in `keep`, and temporary files a kill
  /// left behind. Returns the names deleted.
  std::vector<std::string> rotate(const std::set<std::string>& keep) const;
  /// Moves a damaged replay aside (`<name>.corrupt-…`), as a damaged store is; returns the new name, or empty
  /// with `error` set.
  std::filesystem::path setAside(const std::string& name, std::string& error) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace rivora
