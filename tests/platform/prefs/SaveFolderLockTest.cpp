// The save folder's lock: who may share it, who is refused, and that it goes with its holder.
#include "PrefsTestSupport.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/prefs/SaveFolderLock.h"

namespace rv {
namespace {

using namespace prefstest;
using Mode = SaveFolderLock::Mode;

std::unique_ptr<SaveFolderLock> take(const fs::path& folder, Mode mode, std::string& error, double wait = 0.0) {
  return SaveFolderLock::acquire(folder, mode, wait, error);
}

TEST(SaveFolderLock, ReadersShareAndAWriterIsAlone) {
  struct Case {
    Mode held;
    Mode wanted;
    bool granted;
  };
  const Case cases[] = {
      {Mode::Shared, Mode::Shared, true},
      {Mode::Shared, Mode::Exclusive, false},
      {Mode::Exclusive, Mode::Shared, false},
      {Mode::Exclusive, Mode::Exclusive, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.held == Mode::Shared ? "shared" : "exclusive") + " then " +
                 (c.wanted == Mode::Shared ? "shared" : "exclusive"));
    TempDir dir;
    std::string error;
    std::unique_ptr<SaveFolderLock> first = take(dir.path(), c.held, error);
    ASSERT_TRUE(first) << error;
    std::string refusal;
    std::unique_ptr<SaveFolderLock> second = take(dir.path(), c.wanted, refusal);
    EXPECT_EQ(second != nullptr, c.granted) << refusal;
    if (!c.granted) {
      EXPECT_NE(refusal.find(dir.path().string()), std::string::npos) << refusal;
      EXPECT_NE(refusal.find("in use"), std::string::npos) << refusal;
      if (c.held == Mode::Exclusive) {
        EXPECT_NE(refusal.find("pid " + std::to_string(::getpid())), std::string::npos) << "names the holder: " << refusal;
      }
    }
    // Once the first goes, the folder is free for anyone.
    second.reset();
    first.reset();
    EXPECT_TRUE(take(dir.path(), Mode::Exclusive, error)) << error;
  }
}

TEST(SaveFolderLock, AWaitingGameGetsTheFolderWhenTheHolderLeaves) {
  TempDir dir;
  std::string error;
  std::unique_ptr<SaveFolderLock> holder = take(dir.path(), Mode::Exclusive, error);
  ASSERT_TRUE(holder) << error;
  std::atomic<bool> waiting{false};
  static std::atomic<bool>* told = nullptr;
  told = &waiting;
  std::unique_ptr<SaveFolderLock> waiter;
  std::thread second([&] {
    std::string why;
    waiter = SaveFolderLock::acquire(dir.path(), Mode::Exclusive, 120.0, why, [](const std::string&) { *told = true; });
  });
  while (!waiting) std::this_thread::yield();  // it said it waits: the holder may leave now
  holder.reset();
  second.join();
  EXPECT_TRUE(waiter) << "granted once the holder left, long before the wait ran out";
}

TEST(SaveFolderLock, TheLockGoesWithAKilledHolder) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    std::unique_ptr<SaveFolderLock> lock = SaveFolderLock::acquire(dir.path(), Mode::Exclusive, 0.0, error);
    const char byte = lock ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    for (;;) ::pause();
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_EQ(byte, 'y');
  std::string error;
  EXPECT_FALSE(take(dir.path(), Mode::Shared, error)) << "held by the child";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(take(dir.path(), Mode::Exclusive, error)) << error;
}

TEST(SaveFolderLock, AFolderThatCannotBeUsedIsRefusedAtOnce) {
  struct Case {
    const char* name;
    // Makes the obstacle in `scratch`, returns the folder to lock.
    fs::path (*make)(const fs::path& scratch);
    const char* says;
  };
  const Case cases[] = {
      {"a file where the folder goes", [](const fs::path& s) { writeBytes(s / "saves", "x"); return s / "saves"; },
       "cannot be made"},
      {"a folder inside a file", [](const fs::path& s) { writeBytes(s / "file", "x"); return s / "file" / "saves"; },
       "cannot be made"},
      {"a folder where the lock file goes",
       [](const fs::path& s) { fs::create_directories(s / SaveFolderLock::kFileName); return s; }, "cannot be locked"},
      {"a FIFO where the lock file goes",
       [](const fs::path& s) { ::mkfifo((s / SaveFolderLock::kFileName).c_str(), 0600); return s; },
       "not a regular file"},
      {"a link where the lock file goes",
       [](const fs::path& s) { fs::create_symlink(s / "elsewhere", s / SaveFolderLock::kFileName); return s; },
       "cannot be locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir scratch;
    const fs::path folder = c.make(scratch.path());
    for (Mode mode : {Mode::Shared, Mode::Exclusive}) {
      std::string error;
      EXPECT_FALSE(take(folder, mode, error, 60.0)) << "refused without waiting";
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace rv
