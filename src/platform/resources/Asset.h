#pragma once
#include <string>

namespace rv {

/// Base of every loaded resource. `path()` is the resource path it was loaded by ("gameData/levelData"), and
/// `file()` the file it came from.
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }

 private:
  friend class Resources;
  std::string path_;
  std::string file_;
};

}  // namespace rv
