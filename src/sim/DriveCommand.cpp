/*
 * Checks the arguments of the `drive` command, reads the script file and plays it on a
 * DriveRunner. The callback set up by registerWith calls parse first, so a bad argument ends the
 * command before a file is opened. Errors inside the script come out later, when the runner is
 * asked to play it.
 */
#include "sim/DriveCommand.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"

namespace rivora {

std::optional<DriveCommand::Options> DriveCommand::parse(const std::vector<std::string>& args, std::string& error) {
  rv::ArgReader r(args);
  Options o;
  o.run.render = !r.flag("--no-render");
  const std::optional<int> width = r.intValue("--width");
  const std::optional<int> height = r.intValue("--height");
  const std::optional<int> track = r.intValue("--track");
  const std::optional<int> level = r.intValue("--level");
  const std::optional<std::string> host = r.value("--host");
  // The comma expression fills `error` first and then returns the empty optional; the later checks
  // use the same form.
  if (!r.error().empty()) return error = r.error(), std::nullopt;
  // What is left over is either an unknown option or the script path, so the known options must be
  // read before this.
  const std::vector<std::string> rest = r.unknown();
  for (const std::string& a : rest)
    if (a.rfind("--", 0) == 0) return error = "unknown option \"" + a + "\"", std::nullopt;
  if (rest.size() != 1) return error = "give one script: drive SCRIPT", std::nullopt;
  o.script = rest[0];
  if (host && *host != "scripted" && *host != "desktop")
    return error = "--host: expected scripted or desktop, not \"" + *host + "\"", std::nullopt;
  o.run.scriptedHost = host && *host == "scripted";
  if (width) o.run.width = *width;
  if (height) o.run.height = *height;
  // Tested after the arguments have replaced the defaults: 16 and 8192 pass, 15 and 8193 do not.
  if (o.run.width < 16 || o.run.width > 8192 || o.run.height < 16 || o.run.height > 8192)
    return error = "--width and --height: expected 16..8192 pixels", std::nullopt;
  if (track || level) {
    // The numbers are turned back into arguments so that RaceSim::parse checks them and fills
    // `error`: `--track 3` becomes {"--track", "3"}.
    std::vector<std::string> raceArgs;
    if (track) raceArgs = {"--track", std::to_string(*track)};
    if (level) raceArgs.insert(raceArgs.end(), {"--level", std::to_string(*level)});
    o.run.race = RaceSim::parse(raceArgs, error);
    if (!o.run.race) return std::nullopt;
    o.run.race->player = RaceSim::Player::Idle;  // the script drives, or switches the autopilot on
    o.run.race->savedBike = true;
  }
  return o;
}

void DriveCommand::registerWith(rv::CommandLine& commands) {
  commands.registerCommand(
      "drive", "drive SCRIPT [--no-render] [--width W --height H] [--track N | --level L] [--host scripted]",
      "plays a drive script on the game from its start scene (or straight into a race), headless at 20 ms frames; "
      "exits 0 when it ends, 1 when a check fails or the content reports an error, 2 for a bad script",
      [](rv::CommandContext& context) {
        std::string error;
        const std::optional<Options> options = parse(context.args, error);
        if (!options) {
          std::cerr << "rivora drive: " << error << "\n";
          return 2;
        }
        std::ifstream file(options->script, std::ios::binary);
        if (!file) {
          std::cerr << "rivora drive: cannot read " << options->script << "\n";
          return 2;
        }
        std::ostringstream text;
        text << file.rdbuf();
        // Script errors do not stop the command here: run prints them and returns BadScript, whose
        // value 2 is also the exit code for bad arguments.
        const DriveScript script = DriveScript::parse(text.str());
        DriveRunner runner(context.app, context.newApplication, options->run, std::cout, std::cerr);
        const DriveRunner::Exit exit = runner.run(script);
        if (exit != DriveRunner::Passed) std::cerr << "rivora drive: " << options->script << " failed\n";
        return static_cast<int>(exit);
      });
}

}  // namespace rivora
