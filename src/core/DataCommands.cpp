#include "core/DataCommands.h"
#include <nlohmann/json.hpp>

#include <iostream>

#include "core/WayPointCheck.h"
#include "core/AchievementData.h"
#include "core/CareerArtCheck.h"
#include "core/ContentCheck.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/MotoData.h"
#include "core/ProgressReport.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"

namespace rivora {

void initialiseGameData(rv::Resources& resources, const std::filesystem::path& saveDir) {
  AchievementData::init(resources);
  LevelData::init(resources);
  MotoData::init(resources);
  GameData::open(saveDir);
  GameData::init();
  LevelData::getLevels();
  GlobalData::init();
  AchievementData::getAchievementData();
}

namespace {

/// checkContent, and with a registry the panels' component types too (the command has the game's registry).
int checkContentWith(const std::filesystem::path& contentRoot, std::ostream& out, const std::filesystem::path* cookedRoot,
                     const rv::ComponentRegistry* registry) {
  std::vector<ContentReport> reports = ContentCheck::checkTables(contentRoot);
  const std::vector<ContentReport> wayPoints = WayPointCheck::checkFolder(contentRoot);
  reports.insert(reports.end(), wayPoints.begin(), wayPoints.end());
  bool ok = true;
  for (const ContentReport& r : reports) {
    out << r.describe();
    ok = ok && r.ok();
  }
  // The tracks bring their waypoint files; until then there are none to check.
  if (wayPoints.empty()) out << (contentRoot / "AIWayPoints").string() << ": no waypoint files\n";
  if (cookedRoot) {
    const std::vector<ContentReport> tracks = ContentCheck::checkTracks(*cookedRoot, contentRoot);
    for (const ContentReport& r : tracks) {
      out << r.describe();
      ok = ok && r.ok();
    }
    out << ContentCheck::tracksVerdict(tracks) << "\n";
    // Panels name cooked art (the HUD atlas, flags, cards), so they are checked with the cooked folder.
    const std::vector<ContentReport> panels = ContentCheck::checkPanels(*cookedRoot, contentRoot, registry);
    for (const ContentReport& r : panels) {
      out << r.describe();
      ok = ok && r.ok();
    }
    out << ContentCheck::panelsVerdict(panels) << "\n";
    const ContentReport art = CareerArtCheck::check(*cookedRoot, contentRoot);
    out << art.describe();
    ok = ok && art.ok();
  }
  return ok ? 0 : 1;
}

}  // namespace

int checkContent(const std::filesystem::path& contentRoot, std::ostream& out, const std::filesystem::path* cookedRoot) {
  return checkContentWith(contentRoot, out, cookedRoot, nullptr);
}

namespace {

int rejectUnknown(const rv::ArgReader& args, const char* command) {
  if (!args.error().empty()) {
    std::cerr << "rivora " << command << ": " << args.error() << "\n";
    return 2;
  }
  if (const std::vector<std::string> rest = args.unknown(); !rest.empty()) {
    std::cerr << "rivora " << command << ": unknown argument \"" << rest.front() << "\"\n";
    return 2;
  }
  return 0;
}

}  // namespace

void registerDataCommands(rv::CommandLine& commands) {
  commands.registerCommand("check-content", "check-content", "validates the data tables, waypoint files, tracks and UI panels",
                           [](rv::CommandContext& context) {
                             rv::ArgReader args(context.args);
                             if (int bad = rejectUnknown(args, "check-content")) return bad;
                             return checkContentWith(context.app.settings().contentRoot, std::cout,
                                                     &context.app.settings().cookedRoot, &context.app.registry());
                           });
  commands.registerCommand("progress", "progress [--json]", "prints the saved progress",
                           [](rv::CommandContext& context) {
                             rv::ArgReader args(context.args);
                             const bool json = args.flag("--json");
                             if (int bad = rejectUnknown(args, "progress")) return bad;
                             initialiseGameData(context.app.resources(), context.app.saveDir());
                             if (json) {
                               std::cout << ProgressReport::json().dump(2) << "\n";
                             } else {
                               std::cout << ProgressReport::text();
                             }
                             return 0;
                           });
}

}  // namespace rivora
