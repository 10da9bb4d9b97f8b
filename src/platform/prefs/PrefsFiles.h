#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rv {

/// The POSIX file steps the preference stores are built from. Every function reports failure through its result
/// and an error text (what failed and why, never the bytes involved) instead of throwing.
class PrefsFiles {
 public:
  /// Files larger than this are not ours: a store of progress is a few kilobytes.
  static constexpr std::size_t kMaxFileBytes = 8u << 20;

  /// True when something (file, folder, link, even a dangling one) has this name.
  static bool exists(const std::filesystem::path& path);
  /// The whole file; nullopt with `error` set when it cannot be read or exceeds kMaxFileBytes.
  static std::optional<std::string> read(const std::filesystem::path& file, std::string& error);
  /// Writes `bytes` to `file` and flushes them to disk before returning. A new file is created owner-only (0600).
  /// `exclusive` fails when the name is taken (O_EXCL) instead of truncating what is there; `existed` then says so.
  static bool write(const std::filesystem::path& file, std::string_view bytes, bool exclusive, std::string& error,
                    bool* existed = nullptr);
  /// Flushes the folder itself so that renames and new names in it survive a power cut.
  static bool syncFolder(const std::filesystem::path& folder, std::string& error);
  /// Renames `file` to `<file>.corrupt-YYYYMMDD-HHMMSS` (local time), adding `-2`, `-3`... when that name is taken;
  /// an existing file is never replaced. Returns the new name, or an empty path with `error` set.
  static std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error);
  /// A second name for `from` (a hard link), or a flushed copy where the file system has no hard links.
  static bool duplicate(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
  /// `<file><suffix>` in the same folder.
  static std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
};

}  // namespace rv
