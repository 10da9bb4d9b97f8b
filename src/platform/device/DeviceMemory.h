#pragma once
#include <functional>
#include <optional>

namespace rv {

/// The device's memory as the game's device check asks for it, in MB. By default the system memory is SDL's
/// answer and the graphics memory the GL driver's (GlMemoryInfo); either query can be replaced, so that tests and
/// benchmarks see both a device that reports its graphics memory and one that does not.
class DeviceMemory {
 public:
  DeviceMemory() = delete;
  using SystemQuery = std::function<int()>;
  using GraphicsQuery = std::function<std::optional<int>()>;

  /// System memory, MB.
  static int systemMB();
  /// Graphics memory, MB; nullopt when the driver does not say.
  static std::optional<int> graphicsMB();

  /// Replaces a query; an empty one restores the device's own.
  static void setSystemQuery(SystemQuery query);
  static void setGraphicsQuery(GraphicsQuery query);
};

}  // namespace rv
