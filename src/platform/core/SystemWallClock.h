#pragma once
#include "platform/core/WallClock.h"

namespace rv {

/// The operating system's clock in the local time zone.
class SystemWallClock : public WallClock {
 public:
  LocalDateTime now() const override;
  /// A shared instance; the clock has no state.
  static const SystemWallClock& shared();
};

}  // namespace rv
