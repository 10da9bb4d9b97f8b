#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sim/DriveRunner.h"

namespace rv {
class CommandLine;
}

namespace rivora {

/// `rivora drive SCRIPT`: plays a drive script on the game from its start scene, headless at fixed 20 ms frames.
class DriveCommand {
 public:
  struct Options {
    std::string script;  ///< the file
    DriveRunner::Options run;
  };
  /// Reads the command's arguments; the message says what is wrong (the command prints it and exits 2).
  static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
  static void registerWith(rv::CommandLine& commands);
};

}  // namespace rivora
