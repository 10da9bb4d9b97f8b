#pragma once
#include <filesystem>

namespace rivora {

/// A save folder of its own for one re-run of a kept race (a replay's race saves what a race saves), made under the
/// system's temporary folder and removed with this object. An empty path when none could be made.
class ScratchSaveFolder {
 public:
  ScratchSaveFolder();
  ~ScratchSaveFolder();
  ScratchSaveFolder(const ScratchSaveFolder&) = delete;
  ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace rivora
