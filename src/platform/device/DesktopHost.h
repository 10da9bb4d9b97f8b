#pragma once
#include "platform/device/HostBridge.h"

namespace rv {

/// The desktop as a host: it has no classes and no activity, so every static call answers nothing and the game
/// takes its without-a-device paths. Messages still travel (`rivora drive`'s `message` posts them here too).
class DesktopHost final : public HostBridge {
 public:
  bool hasClass(std::string_view) const override { return false; }
  HostValue callStatic(std::string_view, std::string_view, const std::vector<HostValue>&) override { return {}; }
  std::optional<HostActivity> currentActivity() const override { return std::nullopt; }
};

}  // namespace rv
