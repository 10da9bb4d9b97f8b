#include "platform/prefs/PrefsFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace rv {
namespace {

std::string describe(const char* step, int err) { return std::string(step) + ": " + std::strerror(err); }

// close() can report a deferred write error (NFS, quotas), so it is checked like the writes.
bool closeChecked(int fd, std::string& error) {
  if (::close(fd) != 0) {
    error = describe("close", errno);
    return false;
  }
  return true;
}

}  // namespace

bool PrefsFiles::exists(const std::filesystem::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> PrefsFiles::read(const std::filesystem::path& file, std::string& error) {
  // O_NONBLOCK: opening a FIFO (or a device) put where a save belongs would otherwise wait for a writer forever;
  // the file type is checked right after, and a regular file reads the same either way.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = describe("open", errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "a folder, not a file" : S_ISFIFO(st.st_mode) ? "a FIFO, not a regular file"
                                                                                : "not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
    error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = describe("read", errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxFileBytes) {
      error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return bytes;
}

bool PrefsFiles::write(const std::filesystem::path& file, std::string_view bytes, bool exclusive, std::string& error,
                       bool* existed) {
  if (existed) *existed = false;
  // O_NONBLOCK: a FIFO in the way fails the open (no reader) instead of waiting for one; regular files ignore it.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (exclusive ? O_EXCL : O_TRUNC);
  int fd = ::open(file.c_str(), flags, 0600);
  if (fd < 0) {
    if (existed && errno == EEXIST) *existed = true;
    error = describe("open", errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = describe("write", errno);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = describe("fsync", errno);
    ::close(fd);
    return false;
  }
  return closeChecked(fd, error);
}

bool PrefsFiles::syncFolder(const std::filesystem::path& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = describe("open folder", errno);
    return false;
  }
  if (::fsync(fd) != 0) {
    error = describe("fsync folder", errno);
    ::close(fd);
    return false;
  }
  return closeChecked(fd, error);
}

std::filesystem::path PrefsFiles::moveAside(const std::filesystem::path& file, std::string& error) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file.string() + ".corrupt-" + stamp;
  for (int n = 1; n <= 1000; ++n) {
    std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
    // link() refuses to replace an existing name, so two bad files moved aside in the same second cannot collide.
    if (::link(file.c_str(), target.c_str()) == 0) {
      if (::unlink(file.c_str()) != 0) {
        error = describe("unlink", errno);
        ::unlink(target.c_str());
        return {};
      }
      return target;
    }
    if (errno == EEXIST) continue;
    // No hard links here (some file systems, or a folder in the way): check the name, then rename.
    if (exists(target)) continue;
    if (std::rename(file.c_str(), target.c_str()) == 0) return target;
    error = describe("rename", errno);
    return {};
  }
  error = "too many files already moved aside under " + base;
  return {};
}

bool PrefsFiles::duplicate(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  if (::link(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP && errno != EOPNOTSUPP) {
    error = describe("link", errno);
    return false;
  }
  std::optional<std::string> bytes = read(from, error);
  return bytes && write(to, *bytes, false, error);
}

std::filesystem::path PrefsFiles::withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += std::string(suffix);
  return out;
}

}  // namespace rv
