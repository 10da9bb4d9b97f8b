#include "vr/VRUIComplete.h"

#include <algorithm>
#include <cstdio>

#include "core/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UILabel.h"
#include "vr/VRGameController.h"

namespace rivora {

namespace {

float currentScore() { return VRGameController::instance ? VRGameController::instance->currentScore : 0.f; }

void flush() {
  if (rv::PrefsStore* store = GameData::store()) store->save();
}

}  // namespace

void VRUIComplete::awake() {
  // Room for any score, so that the count-up's labels change without allocating.
  for (rv::UILabel* l : {scoreLabel, bestLabel, restartTime})
    if (l) l->text.reserve(16);
}

void VRUIComplete::showNumber(rv::UILabel* label, int value) {
  if (!label) return;
  char buf[16];
  const int n = std::snprintf(buf, sizeof buf, "%d", value);
  const std::string_view shown(buf, static_cast<std::size_t>(std::max(0, n)));
  if (label->text != shown) label->text.assign(shown);
}

void VRUIComplete::show() {
  cancelInvoke();
  showNumber(scoreLabel, 0);
  tempScore = 0.f;
  tempBest = GameData::bestScore;
  tempBestScore = static_cast<float>(tempBest);
  const float score = currentScore();
  if (score > static_cast<float>(GameData::bestScore)) GameData::setBestScore(static_cast<int>(score));
  isChangeValue = true;
  bestScoreChangeSpeed = static_cast<float>(std::max(GameData::bestScore - tempBest, 0));
  tempPos = {0.f, startHeight, 0.f};
  transform().setLocalPosition(tempPos);
  time = countdownFrom;
  for (int s = 0; s < countdownFrom - 1; ++s) invoke("showTime", static_cast<float>(s), [this] { showTime(); });
  // One save for the run: its best score, and what else it left unsaved (its diamonds).
  flush();
  // (Names short enough to be stored in place: the run's end allocates as little as its save does.)
  invoke("countedUp", countUpSeconds, [this] { completeChangeValue(); });
  // Reset hides this panel with the rest of the ride's restart.
  invoke("restart", restartSeconds, [] {
    if (VRGameController::instance) VRGameController::instance->reset();
  });
}

void VRUIComplete::showTime() {
  --time;
  showNumber(restartTime, time);
}

void VRUIComplete::completeChangeValue() {
  showNumber(scoreLabel, static_cast<int>(currentScore()));
  showNumber(bestLabel, GameData::bestScore);
  isChangeValue = false;
}

void VRUIComplete::update() {
  const float dt = engine().time().deltaTime;
  if (isChangeValue) {
    tempScore += dt * currentScore();
    tempBestScore += dt * bestScoreChangeSpeed;
    showNumber(scoreLabel, static_cast<int>(tempScore));
    showNumber(bestLabel, static_cast<int>(tempBestScore));
  }
  tempPos = transform().localPosition();
  if (tempPos.y > 0.f) {
    tempPos.y = std::max(tempPos.y - downSpeed * dt, 0.f);
    transform().setLocalPosition(tempPos);
  }
}

}  // namespace rivora
