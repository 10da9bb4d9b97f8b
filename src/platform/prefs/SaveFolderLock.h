#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace rv {

/// The lock that keeps two games off one save folder: an advisory lock (flock) on `rivora.lock` inside it, held
/// for as long as the object lives. A game that saves holds it exclusively; a command that only reads shares it
/// with other readers. flock locks belong to the open file, so a process takes one lock per folder (a second
/// SaveFolderLock on the same folder in the same process contends with the first, as another process would).
/// The lock goes with the process however it ends (kill -9 included): a stale lock file is harmless.
class SaveFolderLock {
 public:
  enum class Mode { Shared, Exclusive };

  static constexpr const char* kFileName = "rivora.lock";

  /// Makes the folder when needed and takes the lock, retrying until `waitSeconds` have passed. nullptr with
  /// `error` set (a sentence naming the folder) when the folder cannot be used or the lock is still held; while
  /// it waits it says so once on stderr through `onWait`.
  static std::unique_ptr<SaveFolderLock> acquire(const std::filesystem::path& folder, Mode mode, double waitSeconds,
                                                 std::string& error, void (*onWait)(const std::string&) = nullptr);
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  Mode mode() const { return mode_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  SaveFolderLock(int fd, Mode mode, std::filesystem::path folder) : fd_(fd), mode_(mode), folder_(std::move(folder)) {}

  int fd_;
  Mode mode_;
  std::filesystem::path folder_;
};

}  // namespace rv
