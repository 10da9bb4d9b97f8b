#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WallClock.h"

namespace rv {

class Application;

/// The options every sub-command accepts, anywhere on the line.
struct GlobalOptions {
  std::optional<std::filesystem::path> saveDir;  ///< --save-dir DIR: all saved state lives here
  std::optional<std::filesystem::path> content;  ///< --content DIR: replaces the source content root
  std::optional<std::string> logFile;            ///< --log FILE: debug lines go here instead of stderr
  std::optional<std::uint64_t> seed;             ///< --seed N: the gameplay generator's seed
  /// --save-wait S: how long a game waits for another one to leave the save folder before refusing, in s.
  double saveWaitSeconds = 10.0;
  /// --clock YYYY-MM-DDTHH:MM:SS: the wall clock starts at this local time and runs with the frames
  std::optional<LocalDateTime> clock;
  bool version = false;                          ///< --version
  bool help = false;                             ///< --help / -h
};

/// What a sub-command is handed: the application (already set up with the global options) and the arguments left
/// after the global options and the sub-command's name.
struct CommandContext {
  Application& app;
  std::vector<std::string> args;
  /// A fresh application with the same settings and set-up, as a new launch of the program gets (a command that
  /// ends the game and starts it again, as a player closing and reopening it, runs on one of these).
  std::function<std::unique_ptr<Application>()> newApplication = nullptr;
  /// The same, saving into another folder (a run that must leave the player's save alone uses a scratch one).
  std::function<std::unique_ptr<Application>(const std::filesystem::path& saveDir)> newApplicationSavingIn = nullptr;
};

/// The `rivora` command line: global options plus sub-commands that subsystems register. A sub-command returns the
/// process exit code. An unknown sub-command or a malformed global option prints the usage and exits 2.
class CommandLine {
 public:
  using Handler = std::function<int(CommandContext&)>;

  /// What a sub-command does with the save folder, and so which lock on it the command line takes for the whole
  /// run: none, shared with other readers, or exclusive. A folder that cannot be used or stays locked past the
  /// --save-wait stops the command with exit 2 before it starts.
  enum class SaveUse { None, Read, Write };

  /// Whether a run of a command with these arguments writes the save folder (for a command that only reads
  /// unless asked to write).
  using WritesWith = std::function<bool(const std::vector<std::string>& args)>;

  /// `usage` is one line such as "sim [--track N] [--laps N] [--json]"; `summary` says what it does. With
  /// `writesWith`, a run for which it answers true takes the exclusive lock whatever `saves` says.
  void registerCommand(std::string name, std::string usage, std::string summary, Handler handler,
                       SaveUse saves = SaveUse::Write, WritesWith writesWith = {});
  bool hasCommand(const std::string& name) const { return commands_.count(name) != 0; }

  /// Splits argv into global options, the sub-command and its own arguments. Returns false (with `error` set)
  /// on a malformed global option, one of which is a value that is itself an option (`--save-dir --json`).
  static bool parseGlobal(const std::vector<std::string>& argv, GlobalOptions& out, std::string& command,
                          std::vector<std::string>& rest, std::string& error);

  /// The whole program after main: parse, set up the application, run the command.
  int run(int argc, char** argv);
  std::string usage() const;

  /// Runs on every new application before the sub-command: registers component types, scenes, loaders.
  void setApplicationSetup(std::function<void(Application&)> setup) { setup_ = std::move(setup); }

  /// The handler of a sub-command, for tests.
  const Handler* find(const std::string& name) const;

 private:
  struct Command {
    std::string usage;
    std::string summary;
    Handler handler;
    SaveUse saves = SaveUse::Write;
    WritesWith writesWith;
  };
  int runWith(const Command& command, const GlobalOptions& options, const std::vector<std::string>& rest);
  std::map<std::string, Command> commands_;
  std::function<void(Application&)> setup_;
};

/// True for a word that is an option's name (`--json`, `-h`) and so never an option's value.
bool isOptionWord(const std::string& word);

/// Small argument helpers for sub-commands: `--name value` pairs and flags. Unknown options are the caller's to
/// report through `unknown()`. A value that is itself an option (`--out --json`) is an error, like a missing one.
class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}
  /// True if `--flag` is present (and consumes it).
  bool flag(const std::string& name);
  /// The value after `--name`, consumed; empty when absent. `error()` is set when the value is missing.
  std::optional<std::string> value(const std::string& name);
  std::optional<int> intValue(const std::string& name);
  std::optional<double> numberValue(const std::string& name);
  /// Arguments not consumed so far.
  std::vector<std::string> unknown() const;
  const std::string& error() const { return error_; }

 private:
  std::vector<std::string> args_;
  std::vector<bool> used_ = std::vector<bool>(args_.size(), false);
  std::string error_;
};

}  // namespace rv
