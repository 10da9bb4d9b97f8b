/*
 * Decides whether a tap may cut a sequence short, and records in the plain settings store that it
 * has been seen; without that store nothing is skipped or recorded.
 */
#include "ui/SkipWhenSeen.h"

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/prefs/PrefsStore.h"

namespace rivora {

bool SkipWhenSeen::skip(const rv::Engine& engine, const char* seenKey) {
  if (!engine.hasInput() || GameSettings::getInt(GameSettings::SKIP_SEEN) == 0) return false;
  const rv::PrefsStore* store = GameData::plainStore();
  if (!store || store->getInt(seenKey, 0) != 1) return false;
  const rv::Input& in = engine.input();
  if (in.anyKeyDown()) return true;
  // Only a touch that begins this frame counts, so a finger already resting on the screen skips
  // nothing.
  for (int i = 0; i < in.touchCount(); ++i)
    if (in.getTouch(i).phase == rv::TouchPhase::Began) return true;
  return false;
}

void SkipWhenSeen::markSeen(const char* seenKey) {
  if (rv::PrefsStore* store = GameData::plainStore(); store && store->getInt(seenKey, 0) != 1) store->setInt(seenKey, 1);
}

}  // namespace rivora
