#include "sim/ReplayPlayback.h"

#include <system_error>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/ReplayStore.h"
#include "platform/app/Application.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Engine.h"
#include "sim/RaceSim.h"
#include "sim/ReplayDriver.h"
#include "sim/ReplaySim.h"
#include "ui/UIPlay.h"

namespace rivora {

std::optional<ReplayFile> ReplayPlayback::load(const rv::Application& app, const std::filesystem::path& saveDir,
                                               const std::filesystem::path& name, std::string& error) {
  const ReplayStore store(saveDir);
  std::filesystem::path file = name;
  std::error_code ec;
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
  for (std::size_t f = 0; f < replay_.frames.frameCount(); ++f) totalSeconds_ += replay_.frames.frameSeconds(f);
}

ReplayPlayback::~ReplayPlayback() = default;

bool ReplayPlayback::begin() {
  sim_.reset();
  frame_ = 0;
  seconds_ = 0.0;
  RaceSim::Options o = ReplaySim::optionsFor(replay_.header);
  const ReplayHeader& h = replay_.header;
  rv::Engine& engine = app_.engine();
  o.beforeLoad = [&h, &engine] {
    GameData::playerName = h.playerName;
    GlobalData::currentColorIndex = h.paint;
    engine.random().setState(h.randomState);
  };
  sim_ = std::make_unique<RaceSim>(app_, o);
  sim_->begin();
  if (ReplayDriver* driver = sim_->replayDriver()) driver->frames = &replay_.frames;
  return sim_->saveReady();
}

bool ReplayPlayback::playFrame() {
  if (!sim_ || finished()) return false;
  const ReplayFrames& frames = replay_.frames;
  rv::Engine& engine = app_.engine();
  engine.time().timeScale = frames.frameTimeScale(frame_);
  if ((frames.frameEvents(frame_) & ReplayFrames::resetEvent) && UIPlay::instance) UIPlay::instance->resetBike();
  sim_->frame(frames.frameSeconds(frame_));
  seconds_ += frames.frameSeconds(frame_);
  ++frame_;
  return true;
}

void ReplayPlayback::seekTo(double seconds) {
  seconds = std::clamp(seconds, 0.0, totalSeconds_);
  if (seconds < seconds_ && !begin()) return;
  while (!finished() && seconds_ + replay_.frames.frameSeconds(frame_) * 0.5 <= seconds) playFrame();
}

}  // namespace rivora
