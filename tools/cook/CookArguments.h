#pragma once
// The command line of the cook tools, read the one way they all share. Header only: every tool library already
// puts tools/ on its include path, and this is all there is.
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace rivora::cook {

/// A cook tool's arguments are options of the form `--name VALUE`; a later one of the same name wins. Anything
/// else (an unknown option, an option with no value) is a bad command line, answered by the tool's usage and the
/// exit status 2.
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
      *match->value = argv[++i];
    }
    return true;
  }

  /// Prints `text` (the tool's usage) to stderr; answers the exit status of a bad command line.
  static int usage(const char* text) {
    std::fputs(text, stderr);
    return 2;
  }

  /// After a cook that succeeded, writes the build's stamp file at `path` holding `what` ("tracks cooked"); nothing
  /// to do for an empty path. False when the file cannot be written.
  static bool writeStamp(const std::string& path, std::string_view what) {
    if (path.empty()) return true;
    std::ofstream stamp(path, std::ios::trunc);
    stamp << what << '\n';
    return static_cast<bool>(stamp);
  }

  /// The exit status of a cook that succeeded: 0 once the stamp (if any) is written, 1, reported, when it cannot be.
  static int finish(const std::string& stampPath, std::string_view what) {
    if (writeStamp(stampPath, what)) return 0;
    rv::Log::error(stampPath, ": cannot be written");
    return 1;
  }
};

}  // namespace rivora::cook
