#include "core/ContentDigest.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace rivora {

namespace {

// A word-at-a-time multiply-xor mix: fast enough for the cooked meshes, and every byte counts.
struct Mix {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  void word(std::uint64_t w) {
    h ^= w;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  void bytes(const char* p, std::size_t n) {
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      word(w);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    word(tail ^ static_cast<std::uint64_t>(n) << 56);
  }
};

}  // namespace

std::uint64_t ContentDigest::compute(const std::vector<std::filesystem::path>& roots) {
  Mix mix;
  std::string buffer(1 << 20, '\0');
  for (const std::filesystem::path& root : roots) {
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) files.push_back(std::filesystem::relative(it->path(), root, ec).generic_string());
    std::sort(files.begin(), files.end());
    mix.word(files.size());
    for (const std::string& name : files) {
      mix.bytes(name.data(), name.size());
      std::ifstream in(root / name, std::ios::binary);
      while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        mix.bytes(buffer.data(), got);
      }
    }
  }
  return mix.h;
}

std::uint64_t ContentDigest::of(const std::vector<std::filesystem::path>& roots) {
  static std::mutex lock;
  static std::map<std::vector<std::filesystem::path>, std::uint64_t> cache;
  const std::lock_guard<std::mutex> hold(lock);
  const auto it = cache.find(roots);
  if (it != cache.end()) return it->second;
  return cache[roots] = compute(roots);
}

}  // namespace rivora
