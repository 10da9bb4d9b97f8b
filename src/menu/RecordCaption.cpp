/*
 * Builds the best-time caption of a race and writes it into a label. The forLevel and forQuickRace
 * methods pick the table by track and rule, text formats its first entry through clock, and show
 * displays the result. An empty string stands for no record throughout, and show turns it into a
 * hidden label.
 */
#include "menu/RecordCaption.h"

#include <cmath>
#include <cstdio>

#include "core/GameData.h"
#include "core/LevelStruct.h"
#include "core/RaceRule.h"
#include "core/ReplayStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UILabel.h"

namespace rivora {

std::string RecordCaption::clock(double seconds) {
  // In hundredths, rounded once, so that 59.996 reads "1:00.00" rather than "60.00".
  const long hundredths = std::lround(std::max(0.0, seconds) * 100.0);
  // For 65.07 s, 6507 hundredths give 1 minute and a rest of 507, printed as "1:05.07"; the zero
  // padding keeps the 5 in its place.
  const long minutes = hundredths / 6000;
  const long rest = hundredths % 6000;
  char buf[32];
  if (minutes > 0)
    std::snprintf(buf, sizeof buf, "%ld:%02ld.%02ld", minutes, rest / 100, rest % 100);
  else
    std::snprintf(buf, sizeof buf, "%ld.%02ld", rest / 100, rest % 100);
  return buf;
}

std::string RecordCaption::text(const RecordTable* table) {
  if (!table || table->best.empty()) return "";
  // Takes the first entry as the fastest, so the table must be kept in order of time.
  const RecordEntry& best = table->best.front();
  return "Best " + clock(best.time) + (best.name.empty() ? "" : " " + best.name);
}

std::string RecordCaption::forLevel(const RecordBook& book, const LevelStruct& level) {
  return text(book.table(level.trackID, RaceRule::ofLevel(level)));
}

std::string RecordCaption::forQuickRace(const RecordBook& book, int track) {
  return text(book.table(track, RaceRule::quick));
}

RecordBook RecordCaption::savedBook() {
  const rv::PrefsStore* store = GameData::store();
  if (!store) return {};
  std::string warning;
  // The records are looked up from the folder that holds the open preferences file.
  std::optional<RecordBook> book = RecordBook::load(ReplayStore(store->filePath().parent_path()).folder(), warning);
  if (!warning.empty()) rv::Log::warning("records: ", warning);
  return book ? std::move(*book) : RecordBook{};
}

void RecordCaption::show(rv::Transform& item, const std::string& caption) {
  rv::Transform* t = item.findDescendant(labelName);
  rv::UILabel* label = t ? t->gameObject().getComponent<rv::UILabel>() : nullptr;
  if (!label) return;
  label->text = caption;
  label->gameObject().setActive(!caption.empty());
}

}  // namespace rivora
