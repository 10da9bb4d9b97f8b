/*
 * Registers the sim command, whose handler picks one of three runs from its arguments. The VR and
 * free rides get the whole context and their result is the exit code; anything else is parsed as a
 * race, run, and reported as JSON or text. A race exits with 2 for bad options or an unusable
 * save, 1 for a reported error or failed output, and 0 otherwise.
 */
#include "sim/SimCommands.h"

#include <algorithm>
#include <iostream>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/CommandLineOutput.h"
#include "sim/FreeRideSim.h"
#include "sim/RaceSim.h"
#include "sim/VRSim.h"

namespace rivora {

void registerSimCommands(rv::CommandLine& commands) {
  commands.registerCommand(
      "sim",
      "sim (--level 1..67 | --track 0..17 [--method normal|knockout|timetrial] [--laps N] [--difficulty 1..3] "
      "[--knockout-interval S]) [--bike 1..15] [--bike-level 1..6] [--player autopilot|keys|idle] [--run-on S] "
      "[--max-seconds S] [--results] [--json]  |  sim --freeride [--seconds S] [--bike 1..15] [--player autopilot|idle] "
      "[--json]  |  sim --vr [--seconds S] [--player idle|autopilot] [--json]",
      "runs one race, a free ride or a VR ride headless and reports it",
      [](rv::CommandContext& context) {
        // Looked for first, so --vr wins when --freeride is given too.
        if (std::find(context.args.begin(), context.args.end(), "--vr") != context.args.end())
          return VRSim::command(context);
        std::string error;
        if (std::find(context.args.begin(), context.args.end(), "--freeride") != context.args.end())
          return FreeRideSim::runCommand(context);
        const std::optional<RaceSim::Options> options = RaceSim::parse(context.args, error);
        if (!options) {
          std::cerr << "rivora sim: " << error << "\n";
          return 2;
        }
        const nlohmann::json report = RaceSim::run(context.app, *options);
        // Handled before any printing, so standard output stays empty; such a report must also
        // hold an error string.
        if (report.contains("saveUnavailable")) {
          std::cerr << "rivora sim: " << report["error"].get<std::string>() << "\n";
          return 2;
        }
        if (options->json)
          std::cout << report.dump(2) << "\n";
        else
          std::cout << RaceSim::text(report);
        // Flushed here because a full disk or closed pipe may only show once the buffer is written
        // out.
        if (!rv::CommandLineOutput::flushed(std::cout)) {
          std::cerr << "rivora sim: the report could not be written to the standard output\n";
          return 1;
        }
        // A race that ended in an error still has its report printed in full.
        return report.contains("error") ? 1 : 0;
      });
}

}  // namespace rivora
