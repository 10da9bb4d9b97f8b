#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rivora {

/// The seal of the files in a replay folder (the replays and the records table): XChaCha20-Poly1305 as the
/// progress store seals its file, with one key per folder (`replays.key`, owner-only, made on the first write).
/// Writes are atomic: a flushed temporary file renamed over the old one, then the folder flushed.
class ReplaySeal {
 public:
  ReplaySeal() = delete;
  static constexpr const char* keyName = "replays.key";

  /// The bytes inside a sealed file; nullopt with `error` set, and `damaged` when the file is there but fails the
  /// seal (altered or broken) rather than missing or unreadable.
  static std::optional<std::string> open(const std::filesystem::path& file, std::string& error, bool& damaged);
  /// Seals `bytes` into `file` atomically.
  static bool store(const std::filesystem::path& file, std::string_view bytes, std::string& error);
};

}  // namespace rivora
