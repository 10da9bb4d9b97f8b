#include "sim/ReplayKeeper.h"

#include "core/ReplayFile.h"
#include "loading/Loading.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "race/GameController.h"
#include "sim/ReplayRecorder.h"
#include "sim/ReplaySim.h"

namespace rivora {

namespace {

constexpr const char* RACE_SCENE = "Racing";

}  // namespace

ReplayKeeper& ReplayKeeper::install(rv::Application& app) {
  rv::Engine& engine = app.engine();
  rv::GameObject& o = engine.createObject("ReplayKeeper");
  engine.dontDestroyOnLoad(o);
  engine.setExecutionOrder<ReplayRecorder>(ReplayRecorder::executionPriority);
  ReplayKeeper* keeper = o.addComponent<ReplayKeeper>();
  keeper->app = &app;
  keeper->loadRequests_ = Loading::loadRequests;
  return *keeper;
}

void ReplayKeeper::awake() { RaceListener::add(*this); }

void ReplayKeeper::onDestroy() { RaceListener::remove(*this); }

void ReplayKeeper::raceRestarted() {
  if (!recording_) return;
  rv::Log::info("replay: the race was restarted; no replay kept");
  stopRecording();
}

void ReplayKeeper::update() {
  const std::string& scene = engine().activeScene().name();
  // The menu asked for the race's load in this frame: the loading screen comes at its end.
  const bool asked = Loading::loadRequests != loadRequests_;
  loadRequests_ = Loading::loadRequests;
  if (asked && Loading::nextLevelName == RACE_SCENE && app) {
    startRecording();
    return;
  }
  if (asked && recording_) {
    stopRecording();  // on to another scene before the race was complete
    return;
  }
  if (!recording_) return;
  // A scene load starts the scene's clocks again (its unscaled one runs on through a pause): the loading
  // screen's, the race's, and then any other means the race was left.
  if (time().unscaledDeltaTime > 0.f && time().unscaledTime <= sceneTime_) ++loads_;
  sceneTime_ = time().unscaledTime;
  if (loads_ > 2 || (loads_ > 0 && scene != RACE_SCENE && scene != Loading::LoadingLevelName)) {
    rv::Log::info("replay: the race was left before its end; no replay kept");
    stopRecording();
  }
}

void ReplayKeeper::lateUpdate() {
  if (starting_) {
    noteStart();
    return;
  }
  const GameController* gc = GameController::instance;
  if (!recording_ || !gc || !gc->hasComplete || loads_ != 2) return;
  // Complete: every frame up to this one's end is in the recording.
  if (recorder_->frames.overflowed()) {
    rv::Log::warning("replay: the race ran more frames than its recording holds; no replay kept");
    stopRecording();
    return;
  }
  ReplayFile replay;
  replay.header = header_;
  ReplaySim::describeResult(*recorder_, replay);
  double seconds = 0.0;
  for (float f : replay.frames.secondsColumn()) seconds += f;
  replay.header.maxSeconds = static_cast<float>(std::min(7200.0, seconds + 60.0));
  lastReplay = ReplaySim::store(app->saveDir(), replay, nullptr);
  if (!lastReplay.empty()) rv::Log::info("replay: kept as ", lastReplay);
  stopRecording();
}

void ReplayKeeper::startRecording() {
  header_ = ReplayHeader{};
  ReplaySim::describeRace(*app, header_);
  header_.startsAtLoad = true;
  starting_ = true;
  if (!recorder_) {
    recorder_ = gameObject().addComponent<ReplayRecorder>();
    recorder_->reserve(maxSeconds);
  }
  recorder_->restart(time().frameCount);
  recorder_->setEnabled(true);
  sceneTime_ = time().unscaledTime;
  loads_ = 0;
  recording_ = true;
}

void ReplayKeeper::noteStart() {
  // As late in the load's frame as a component runs: what the loading screen's objects will draw on and step by.
  header_.randomState = engine().random().state();
  header_.fixedAccumulator = engine().fixedAccumulator();
  starting_ = false;
}

void ReplayKeeper::stopRecording() {
  recording_ = false;
  starting_ = false;
  if (recorder_) recorder_->setEnabled(false);
}

}  // namespace rivora
