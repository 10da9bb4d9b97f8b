#include <sys/resource.h>

#include <csignal>

#include "PrefsTestSupport.h"
#include "platform/core/Log.h"

namespace rv {
namespace {

using namespace prefstest;

enum class Damage { Truncate, Garbage, FlipLastByte, Empty, Remove };

std::string damaged(const std::string& bytes, Damage how) {
  switch (how) {
    case Damage::Truncate: return bytes.substr(0, bytes.size() / 2);
    case Damage::Garbage: return std::string("\x00\x01 not a store \xff\xfe", 18);
    case Damage::FlipLastByte: {
      std::string out = bytes;
      out.back() = static_cast<char>(out.back() ^ 0x01);
      return out;
    }
    case Damage::Empty:
    case Damage::Remove: return "";
  }
  return bytes;
}

// Writes past `bytes` fail with EFBIG instead of raising SIGXFSZ, as a full disk fails them with ENOSPC.
void limitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, bytes == RLIM_INFINITY ? SIG_DFL : SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

fs::path copyOf(const fs::path& dir, int n) {
  fs::path p = dir / kFileName;
  if (n > 0) p += ".bak" + std::to_string(n);
  return p;
}

// Saves generations 1..count in turn; afterwards the file holds `count` and .bakN holds `count - N`.
template <typename Store>
void saveGenerations(const fs::path& dir, int count) {
  Store store(dir, kFileName);
  for (int g = 1; g <= count; ++g) {
    store.setInt("gen", g);
    store.setString("note", "hidden-note-" + std::to_string(g));
    ASSERT_TRUE(store.save());
  }
}

template <typename Store>
class PrefsRecoveryTest : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir / kFileName;
  Store open() { return Store(dir.path(), kFileName); }
};

using StoreTypes = ::testing::Types<EncryptedPrefs, PlainPrefs>;
TYPED_TEST_SUITE(PrefsRecoveryTest, StoreTypes);

TYPED_TEST(PrefsRecoveryTest, BackupsHoldTheLastThreeGoodFiles) {
  saveGenerations<TypeParam>(this->dir.path(), 5);
  for (int n = 0; n <= 3; ++n) {
    EXPECT_EQ(intInCopyOf<TypeParam>(copyOf(this->dir.path(), n), this->file, "gen"), 5 - n) << "copy " << n;
  }
  EXPECT_FALSE(fs::exists(copyOf(this->dir.path(), 4)));
}

TYPED_TEST(PrefsRecoveryTest, DamagedFilesFallBackToTheNewestGoodCopy) {
  struct Case {
    const char* name;
    std::vector<int> copies;  // 0 = the store file, N = .bakN
    Damage how;
    int expected;             // generation read after opening; 0 = defaults
  };
  const Case cases[] = {
      {"truncated file", {0}, Damage::Truncate, 3},
      {"garbage file", {0}, Damage::Garbage, 3},
      {"flipped last byte", {0}, Damage::FlipLastByte, 3},
      {"empty file", {0}, Damage::Empty, 3},
      {"file and newest backup", {0, 1}, Damage::Truncate, 2},
      {"only the oldest backup left", {0, 1, 2}, Damage::Garbage, 1},
      {"every copy damaged", {0, 1, 2, 3}, Damage::FlipLastByte, 0},
      {"file removed", {0}, Damage::Remove, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    saveGenerations<TypeParam>(caseDir.path(), 4);

    std::vector<std::pair<fs::path, std::string>> bad;
    for (int n : c.copies) {
      const fs::path p = copyOf(caseDir.path(), n);
      if (c.how == Damage::Remove) {
        fs::remove(p);
        continue;
      }
      bad.emplace_back(p, damaged(readBytes(p), c.how));
      writeBytes(p, bad.back().second);
    }

    LogCapture log;
    {
      TypeParam store(caseDir.path(), kFileName);
      EXPECT_EQ(store.getInt("gen", 0), c.expected);
      EXPECT_EQ(log.count(LogLevel::Error), static_cast<int>(bad.size()));
      EXPECT_EQ(log.text().find("hidden-note"), std::string::npos) << "stored text in the log";
      for (const auto& [path, bytes] : bad) {
        EXPECT_FALSE(fs::exists(path)) << path;
        std::vector<fs::path> aside = filesStartingWith(caseDir.path(), path.filename().string() + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u) << path;
        EXPECT_EQ(readBytes(aside[0]), bytes) << "the moved-aside file keeps the damaged bytes";
        EXPECT_NE(log.text().find(aside[0].filename().string()), std::string::npos);
      }
      // The store carries on: later saves are good and readable, and the backups stay three at most.
      for (int g = 10; g <= 11; ++g) {
        store.setInt("gen", g);
        ASSERT_TRUE(store.save());
      }
    }
    EXPECT_EQ(TypeParam(caseDir.path(), kFileName).getInt("gen"), 11);
    EXPECT_FALSE(fs::exists(copyOf(caseDir.path(), 4)));
  }
}

TYPED_TEST(PrefsRecoveryTest, MovedAsideFilesAreNeverOverwritten) {
  LogCapture log;
  saveGenerations<TypeParam>(this->dir.path(), 1);
  writeBytes(this->file, "first damage");
  { TypeParam store = this->open(); store.setInt("gen", 2); ASSERT_TRUE(store.save()); }
  writeBytes(this->file, "second damage");
  { TypeParam store = this->open(); }

  std::vector<std::string> contents;
  for (const fs::path& p : filesStartingWith(this->dir.path(), storeName(".corrupt-"))) {
    contents.push_back(readBytes(p));
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TYPED_TEST(PrefsRecoveryTest, InterruptedWriteLeavesThePreviousDataIntact) {
  saveGenerations<TypeParam>(this->dir.path(), 1);
  const std::string before = readBytes(this->file);
  fs::path temp;
  {
    TypeParam store = this->open();
    store.setInt("gen", 2);
    store.setFaultBeforeRenameForTesting(true);
    temp = store.nextTempFile();
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(fs::exists(temp)) << "the hook stops after the new file is written";
  }
  EXPECT_EQ(readBytes(this->file), before);

  LogCapture log;
  TypeParam store = this->open();
  EXPECT_EQ(store.getInt("gen"), 1);
  EXPECT_FALSE(fs::exists(temp)) << "the unfinished file is cleared on open";
  EXPECT_TRUE(filesStartingWith(this->dir.path(), storeName(".tmp")).empty());
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  store.setInt("gen", 3);
  EXPECT_TRUE(store.save());
  EXPECT_EQ(this->open().getInt("gen"), 3);
}

TYPED_TEST(PrefsRecoveryTest, FailedWriteKeepsThePreviousFileAndIsReportedOncePerStreak) {
  // As root a read-only folder does not stop writes, so the new file's own name is made unwritable instead.
  struct Obstacle {
    const char* name;
    void (*place)(const fs::path& temp);
    const char* needs;     // a device the obstacle relies on, or nullptr
    void (*lift)() = nullptr;  // what clears it for the good save, when the next name alone does not
  };
  const Obstacle obstacles[] = {
      {"a folder where the new file goes", [](const fs::path& temp) { fs::create_directories(temp / "inside"); }, nullptr},
      // A link planted at the new file's name is never written through (here to /dev/full, where a write would
      // fail with ENOSPC as on a full disk).
      {"a link where the new file goes",
       [](const fs::path& temp) { if (!fs::exists(temp)) fs::create_symlink("/dev/full", temp); }, "/dev/full"},
      // A disk that fills up in the middle of the write: a file size limit fails it part way (EFBIG).
      {"a disk that fills up during the write", [](const fs::path&) { limitFileSize(8); }, nullptr,
       [] { limitFileSize(RLIM_INFINITY); }},
  };
  for (const Obstacle& o : obstacles) {
    SCOPED_TRACE(o.name);
    if (o.needs && !fs::exists(o.needs)) continue;
    TempDir caseDir;
    TypeParam store(caseDir.path(), kFileName);
    store.setInt("gen", 1);
    ASSERT_TRUE(store.save());
    const std::string before = readBytes(caseDir / kFileName);

    LogCapture log;
    store.setInt("gen", 2);
    for (int attempt = 0; attempt < 3; ++attempt) {
      o.place(store.nextTempFile());
      EXPECT_FALSE(store.save());
      EXPECT_TRUE(store.saveFailing());
    }
    if (o.lift) o.lift();
    EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
    EXPECT_EQ(store.getInt("gen"), 2) << "the values in memory are kept";
    EXPECT_EQ(readBytes(caseDir / kFileName), before);
    if (o.lift) {
      EXPECT_TRUE(filesStartingWith(caseDir.path(), storeName(".tmp")).empty()) << "a part-written file is dropped";
    }

    // Each save has a name of its own, so the next one gets past what blocked the last.
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(store.saveFailing());
    EXPECT_EQ(TypeParam(caseDir.path(), kFileName).getInt("gen"), 2);

    // A new failure after a good save is a new streak, reported again.
    o.place(store.nextTempFile());
    store.setInt("gen", 3);
    EXPECT_FALSE(store.save());
    if (o.lift) o.lift();
    EXPECT_EQ(log.count(LogLevel::Error), 2);
  }
}

}  // namespace
}  // namespace rv
