#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

namespace rv {

/// Checks for what a command writes: an output file named on its command line, checked before the run so that a
/// race is never run for a file that cannot be written, and the standard output, checked after the report.
class CommandLineOutput {
 public:
  CommandLineOutput() = delete;

  /// True when `file` can take the command's output: a regular file that opens for writing, or a new name in a
  /// folder where it can be made (made and removed again to be sure). A folder, a device (/dev/full), a FIFO or a
  /// missing folder is refused with `error` saying why. Nothing that is there is changed.
  static bool canWrite(const std::filesystem::path& file, std::string& error);
  /// Flushes `out` and says whether everything written to it so far got out (a closed pipe, /dev/full).
  static bool flushed(std::ostream& out);
};

}  // namespace rv
