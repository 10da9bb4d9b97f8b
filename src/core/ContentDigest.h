#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace rivora {

/// A 64-bit digest of the content a race reads: every file under the given roots (source content and the
/// build's cooked content), by relative path and bytes, in name order. Two builds cooking the same tracks agree;
/// a changed table, lane, track or scene makes another digest, so a replay from other content is refused rather
/// than played wrong. Computed once per process for a set of roots (a few hundred megabytes take a fraction of a
/// second).
class ContentDigest {
 public:
  ContentDigest() = delete;
  static std::uint64_t of(const std::vector<std::filesystem::path>& roots);
  /// The same, not cached (tests).
  static std::uint64_t compute(const std::vector<std::filesystem::path>& roots);
};

}  // namespace rivora
