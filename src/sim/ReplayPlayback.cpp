/*
 * Runs a recorded race forwards, one frame at a time: load vets the file, begin builds a fresh
 * race through ReplaySim::start, and playFrame advances it while counting frames and seconds.
 * seekTo is built on both. begin has to succeed before seekTo is used.
 */
#include "sim/ReplayPlayback.h"

#include <algorithm>
#include <system_error>

#include "core/ReplayStore.h"
#include "platform/app/Application.h"
#include "platform/app/BuildInfo.h"
#include "sim/RaceSim.h"
#include "sim/ReplaySim.h"

namespace rivora {

std::optional<ReplayFile> ReplayPlayback::load(const rv::Application& app, const std::filesystem::path& saveDir,
                                               const std::filesystem::path& name, std::string& error) {
  const ReplayStore store(saveDir);
  std::filesystem::path file = name;
  std::error_code ec;
  // A bare name that exists in the working directory wins over the replay folder; a path with a
  // folder in it is taken as it stands.
  if (!std::filesystem::exists(file, ec) && !file.has_parent_path()) file = store.folder() / file;
  ReplayFile::Read read = ReplayFile::read(file);
  if (!read.replay) {
    error = read.error;
    if (read.damaged && std::filesystem::equivalent(file.parent_path(), store.folder(), ec)) {
      std::string moveError;
      const std::filesystem::path aside = store.setAside(file.filename().string(), moveError);
      error += aside.empty() ? "; it could not be moved aside: " + moveError
                             : "; moved aside as " + aside.filename().string();
    }
    return std::nullopt;
  }
  if (const std::optional<std::string> why =
          ReplayFile::refusal(read.replay->header, rv::BuildInfo::version(), ReplaySim::contentDigest(app))) {
    error = file.filename().string() + ": refused: " + *why;
    return std::nullopt;
  }
  return std::move(*read.replay);
}

ReplayPlayback::ReplayPlayback(rv::Application& app, ReplayFile replay) : app_(app), replay_(std::move(replay)) {
  // Summed in the order in which playFrame adds to seconds_, so the two agree exactly after the
  // last frame.
  for (std::size_t f = 0; f < replay_.frames.frameCount(); ++f) totalSeconds_ += replay_.frames.frameSeconds(f);
}

ReplayPlayback::~ReplayPlayback() = default;

bool ReplayPlayback::begin() {
  // The old race goes first; otherwise start would build the new one while it still existed.
  sim_.reset();
  frame_ = 0;
  seconds_ = 0.0;
  // Set up, loaded and played as `rivora replay` runs it, so that what is watched is the race it checks.
  sim_ = ReplaySim::start(app_, replay_);
  return sim_->saveReady();
}

bool ReplayPlayback::playFrame() {
  if (!sim_ || finished()) return false;
  ReplaySim::playFrame(app_, *sim_, replay_, frame_);
  seconds_ += replay_.frames.frameSeconds(frame_);
  ++frame_;
  return true;
}

// Stops at the frame boundary nearest the target: a frame is played only if its midpoint is not
// past it. With frames of 0.02 s and a target of 0.045 s, two are played and seconds_ ends at
// 0.04.
void ReplayPlayback::seekTo(double seconds) {
  seconds = std::clamp(seconds, 0.0, totalSeconds_);
  if (seconds < seconds_ && !begin()) return;
  while (!finished() && seconds_ + replay_.frames.frameSeconds(frame_) * 0.5 <= seconds) playFrame();
}

}  // namespace rivora
