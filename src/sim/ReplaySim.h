#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "sim/RaceSim.h"

namespace rv {
class Application;
}  // namespace rv

namespace rivora {

class ReplayFile;
class ReplayRecorder;
struct ReplayHeader;

/// Replays of headless races: the replay of a race a RaceSim ran (its set-up, the generator's state at the load,
/// every frame and the player's input, the state hashes), kept in the save folder with its records; and a replay
/// run again, frame by frame, on the same set-up, its hashes checked against the recorded ones.
class ReplaySim {
 public:
  ReplaySim() = delete;

  /// The replay of the race `sim` ran (complete or not).
  static ReplayFile capture(const rv::Application& app, const RaceSim& sim);
  /// The race's set-up as the menus left it (track, level or quick race, rule, bike, paint, rider, device) and the
  /// game and content it runs on, into `header`.
  static void describeRace(const rv::Application& app, ReplayHeader& header);
  /// What the race came to (from the race controller and the recorder), and the recorder's frames, into `replay`.
  static void describeResult(const ReplayRecorder& recorder, ReplayFile& replay);
  /// Writes a finished race's replay into the save folder's replays, enters its records and rotates old replays
  /// out. Returns the file name, or empty with the reason logged (and in `report`, when given, as `replayError`);
  /// `report`, when given, gets `replayFile` and, for a new record, `record`.
  static std::string store(const std::filesystem::path& saveDir, const ReplayFile& replay, nlohmann::json* report);
  /// Writes the replay of a finished race (career or quick, never free ride) into the save folder's replay folder,
  /// enters the player's time and best lap into the records, rotates old replays out, and adds `replayFile` (the
  /// file name) to the report. A race that is not complete, or whose recording overflowed, leaves nothing; a
  /// failed write is logged and the report says so (`replayError`).
  static void keep(rv::Application& app, const RaceSim& sim, nlohmann::json& report);

  /// The race options a replay's header stands for.
  static RaceSim::Options optionsFor(const ReplayHeader& header);
  /// Runs a replay again on `app` (its save folder receives what the race saves: use a scratch one) and returns
  /// the report `rivora sim --json` gave for the race, plus `replay`: whether every second's state hash matched
  /// (`matches`), how many were compared, and the first second that differed.
  static nlohmann::json run(rv::Application& app, const ReplayFile& replay);
  /// The two halves of `run`, for a viewer that plays a replay at its own pace: sets the race up as the header
  /// says and loads it (a race recorded in the game also gets its load frame of no time); the replay must outlive
  /// the race. Then plays recorded frame `frame` (its time scale, a reset press, its time) and returns the fixed
  /// steps it ran, which equal the recorded ones while the race follows its recording.
  static std::unique_ptr<RaceSim> start(rv::Application& app, const ReplayFile& replay);
  static int playFrame(rv::Application& app, RaceSim& sim, const ReplayFile& replay, std::size_t frame);

  /// The digest of the content this application reads.
  static std::uint64_t contentDigest(const rv::Application& app);
};

}  // namespace rivora
