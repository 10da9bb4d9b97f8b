#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/ReplayFile.h"

namespace rv {
class Application;
}

namespace rivora {

class RaceSim;

/// A kept race watched again: its replay played frame by frame on the real race scene, as `rivora replay` runs it
/// (the recorded frame times and time scales, the recorded driver input, the reset presses), at whatever pace the
/// watcher likes, with seeking. A seek backwards runs the race again from its load up to the moment asked for,
/// without drawing: a headless race runs some hundreds of times faster than real time, so even the end of a long
/// race is a fraction of a second away (rather than keeping snapshots of every bike's physics, which the engine has
/// no way to take).
///
/// The application it plays on receives what the race saves: give it a scratch save folder.
class ReplayPlayback {
 public:
  /// Reads the replay `file` (a bare name is looked up in `saveDir`'s replay folder) and checks that this game and
  /// its content can run it; nullopt with `error` saying why not (a damaged replay in the replay folder has then
  /// been moved aside, and `error` says so).
  static std::optional<ReplayFile> load(const rv::Application& app, const std::filesystem::path& saveDir,
                                        const std::filesystem::path& file, std::string& error);

  ReplayPlayback(rv::Application& app, ReplayFile replay);
  ~ReplayPlayback();
  ReplayPlayback(const ReplayPlayback&) = delete;
  ReplayPlayback& operator=(const ReplayPlayback&) = delete;

  /// Sets the race up as the replay's header says and loads it; false when the save folder cannot be used.
  bool begin();
  /// Plays the next recorded frame; false once every frame has been played.
  bool playFrame();
  /// Plays on until `seconds` of the replay have passed (from its start), from the start again when that lies
  /// behind; clamped to the replay's length.
  void seekTo(double seconds);
  /// Seconds of the replay played so far, and in all (sums of the recorded frame times).
  double seconds() const { return seconds_; }
  double totalSeconds() const { return totalSeconds_; }
  std::size_t framesPlayed() const { return frame_; }
  bool finished() const { return frame_ >= replay_.frames.frameCount(); }
  const ReplayFile& replay() const { return replay_; }
  /// The race being played (null before `begin`).
  RaceSim* sim() const { return sim_.get(); }

 private:
  rv::Application& app_;
  ReplayFile replay_;
  std::unique_ptr<RaceSim> sim_;
  std::size_t frame_ = 0;
  double seconds_ = 0.0;
  double totalSeconds_ = 0.0;
};

}  // namespace rivora
