#pragma once
// The command line of the cook tools, read the one way they all share. Header only: every tool library already
// puts tools/ on its include path, and this is all there is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace rivora::cook {

/// A cook tool's arguments are options of the form `--name VALUE`; a later one of the same name wins. Anything
/// else (an unknown option, an option with no value, or with another option where its value belongs) is a bad
/// command line, answered by the tool's usage and the exit status 2.
class CookArguments {
 public:
  /// One option a tool takes and the string its value goes into.
  struct Option {
    std::string_view name;  ///< with its dashes: "--out"
    std::string* value;
  };

  /// Reads `argv[1..argc)` into the options' strings; false at the first argument that is not one of `options` or
  /// has no value after it.
  static bool parse(int argc, const char* const* argv, std::initializer_list<Option> options) {
    for (int i = 1; i < argc; ++i) {
      const std::string_view argument = argv[i];
      const Option* match = nullptr;
      for (const Option& o : options)
        if (o.name == argument) match = &o;
      if (!match || i + 1 >= argc) return false;
      const std::string_view value = argv[i + 1];
      if (value.empty() || value.substr(0, 2) == "--") return false;  // `--out --stamp s`: no folder named --stamp
      *match->value = argv[++i];
    }
    return true;
  }

  /// Runs a tool's `cook` and answers its exit status; anything it throws (a file system error, memory running out)
  /// is reported as "tool: what" with the status 1 instead of aborting the build with a core dump. The readers
  /// report their own faults with file and pointer; this is the boundary for the rest.
  static int guarded(const char* tool, int (*cook)(int, char**), int argc, char** argv) {
    try {
      return cook(argc, argv);
    } catch (const std::exception& e) {
      rv::Log::error(tool, ": ", e.what());
    } catch (...) {
      rv::Log::error(tool, ": stopped by an unknown exception");
    }
    return 1;
  }

  /// Prints `text` (the tool's usage) to stderr; answers the exit status of a bad command line.
  static int usage(const char* text) {
    std::fputs(text, stderr);
    return 2;
  }

  /// After a cook that succeeded, writes the build's stamp file at `path` holding `what` ("tracks cooked"); nothing
  /// to do for an empty path. False when the file cannot be written (a FIFO in its place included, which would
  /// otherwise wait for a reader).
  static bool writeStamp(const std::string& path, std::string_view what) {
    if (path.empty()) return true;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return false;
    struct stat st {};
    const std::string text = std::string(what) + '\n';
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && ok;
  }

  /// The exit status of a cook that succeeded: 0 once the stamp (if any) is written, 1, reported, when it cannot be.
  static int finish(const std::string& stampPath, std::string_view what) {
    if (writeStamp(stampPath, what)) return 0;
    rv::Log::error(stampPath, ": cannot be written");
    return 1;
  }
};

}  // namespace rivora::cook
