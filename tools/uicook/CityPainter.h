#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "trackcook/Image.h"
#include "trackcook/TrackDefinition.h"
#include "trackcook/TrackLayout.h"
#include "trackcook/TrackScenery.h"

namespace rivora::uicook {

/// The career cards' city pictures: each track seen from above as it is built, north up, framed on the route the
/// races ride, in its own colours: the ground of its scenery style, the sea, buildings, stands and trees where the
/// cooker puts them, the run-off, kerbs, barriers and road, and the start line. On a road network the branch the
/// route leaves is drawn faded, so that the two routes' cards differ where their laps do.
class CityPainter {
 public:
  CityPainter() = delete;
  static constexpr int width = 256, height = 192;
  static constexpr int trackCount = 18;
  /// A track of the catalogue as the cooker knows it: the definition's name and the route's waypoint name (a road
  /// network carries two routes, told apart by it).
  struct Track {
    const char* definition;
    const char* wayPointName;
  };
  /// The catalogue's tracks in track-id order: city picture i + 1 is track i.
  static const std::array<Track, trackCount> tracks;

  static trackcook::Image paint(const trackcook::TrackLayout& layout, const trackcook::TrackScenery& scenery,
                                int route);

  /// Lays out every definition under `definitionsDir` and paints the catalogue's pictures in its order. Problems
  /// (a definition that does not load, a track of the catalogue without its definition or route) are appended to
  /// `errors`, and the picture is then missing from the result.
  struct Painted {
    int track = 0;  ///< 0..17
    trackcook::Image image;
  };
  static std::vector<Painted> paintAll(const std::filesystem::path& definitionsDir, std::vector<std::string>& errors);
};

}  // namespace rivora::uicook
