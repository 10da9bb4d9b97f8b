// Handing freed heap memory back between scenes: what a race leaves behind goes back to the system, and large
// blocks keep mappings of their own after a bigger one was freed. Neither is timed.
#include "platform/core/HeapRelease.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rv {
namespace {

// glibc's heap only: the sanitizer build's allocator replaces it (and has no trim or mapping bound to test).
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Called through these so the compiler cannot drop a block that is written and freed unread.
void* (*volatile allocate)(std::size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

/// Anonymous resident memory of this process, kB (RssAnon).
long residentAnonKB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
  return -1;
}

// What a race leaves behind: thousands of small blocks freed between a few that outlive them (the heap can only
// shrink at its top, so it keeps them all) — their pages stay resident until they are handed back.
TEST(HeapReleaseTest, FreedBlocksBetweenLiveOnesGoBackToTheSystem) {
  constexpr int blocks = 4096;
  constexpr int keepEvery = 64;
  constexpr std::size_t blockBytes = 4000;  // well under the bound for a mapping of its own
  std::vector<char*> all(blocks);
  for (char*& b : all) {
    b = static_cast<char*>(allocate(blockBytes));
    std::memset(b, 1, blockBytes);
  }
  for (int i = 0; i < blocks; ++i)
    if (i % keepEvery != keepEvery - 1) release(all[static_cast<std::size_t>(i)]);
  const long before = residentAnonKB();
  ASSERT_GT(before, 0);
  EXPECT_TRUE(HeapRelease::returnFreed());
  const long after = residentAnonKB();
  EXPECT_LT(after, before - 8 * 1024) << "of ~16 MB freed, resident " << before << " kB before, " << after << " kB after";
  for (int i = keepEvery - 1; i < blocks; i += keepEvery) release(all[static_cast<std::size_t>(i)]);
}

// The allocator raises its bound for mappings to the largest mapped block freed; with the bound held, a block
// under that size but over the bound is still mapped (and returned whole when it is freed). Both are larger than
// any hole the heap could offer them.
TEST(HeapReleaseTest, LargeBlocksStayInMappingsOfTheirOwnAfterABiggerOneWasFreed) {
  HeapRelease::mapLargeBlocks();
  constexpr std::size_t blockBytes = 2 << 20;
  char* volatile big = static_cast<char*>(allocate(2 * blockBytes));
  big[0] = 1;
  release(big);
  const std::size_t mappedBefore = mallinfo2().hblkhd;
  char* volatile block = static_cast<char*>(allocate(blockBytes));
  block[0] = 1;
  EXPECT_GE(mallinfo2().hblkhd, mappedBefore + blockBytes);
  release(block);
}
#endif

}  // namespace
}  // namespace rv
