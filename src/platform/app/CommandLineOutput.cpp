#include "platform/app/CommandLineOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

namespace rv {

bool CommandLineOutput::canWrite(const std::filesystem::path& file, std::string& error) {
  const std::string name = file.string();
  if (name.empty()) {
    error = "no file named";
    return false;
  }
  struct stat st {};
  const bool existed = ::stat(file.c_str(), &st) == 0;
  if (existed && !S_ISREG(st.st_mode)) {
    error = name + ": " + (S_ISDIR(st.st_mode) ? "a folder" : "not a regular file");
    return false;
  }
  // No O_TRUNC: the check leaves what is there alone; O_NONBLOCK so that a FIFO made meanwhile cannot hang it.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = name + ": " + std::strerror(errno);
    return false;
  }
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  if (!existed) ::unlink(file.c_str());
  if (!regular) {
    error = name + ": not a regular file";
    return false;
  }
  return true;
}

bool CommandLineOutput::flushed(std::ostream& out) {
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace rv
