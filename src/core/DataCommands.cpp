#include "core/DataCommands.h"
#include <nlohmann/json.hpp>

#include <iostream>

#include "core/AchievementData.h"
#include "core/AssetCheck.h"
#include "core/CareerArtCheck.h"
#include "core/ContentCheck.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/MotoData.h"
#include "core/PanelCheck.h"
#include "core/ProgressReport.h"
#include "core/TrackCheck.h"
#include "core/WayPointCheck.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"

namespace rivora {

bool initialiseGameData(rv::Resources& resources, const std::filesystem::path& saveDir, bool readOnly) {
  AchievementData::init(resources);
  LevelData::init(resources);
  MotoData::init(resources);
  if (!GameData::open(saveDir, readOnly)) return false;
  GameData::init();
  LevelData::getLevels();
  GlobalData::init();
  AchievementData::getAchievementData();
  return true;
}

namespace {

/// checkContent, and with a registry the panels' component types too (the command has the game's registry).
int checkContentWith(const std::filesystem::path& contentRoot, std::ostream& out, const std::filesystem::path* cookedRoot,
                     const rv::ComponentRegistry* registry) {
  std::vector<ContentReport> reports = ContentCheck::checkTables(contentRoot);
  const std::vector<ContentReport> wayPoints =
      WayPointCheck::checkFolder(contentRoot, cookedRoot ? *cookedRoot : std::filesystem::path());
  reports.insert(reports.end(), wayPoints.begin(), wayPoints.end());
  bool ok = true;
  for (const ContentReport& r : reports) {
    out << r.describe();
    ok = ok && r.ok();
  }
  // The tracks bring their waypoint files; until then there are none to check.
  if (wayPoints.empty()) out << (contentRoot / "AIWayPoints").string() << ": no waypoint files\n";
  const auto section = [&](const std::vector<ContentReport>& section, const std::string& verdict) {
    for (const ContentReport& r : section) {
      out << r.describe();
      ok = ok && r.ok();
    }
    out << verdict << "\n";
  };
  if (cookedRoot) {
    const std::vector<ContentReport> tracks = TrackCheck::checkTracks(*cookedRoot, contentRoot);
    section(tracks, TrackCheck::tracksVerdict(tracks));
    // Panels name cooked art (the HUD atlas, flags, cards), so they are checked with the cooked folder.
    const std::vector<ContentReport> panels = PanelCheck::checkPanels(*cookedRoot, contentRoot, registry);
    section(panels, PanelCheck::panelsVerdict(panels));
    // Scenes, materials, prefabs and sounds, each from the file the game's store reads: they too name cooked art.
    const std::vector<ContentReport> assets = AssetCheck::checkAssets(*cookedRoot, contentRoot, registry);
    section(assets, AssetCheck::assetsVerdict(assets));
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
  commands.registerCommand("check-content", "check-content", "validates the data tables, waypoint files, tracks, UI panels, scenes, materials, prefabs and sounds",
                           [](rv::CommandContext& context) {
                             rv::ArgReader args(context.args);
                             if (int bad = rejectUnknown(args, "check-content")) return bad;
                             return checkContentWith(context.app.settings().contentRoot, std::cout,
                                                     &context.app.settings().cookedRoot, &context.app.registry());
                           },
                           rv::CommandLine::SaveUse::None);
  commands.registerCommand("progress", "progress [--json]", "prints the saved progress",
                           [](rv::CommandContext& context) {
                             rv::ArgReader args(context.args);
                             const bool json = args.flag("--json");
                             if (int bad = rejectUnknown(args, "progress")) return bad;
                             if (!initialiseGameData(context.app.resources(), context.app.saveDir(), true)) {
                               std::cerr << "rivora progress: the saved progress in " << context.app.saveDir().string()
                                         << " cannot be read (see the log)\n";
                               return 2;
                             }
                             if (json) {
                               std::cout << ProgressReport::json().dump(2) << "\n";
                             } else {
                               std::cout << ProgressReport::text();
                             }
                             std::cout.flush();
                             if (!std::cout) {
                               std::cerr << "rivora progress: the progress could not be written to the standard output\n";
                               return 1;
                             }
                             return 0;
                           },
                           rv::CommandLine::SaveUse::Read);
}

}  // namespace rivora
