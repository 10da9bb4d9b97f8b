#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace rv {

class PrefsCodec;

/// A small key-value store of ints and strings kept in one file, for the player's saved progress. Keys and values
/// are any UTF-8 text (empty strings included). Ints and strings share one namespace: setting a key replaces
/// whatever it held, of either type, and reading it as the other type gives the default.
///
/// Values change in memory only; save() writes them, nothing saves behind the caller's back (not even the
/// destructor). A save never leaves a half-written file: the new file is written beside the old one, flushed to
/// disk and renamed over it, and the last three good files are kept as `<file>.bak1` (newest) to `<file>.bak3`.
/// On open, a file that fails authentication or parsing is moved aside to `<file>.corrupt-YYYYMMDD-HHMMSS`,
/// reported once in the log, and the newest backup that opens is used instead, or the defaults when none does.
/// A failing save keeps the previous file and the values in memory and is reported once per run of failures.
/// Each save writes its own new name, `<file>.tmp-<pid>-<n>`, made with O_EXCL, so two writers can never write
/// into one file; keeping two processes from saving over each other is the save folder's lock (SaveFolderLock).
///
/// A ReadOnly store reads the same files but changes nothing on disk: it makes no folder or key, moves nothing
/// aside (a damaged copy is reported and skipped) and refuses to save.
///
/// The codec decides the file's bytes (see EncryptedPrefs, PlainPrefs). Nothing stored is ever logged.
class PrefsStore {
 public:
  enum class Access { ReadWrite, ReadOnly };

  /// Opens `dir/fileName`, creating `dir` when needed. Never throws; problems are logged and the store then
  /// starts from the defaults (and, when the folder or the codec cannot be set up, every save fails: usable()).
  PrefsStore(std::filesystem::path dir, std::string fileName, std::unique_ptr<PrefsCodec> codec,
             Access access = Access::ReadWrite);
  ~PrefsStore();
  PrefsStore(PrefsStore&&) noexcept;
  PrefsStore& operator=(PrefsStore&&) noexcept;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// `defaultValue` when the key is missing or holds a string.
  int getInt(const std::string& key, int defaultValue = 0) const;
  void setInt(const std::string& key, int value);
  /// `defaultValue` when the key is missing or holds an int.
  std::string getString(const std::string& key, const std::string& defaultValue = "") const;
  /// Refused (and logged, without the text) when `key` or `value` is not valid UTF-8.
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  /// Empties the store; the backups keep what was saved before until they rotate out.
  void deleteAll();

  /// Writes the values to disk; false when that failed (the previous file is then untouched). Nothing is written
  /// when nothing changed since the last good save.
  bool save();

  const std::filesystem::path& filePath() const { return file_; }
  /// False when the folder or the codec could not be set up at open (an unreadable key, say): nothing was read
  /// and no save can succeed.
  bool usable() const { return usable_; }
  bool readOnly() const { return access_ == Access::ReadOnly; }
  /// True from a failed save until the next good one: what is in memory is not what is on disk.
  bool saveFailing() const { return saveFailing_; }
  /// The name the next save writes before renaming it into place.
  std::filesystem::path nextTempFile() const;

  /// Makes save() stop after the new file is written and flushed but before it replaces the old one, and return
  /// false, as a crash there would. The unfinished file is left behind for the next open to clear up.
  void setFaultBeforeRenameForTesting(bool on) { faultBeforeRename_ = on; }

 private:
  using Value = std::variant<int, std::string>;

  void open();
  bool tryLoad(const std::filesystem::path& candidate);
  void setAside(const std::filesystem::path& candidate, const std::string& why);
  void rotateBackups();
  bool fail(const std::string& why);
  std::filesystem::path backup(int n) const;
  void removeUnfinishedSaves();

  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::unique_ptr<PrefsCodec> codec_;
  std::map<std::string, Value> values_;
  Access access_ = Access::ReadWrite;
  bool usable_ = true;         // false when the folder or the codec could not be set up
  bool fileIsGood_ = false;    // file_ holds what values_ held at open or at the last good save
  bool dirty_ = false;
  bool saveFailing_ = false;   // the current run of failed saves has been reported
  bool backupFailing_ = false;
  bool faultBeforeRename_ = false;
};

}  // namespace rv
