#pragma once
#include <cstddef>

namespace rv {

/// Giving the heap's free memory back to the system between two scenes. A race leaves ~15 MB of free but resident
/// heap behind, scattered between the blocks that outlive it, which the heap alone never returns; and glibc raises
/// its bound for blocks of their own mapping to the largest one freed so far, so after the first race a scene's big
/// transient buffers land in the heap and leave holes there. Both calls do nothing on other C libraries.
class HeapRelease {
 public:
  HeapRelease() = delete;

  /// Blocks of this many bytes and more get mappings of their own (mapLargeBlocks).
  static constexpr std::size_t largeBlockBytes = 128 * 1024;

  /// Hands the pages the heap holds free back to the system (glibc's malloc_trim). True when pages were given back.
  static bool returnFreed();
  /// Holds the bound for mappings of their own at `largeBlockBytes`, so a freed large block is released at once.
  /// Called once, before the first scene, so that every scene's buffers are laid out alike.
  static void mapLargeBlocks();
};

}  // namespace rv
