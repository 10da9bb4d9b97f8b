// Files that are there but cannot be read as they should: a FIFO or folder where a store file goes, a key that
// cannot be read, a store opened only to read, and the unfinished saves of other processes.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "PrefsTestSupport.h"
#include "platform/core/Log.h"

namespace rv {
namespace {

using namespace prefstest;

// Every name in `dir` with its bytes (a FIFO or folder as a marker), to show that nothing was moved or changed.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const fs::file_status st = fs::symlink_status(e.path());
    out[e.path().filename().string()] = fs::is_regular_file(st) ? readBytes(e.path())
                                        : fs::is_symlink(st)     ? "<link>"
                                                                 : "<other>";
  }
  return out;
}

void saveTwoGenerations(const fs::path& dir) {
  EncryptedPrefs store(dir, kFileName);
  for (int g = 1; g <= 2; ++g) {
    store.setInt("gen", g);
    ASSERT_TRUE(store.save());
  }
}

using Obstacle = void (*)(const fs::path& where);
void placeFifo(const fs::path& where) { ASSERT_EQ(::mkfifo(where.c_str(), 0600), 0); }
void placeFolder(const fs::path& where) { fs::create_directories(where / "inside"); }
void placeLinkLoop(const fs::path& where) { fs::create_symlink(where.filename(), where); }

TEST(PrefsUnusableFiles, AStoreFileThatIsNotAFileIsReportedAndTheBackupUsed) {
  struct Case {
    const char* name;
    Obstacle place;
    const char* says;
  };
  const Case cases[] = {
      {"a FIFO", placeFifo, "FIFO"},  // opening it used to wait for a writer forever
      {"a folder", placeFolder, "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    saveTwoGenerations(dir.path());
    fs::remove(dir / kFileName);
    c.place(dir / kFileName);

    LogCapture log;
    EncryptedPrefs store(dir.path(), kFileName);
    EXPECT_EQ(store.getInt("gen"), 1) << "the newest backup";
    EXPECT_NE(log.text().find((dir / kFileName).string()), std::string::npos) << log.text();
    EXPECT_NE(log.text().find(c.says), std::string::npos) << log.text();
    store.setInt("gen", 3);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(EncryptedPrefs(dir.path(), kFileName).getInt("gen"), 3);
  }
}

TEST(PrefsUnusableFiles, AKeyThatCannotBeReadStopsTheStoreAndMovesNothing) {
  // As root no permission stops a read, so the key's place is taken by things no permission lets through either.
  struct Case {
    const char* name;
    Obstacle place;
  };
  const Case cases[] = {
      {"a FIFO", placeFifo},
      {"a folder", placeFolder},
      {"a link to itself", placeLinkLoop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    saveTwoGenerations(dir.path());
    const fs::path key = dir / storeName(".key");
    fs::remove(key);
    c.place(key);
    const std::map<std::string, std::string> before = snapshot(dir.path());

    LogCapture log;
    {
      EncryptedPrefs store(dir.path(), kFileName);
      EXPECT_FALSE(store.usable());
      EXPECT_FALSE(store.hasKey("gen"));
      store.setInt("gen", 9);
      EXPECT_FALSE(store.save());
    }
    EXPECT_EQ(snapshot(dir.path()), before) << "nothing moved aside, made or overwritten";
    EXPECT_NE(log.text().find("cannot be read"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find(key.string()), std::string::npos) << log.text();

  }
}

TEST(PrefsUnusableFiles, AKeyPutBackAfterAReadFailureOpensTheProgress) {
  TempDir dir;
  saveTwoGenerations(dir.path());
  const fs::path key = dir / storeName(".key");
  const fs::path keptKey = dir / "kept.key";
  fs::rename(key, keptKey);
  placeFolder(key);
  { EXPECT_FALSE(EncryptedPrefs(dir.path(), kFileName).usable()); }
  fs::remove_all(key);
  fs::rename(keptKey, key);
  EXPECT_EQ(EncryptedPrefs(dir.path(), kFileName).getInt("gen"), 2);
}

TEST(PrefsUnusableFiles, AReadOnlyStoreReadsWhatItCanAndChangesNothing) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& dir);
    int gen;  // what it reads, -1 for the default
  };
  const Case cases[] = {
      {"good files", [](const fs::path&) {}, 2},
      {"a damaged store file", [](const fs::path& d) { writeBytes(d / kFileName, "damaged"); }, 1},
      {"a FIFO as the store file", [](const fs::path& d) { fs::remove(d / kFileName); placeFifo(d / kFileName); }, 1},
      {"an unfinished save", [](const fs::path& d) { writeBytes(d / storeName(".tmp"), "half"); }, 2},
      {"no key", [](const fs::path& d) { fs::remove(d / storeName(".key")); }, -1},
      {"a key of the wrong size", [](const fs::path& d) { writeBytes(d / storeName(".key"), "short"); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    saveTwoGenerations(dir.path());
    c.prepare(dir.path());
    const std::map<std::string, std::string> before = snapshot(dir.path());
    {
      EncryptedPrefs store(dir.path(), kFileName, PrefsStore::Access::ReadOnly);
      EXPECT_EQ(store.getInt("gen", -1), c.gen);
      store.setInt("gen", 7);
      EXPECT_FALSE(store.save()) << "refused";
    }
    EXPECT_EQ(snapshot(dir.path()), before);
  }
  // Nor does it make a folder or a key where there is none.
  TempDir dir;
  { EncryptedPrefs store(dir / "missing", kFileName, PrefsStore::Access::ReadOnly); }
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(PrefsUnusableFiles, OpeningClearsOnlyTheUnfinishedSavesOfProcessesThatAreGone) {
  TempDir dir;
  saveTwoGenerations(dir.path());
  // A pid that was just reaped is free (and so gone); pid 1 is always running.
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const fs::path ofGone = dir / storeName(".tmp-" + std::to_string(gone) + "-0");
  const fs::path ofOlderVersion = dir / storeName(".tmp");
  const fs::path ofLive = dir / storeName(".tmp-1-4");
  const fs::path ofOtherStore = dir / ("other.dat.tmp-" + std::to_string(gone) + "-0");
  for (const fs::path& p : {ofGone, ofOlderVersion, ofLive, ofOtherStore}) writeBytes(p, "half");

  EncryptedPrefs store(dir.path(), kFileName);
  EXPECT_EQ(store.getInt("gen"), 2);
  EXPECT_FALSE(fs::exists(ofGone));
  EXPECT_FALSE(fs::exists(ofOlderVersion));
  EXPECT_TRUE(fs::exists(ofLive)) << "a live process may still rename it into place";
  EXPECT_TRUE(fs::exists(ofOtherStore)) << "another store's";
}

TEST(PrefsUnusableFiles, TwoStoresOfOneFileNeverShareATemporaryName) {
  TempDir dir;
  EncryptedPrefs first(dir.path(), kFileName);
  EncryptedPrefs second(dir.path(), kFileName);
  std::set<fs::path> used;
  for (int g = 1; g <= 3; ++g) {
    for (EncryptedPrefs* store : {&first, &second}) {
      used.insert(store->nextTempFile());
      store->setInt("gen", g);
      ASSERT_TRUE(store->save());
    }
  }
  EXPECT_EQ(used.size(), 6u);
}

}  // namespace
}  // namespace rv
