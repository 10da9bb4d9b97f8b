#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/ContentReport.h"

namespace rivora {

/// Checks every track of the catalogue against its cooked files under `cookedRoot` (sidecar, prefab, road collider,
/// minimap, sky) and its lanes where the game reads them (`AIWayPoints/` of the cooked folder, else of
/// `contentRoot`): every waypoint over the road collider (a ray down from 2 m above meets it within 3 m), 2 to 15 m
/// between consecutive points, lanes of one point count, start slots on the road facing along their lane from its
/// last point to its first, lap triggers wider than the road, "colliderHalf" halfway round (35 % to 65 % of the lap
/// by waypoint index; mid-strip on a drag strip), checkpoints in lap order and the triangle budgets. A sidecar field
/// of the wrong type or shape is a problem of its own ("sidecar: /json/pointer: what"), never a crash.
class TrackCheck {
 public:
  TrackCheck() = delete;

  /// One report per track, in catalogue order; its summary gives the measures.
  static std::vector<ContentReport> checkTracks(const std::filesystem::path& cookedRoot,
                                                const std::filesystem::path& contentRoot);
  static ContentReport checkTrack(int id, const std::filesystem::path& cookedRoot,
                                  const std::filesystem::path& contentRoot);
  /// The closing line of a track check: "tracks: 18 ok", or how many of them have problems.
  static std::string tracksVerdict(const std::vector<ContentReport>& trackReports);
};

}  // namespace rivora
