/*
 * Runs one replay file again and reports whether the race came out the same. The file is found,
 * read and checked for version and content before anything is run; then ReplaySim drives it on an
 * application that saves in a scratch folder. The report goes to standard output, messages to
 * standard error.
 */
#include "sim/ReplayCommand.h"

#include <iostream>
#include <system_error>

#include "core/ReplayFile.h"
#include "core/ReplayStore.h"
#include "platform/app/Application.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/CommandLine.h"
#include "platform/app/CommandLineOutput.h"
#include "sim/ReplaySim.h"
#include "sim/ScratchSaveFolder.h"

namespace rivora {

namespace {

int replay(rv::CommandContext& context) {
  rv::ArgReader r(context.args);
  const bool text = r.flag("--text");
  const std::vector<std::string> rest = r.unknown();
  if (!r.error().empty() || rest.size() != 1 || rest.front().starts_with("--")) {
    std::cerr << "rivora replay: give one replay file (rivora replay FILE [--text])\n";
    return 2;
  }
  // A bare name is looked up in the save folder's replays.
  const ReplayStore store(context.app.saveDir());
  std::filesystem::path file = rest.front();
  std::error_code ec;
  // A path that exists as given wins; the store is tried only for a name without a folder that is
  // not found from the working directory.
  if (!std::filesystem::exists(file, ec) && !file.has_parent_path()) file = store.folder() / file;
  const ReplayFile::Read read = ReplayFile::read(file);
  if (!read.replay) {
    std::cerr << "rivora replay: " << read.error << "\n";
    // Only a damaged file lying in the store is moved; one elsewhere is left where it is. With ec
    // given, a failed comparison counts as false instead of throwing.
    if (read.damaged && std::filesystem::equivalent(file.parent_path(), store.folder(), ec)) {
      std::string error;
      const std::filesystem::path aside = store.setAside(file.filename().string(), error);
      std::cerr << "rivora replay: " << (aside.empty() ? "it could not be moved aside: " + error
                                                       : "moved aside as " + aside.filename().string())
                << "\n";
    }
    return 2;
  }
  if (const std::optional<std::string> why =
          ReplayFile::refusal(read.replay->header, rv::BuildInfo::version(), ReplaySim::contentDigest(context.app))) {
    std::cerr << "rivora replay: " << file.filename().string() << ": refused: " << *why << "\n";
    return 2;
  }
  // Declared before the application, so it is destroyed after it and the folder outlasts its user.
  const ScratchSaveFolder scratch;
  if (scratch.path().empty() || !context.newApplicationSavingIn) {
    std::cerr << "rivora replay: no scratch save folder could be made\n";
    return 2;
  }
  std::unique_ptr<rv::Application> app = context.newApplicationSavingIn(scratch.path());
  const nlohmann::json report = ReplaySim::run(*app, *read.replay);
  if (text)
    std::cout << RaceSim::text(report) << "replay: " << (report["replay"]["matches"].get<bool>() ? "matches" : "differs")
              << "\n";
  else
    std::cout << report.dump(2) << "\n";
  if (!rv::CommandLineOutput::flushed(std::cout)) {
    std::cerr << "rivora replay: the report could not be written to the standard output\n";
    return 1;
  }
  // 1 means the race differed, or above that the report could not be written; 2 is kept for a
  // replay that was not run.
  return report["replay"]["matches"].get<bool>() ? 0 : 1;
}

}  // namespace

void ReplayCommand::registerWith(rv::CommandLine& commands) {
  commands.registerCommand("replay", "replay FILE [--text]",
                           "runs a kept race again from its replay and checks it against the recorded race", replay,
                           rv::CommandLine::SaveUse::Read);
}

}  // namespace rivora
