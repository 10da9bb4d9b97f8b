#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/TrackInfo.h"

namespace rivora {

/// The built-in catalogue of the eighteen race tracks, indexed by track id: display names and the records the race
/// scene is built from. On every track six slots are filled, slots 0..4 hold the AI riders and slot 5 the player.
///
/// The placement columns are the cooked tracks' (a test compares them with a fresh cook): every model stands at the
/// origin and every minimap at one placement framed by one interface camera; each circuit has its own grid, the two
/// Surabaya routes share the network's and the three drag strips, which share one plan, share track 11's.
class TrackData {
 public:
  TrackData() = delete;

  static constexpr int trackCount = 18;

  static const std::array<std::string, trackCount> trackName;
  static const std::array<TrackInfo, trackCount> allTrack;

  static TrackInfo Map_Palu();
  static TrackInfo Map_Aceh();
  static TrackInfo Map_Bali();
  static TrackInfo Map_Bandung();
  static TrackInfo Map_Jakarta();
  static TrackInfo Map_Surabaya1();
  static TrackInfo Map_Surabaya2();
  static TrackInfo Map_Semarang();
  static TrackInfo Map_Pontianak();
  static TrackInfo Map_CityTrack();
  static TrackInfo Map_LongTrack();
  static TrackInfo Map_JakartaDragTrack();
  static TrackInfo Map_MandalikaTrack();
  static TrackInfo Map_Sentul();
  static TrackInfo Map_GeloraBungTomo();
  static TrackInfo Map_JakaBaring();
  static TrackInfo Map_DragTrack1();
  static TrackInfo Map_DragTrack2();

  /// Tracks 11, 16 and 17, whose waypoints come one file per start slot instead of one per lane.
  static bool isDragTrack(int trackID);
  /// The waypoint resource names of a track (under "AIWayPoints/"): "M", "L" and "R" + its waypoint name for a
  /// circuit, its waypoint name + "1".."6" for a drag strip; empty for an unknown id.
  static std::vector<std::string> wayPointFiles(int trackID);
};

}  // namespace rivora
