#include "ui/UIGhostSplit.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "race/RaceGhost.h"

namespace rivora {

namespace {
const rv::Color aheadColor{0.35f, 1.f, 0.4f, 1.f};
const rv::Color behindColor{1.f, 0.3f, 0.25f, 1.f};
}  // namespace

void UIGhostSplit::showSplit(rv::UILabel& label, float split) {
  const bool front = RaceGhost::ahead(split);
  char buf[24];
  // A split within a hundredth of nothing reads as level, "-0.00", and counts as ahead.
  const float shown = std::fabs(split) < 0.005f ? 0.f : std::fabs(split);
  const int n = std::snprintf(buf, sizeof buf, "%c%.2f", front ? '-' : '+', static_cast<double>(shown));
  if (n > 0) label.text.assign(buf, static_cast<std::size_t>(n));
  label.color = front ? aheadColor : behindColor;
}

void UIGhostSplit::start() {
  if (!label)
    if (rv::Transform* t = transform().findDescendant(labelName)) label = t->gameObject().getComponent<rv::UILabel>();
  if (!label) return;
  // Shown and laid out once with the longest text it will show, so that showing a split in the race allocates
  // nothing.
  label->gameObject().setActive(true);
  label->text = "+000.00";
  label->printedSize();
  label->text.clear();
  label->gameObject().setActive(false);
}

void UIGhostSplit::update() {
  const RaceGhost* ghost = RaceGhost::instance;
  if (!label || !ghost) return;
  if (ghost->splitSerial() != shownSerial_) {
    shownSerial_ = ghost->splitSerial();
    if (shownSerial_ > 0) {  // 0: a restart cleared the count
      showSplit(*label, ghost->lastSplit());
      label->gameObject().setActive(true);
      hideIn_ = showSeconds;
      return;
    }
  }
  if (hideIn_ > 0.f) {
    hideIn_ -= time().deltaTime;
    if (hideIn_ <= 0.f || shownSerial_ == 0) {
      hideIn_ = 0.f;
      label->gameObject().setActive(false);
    }
  }
}

}  // namespace rivora
