#include "core/DataCommands.h"
#include <nlohmann/json.hpp>

#include <algorithm>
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
#include "core/ProgressKeys.h"
#include "core/ProgressReport.h"
#include "core/ProgressSetParser.h"
#include "core/RecordBook.h"
#include "core/ReplayStore.h"
#include "core/TrackCheck.h"
#include "core/WayPointCheck.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/prefs/PrefsStore.h"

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

/// Writes every assignment, then flushes each store once: a refused word writes nothing, and a store's file is
/// replaced whole, so a run cut short leaves it as it was before or after.
int applyProgress(const std::vector<ProgressSetParser::Assignment>& assignments) {
  rv::PrefsStore* sealed = GameData::store();
  rv::PrefsStore* plain = GameData::plainStore();
  bool plainTouched = false;
  for (const ProgressSetParser::Assignment& a : assignments) {
    rv::PrefsStore* store = a.rule.plain ? plain : sealed;
    if (!store) {
      std::cerr << "rivora progress: the store of \"" << a.key << "\" is not open\n";
      return 2;
    }
    plainTouched = plainTouched || a.rule.plain;
    switch (a.rule.kind) {
      case ProgressKeys::Kind::Int: store->setInt(a.key, static_cast<int>(a.number)); break;
      case ProgressKeys::Kind::Moment: store->setString(a.key, std::to_string(a.number)); break;
      case ProgressKeys::Kind::Text: store->setString(a.key, a.text); break;
    }
  }
  GameData::saveData();
  if (plainTouched) GameData::savePlainData();
  if (GameData::saveFailing()) {
    std::cerr << "rivora progress: the saved progress could not be written (see the log)\n";
    return 1;
  }
  return 0;
}

int runProgress(rv::CommandContext& context) {
  // Achievement steps are bounded by their table: read before the words are checked, which is before the store is
  // opened (opening it for writing rewrites it).
  if (std::find(context.args.begin(), context.args.end(), "--set") != context.args.end()) {
    AchievementData::init(context.app.resources());
    AchievementData::getAchievementData();
  }
  const ProgressSetParser::Result parsed = ProgressSetParser::parse(context.args);
  if (!parsed.ok()) {
    for (const std::string& e : parsed.errors) std::cerr << "rivora progress: " << e << "\n";
    return 2;
  }
  if (!initialiseGameData(context.app.resources(), context.app.saveDir(), !parsed.set)) {
    std::cerr << "rivora progress: the saved progress in " << context.app.saveDir().string()
              << " cannot be read (see the log)\n";
    return 2;
  }
  if (parsed.set) {
    if (int failed = applyProgress(parsed.assignments)) return failed;
    // The report shows what is saved now.
    GameData::init();
  }
  if (parsed.json) {
    nlohmann::json report = ProgressReport::json();
    std::string warning;
    report["records"] = RecordBook::listing(ReplayStore(context.app.saveDir()).folder(), warning);
    if (!warning.empty()) report["recordsWarning"] = warning;
    std::cout << report.dump(2) << "\n";
  } else {
    std::cout << ProgressReport::text();
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "rivora progress: the progress could not be written to the standard output\n";
    return 1;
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
  commands.registerCommand("progress", "progress [--json] [--set KEY=VALUE ...]",
                           "prints the saved progress; --set writes saved values by their store keys",
                           [](rv::CommandContext& context) { return runProgress(context); },
                           rv::CommandLine::SaveUse::Read, [](const std::vector<std::string>& args) {
                             return std::find(args.begin(), args.end(), "--set") != args.end();
                           });
}

}  // namespace rivora
