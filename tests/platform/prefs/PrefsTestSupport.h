#pragma once
#include "support/TempDir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/EncryptedPrefs.h"
#include "platform/prefs/PlainPrefs.h"

namespace rv::prefstest {

namespace fs = std::filesystem;

inline constexpr const char* kFileName = "store.dat";

/// The name of a file beside the store file: `store.dat` + suffix.
inline std::string storeName(std::string_view suffix) {
  std::string name(kFileName);
  name.append(suffix);
  return name;
}

/// A fresh folder per test, removed when the test ends.
class TempDir : public rv::test::TempDir {
 public:
  TempDir() : rv::test::TempDir("rivora-prefs") {}
};

inline std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Names in `dir` that start with `prefix`, sorted.
inline std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// The int stored under `key` in a copy of `storeFile` opened as the store of a fresh folder (with the key file
/// beside `mainFile` when there is one), so a backup can be checked without touching the originals.
template <typename Store>
int intInCopyOf(const fs::path& storeFile, const fs::path& mainFile, const std::string& key) {
  TempDir scratch;
  fs::copy_file(storeFile, scratch / kFileName);
  fs::path keyFile = mainFile;
  keyFile += ".key";
  if (fs::exists(keyFile)) fs::copy_file(keyFile, scratch / storeName(".key"));
  Store store(scratch.path(), kFileName);
  return store.getInt(key, -1);
}

}  // namespace rv::prefstest
