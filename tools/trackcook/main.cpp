// trackcook: cooks the track definitions into the cooked content folder (see TrackCooker.h).
//
//   trackcook --definitions content/tracks --out build/content [--stamp FILE]
//   trackcook --definitions content/tracks --update-waypoints content/AIWayPoints
//   trackcook --map content/freeride/FreeRideMap.json --out build/content [--stamp FILE]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cook/CookArguments.h"
#include "platform/core/Log.h"
#include "trackcook/FreeRideMap.h"
#include "trackcook/TrackCooker.h"

namespace {

using namespace rivora::trackcook;

int usage() {
  return rivora::cook::CookArguments::usage(
      "usage: trackcook --definitions DIR (--out DIR [--stamp FILE] | --update-waypoints DIR)\n"
      "       trackcook --map FILE --out DIR [--stamp FILE]\n"
      "  --out DIR               cook every track into the cooked content folder DIR\n"
      "  --stamp FILE            touch FILE when the cook succeeded (for the build)\n"
      "  --update-waypoints DIR  write only the lanes, into DIR (the committed content/AIWayPoints)\n"
      "  --map FILE              cook the free-ride map of FILE (its textures are the tracks')\n");
}

void printSummary(const CookResult& r) {
  std::printf("%-17s %-20s %8s %7s %8s %6s %6s %6s %8s %8s\n", "track", "lanes", "lap m", "corners", "tightest", "elev",
              "width", "points", "render", "collide");
  for (const TrackSummary& t : r.tracks)
    for (const RouteLayout* route : t.routes) {
      const RouteMeasures& m = route->measured;
      std::printf("%-17s %-20s %8.0f %7d %8.1f %6.1f %6.1f %6zu %8d %8d\n", t.name.c_str(), route->wayPointName.c_str(),
                  m.lapLength, m.corners, m.tightestRadius, m.elevationMax - m.elevationMin, m.width,
                  route->lanes.empty() ? std::size_t{0} : route->lanes[0].points.size(), t.renderTriangles,
                  t.collisionTriangles);
    }
}

}  // namespace

namespace {

int cook(int argc, char** argv) {
  std::string definitions, out, stamp, wayPointsDir, map;
  if (!rivora::cook::CookArguments::parse(argc, argv,
                                          {{"--definitions", &definitions},
                                           {"--out", &out},
                                           {"--stamp", &stamp},
                                           {"--update-waypoints", &wayPointsDir},
                                           {"--map", &map}}))
    return usage();
  if (!map.empty()) {
    if (!definitions.empty() || out.empty() || !wayPointsDir.empty()) return usage();
    std::vector<std::string> errors;
    if (!FreeRideMap::cook(map, out, errors)) {
      for (const std::string& e : errors) rv::Log::error(e);
      return 1;
    }
    return rivora::cook::CookArguments::finish(stamp, "free-ride map cooked");
  }
  if (definitions.empty() || out.empty() == wayPointsDir.empty()) return usage();

  if (!wayPointsDir.empty()) {
    const LaidOutTracks t = TrackCooker::layOut(definitions);
    for (const std::string& e : t.errors) rv::Log::error(e);
    if (!t.errors.empty()) return 1;
    std::error_code ec;
    std::filesystem::create_directories(wayPointsDir, ec);
    if (ec) {
      rv::Log::error(wayPointsDir, ": cannot be made: ", ec.message());
      return 1;
    }
    for (const auto& [file, text] : t.wayPoints) {
      std::ofstream f(std::filesystem::path(wayPointsDir) / (file + ".txt"), std::ios::binary | std::ios::trunc);
      f << text;
      if (!f) {
        rv::Log::error(wayPointsDir, "/", file, ".txt: cannot be written");
        return 1;
      }
    }
    std::printf("%zu waypoint files written to %s\n", t.wayPoints.size(), wayPointsDir.c_str());
    return 0;
  }

  const CookResult r = TrackCooker::cook(definitions, out);
  for (const std::string& e : r.errors) rv::Log::error(e);
  if (!r.ok()) return 1;
  printSummary(r);
  return rivora::cook::CookArguments::finish(stamp, "tracks cooked");
}

}  // namespace

int main(int argc, char** argv) { return rivora::cook::CookArguments::guarded("trackcook", cook, argc, argv); }
