#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rv {
class CommandLine;
class PrefsStore;
}  // namespace rv

namespace rivora {

/// `rivora settings [--json] [--set KEY=VALUE …] [--reset]`: shows every setting and control binding of the save
/// folder's plain settings file, and changes them. KEY is a setting's name (GameSettings) or a binding's store key
/// (`keys.Vertical+=up,w`, `pad.Jump=b`; an empty value unbinds). Every word is checked before anything is written:
/// an unknown key, a value the key does not take or a key given twice refuses the whole line (exit 2). A binding
/// takes its inputs from any other control that held them, and the report says which.
class SettingsCommand {
 public:
  SettingsCommand() = delete;

  static void registerWith(rv::CommandLine& commands);

  struct Result {
    int exitCode = 0;
    std::vector<std::string> notes;  ///< conflicts resolved, keys that read their defaults
  };
  /// The command's work on an open store (tests call it directly): `out` gets the report, `err` the refusals.
  static Result run(rv::PrefsStore& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  /// The report as `--json` prints it.
  static nlohmann::json json(const rv::PrefsStore& store);
  static std::string text(const rv::PrefsStore& store);
};

}  // namespace rivora
