#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/ReplayFrames.h"
#include "core/ReplayHeader.h"

namespace rivora {

/// One race kept as a replay: its header and its frames. On disk (`*.rvreplay` in the save folder's `replays/`)
/// it is sealed like the progress store (XChaCha20-Poly1305 with a key of its own, `replays.key` beside the
/// files), so an altered file fails to open; inside the seal:
///
///   "RVREPLAY", format version (u16, little end), the header as JSON (length-prefixed), then the frame columns
///   (frame time, time scale, steps, events) and the step columns (steering, throttle, buttons).
///
/// Frame inputs change rarely, so every column is run-length coded: chunks of one value repeated, or of values that
/// each differ from the one before, every value stored as the zigzagged difference of its bits from the previous
/// value's (LEB128 varints), which keeps slowly changing floats short too. A three-lap race is a few tens of
/// kilobytes.
class ReplayFile {
 public:
  static constexpr std::uint16_t formatVersion = 1;
  /// The file name ending.
  static constexpr const char* extension = ".rvreplay";
  /// Bounds a reader holds a file to: about two hours at 240 frames a second.
  static constexpr std::size_t maxFrames = 2'000'000;
  static constexpr std::size_t maxBytes = 8u << 20;

  ReplayHeader header;
  ReplayFrames frames;

  /// The result of reading: the replay, or why there is none.
  struct Read;

  /// The unsealed bytes of a replay.
  static std::string encode(const ReplayFile& replay);
  /// Reads what `encode` wrote; anything else is refused with a reason, never half read.
  static Read decode(std::string_view bytes);

  /// Opens a sealed replay file with the key of its folder.
  static Read read(const std::filesystem::path& file);
  /// Seals and writes the replay atomically (a temporary file flushed to disk, then renamed over `file`): a kill
  /// half way leaves whatever was there before. Makes the folder's key the first time.
  static bool write(const std::filesystem::path& file, const ReplayFile& replay, std::string& error);

  /// Why this game cannot play a replay made by another version or on other content; nullopt when it can.
  static std::optional<std::string> refusal(const ReplayHeader& header, std::string_view gameVersion,
                                            std::uint64_t contentDigest);
};

struct ReplayFile::Read {
  std::optional<ReplayFile> replay;
  std::string error;
  /// The bytes are there but are not a replay (or fail the seal): the file is damaged or was altered, as
  /// opposed to missing or unreadable.
  bool damaged = false;
};

}  // namespace rivora
