#include "platform/prefs/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

namespace rv {
namespace {

// How often a waiting game tries the lock again, in ms: short beside the wait, long beside a syscall.
constexpr int kRetryMs = 50;

std::string inFolder(const std::filesystem::path& folder) { return "the save folder " + folder.string(); }

// The pid the holder wrote into the lock file, for the message; empty when there is none to read.
std::string holderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string pid(text, static_cast<std::size_t>(n));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

}  // namespace

std::unique_ptr<SaveFolderLock> SaveFolderLock::acquire(const std::filesystem::path& folder, Mode mode,
                                                        double waitSeconds, std::string& error,
                                                        void (*onWait)(const std::string&)) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = inFolder(folder) + " cannot be made (" + ec.message() + ")";
    return nullptr;
  }
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = inFolder(folder) + " is not a folder";
    return nullptr;
  }
  const std::filesystem::path file = folder / kFileName;
  // O_NONBLOCK: a FIFO put in the lock file's place must not hang the open; it is refused just below.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
  // A reader may share a folder it cannot write to, as long as the lock file is there to lock.
  if (fd < 0 && mode == Mode::Shared && (errno == EACCES || errno == EROFS))
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    error = inFolder(folder) + " cannot be locked (" + file.filename().string() + ": " + std::strerror(errno) + ")";
    return nullptr;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = inFolder(folder) + " cannot be locked (" + file.filename().string() + " is not a regular file)";
    return nullptr;
  }
  // Writes to the store files need it to be a place a new file can be made in, which the lock file alone (made
  // once, long ago) does not show.
  if (mode == Mode::Exclusive && ::access(folder.c_str(), W_OK | X_OK) != 0) {
    ::close(fd);
    error = inFolder(folder) + " is not writable (" + std::strerror(errno) + ")";
    return nullptr;
  }

  const int operation = (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, waitSeconds));
  bool told = false;
  for (;;) {
    if (::flock(fd, operation) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      error = inFolder(folder) + " cannot be locked (flock: " + std::strerror(errno) + ")";
      ::close(fd);
      return nullptr;
    }
    const std::string holder = holderOf(fd);
    const std::string who = holder.empty() ? "another rivora" : "another rivora (pid " + holder + ")";
    if (std::chrono::steady_clock::now() >= deadline) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", waitSeconds);
      error = inFolder(folder) + " is in use by " + who + "; gave up after waiting " + seconds + " s";
      ::close(fd);
      return nullptr;
    }
    if (!told && onWait) onWait(inFolder(folder) + " is in use by " + who + "; waiting for it");
    told = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
  }
  if (mode == Mode::Exclusive) {
    // Who holds it, for the message a second game prints. Best effort: the lock works without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd, mode, folder));
}

SaveFolderLock::~SaveFolderLock() {
  if (mode_ == Mode::Exclusive) (void)!::ftruncate(fd_, 0);
  ::close(fd_);  // closing the last descriptor of the open file releases the lock
}

}  // namespace rv
