#pragma once
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rv {

class Engine;

/// The host's current activity (the window the host runs the game in), as the host names it; a static call that
/// needs it passes it along unchanged.
struct HostActivity {
  std::string name;
  bool operator==(const HostActivity&) const = default;
};

/// One argument or result of a call to the host: nothing, a flag, a whole number, a number, a text or the activity.
using HostValue = std::variant<std::monostate, bool, int, float, std::string, HostActivity>;

/// A text message from the host to the game: `method` of the persistent object named `object`, with `text`.
struct HostMessage {
  std::string object;
  std::string method;
  std::string text;
  bool operator==(const HostMessage&) const = default;
};

/// A component that takes host messages. Only the method names a receiver knows do anything; every other name is
/// dropped, so that no text from the host ever picks what code runs.
class HostMessageReceiver {
 public:
  virtual ~HostMessageReceiver() = default;
  /// True when `method` is one of this receiver's messages (and was handled).
  virtual bool receiveHostMessage(std::string_view method, const std::string& text) = 0;
};

/// The seam to the system the game runs inside (a phone's Java side, on a port): static calls on classes the host
/// names, the host's current activity, and text messages the host sends to persistent objects by name.
///
/// Messages may be posted from any thread; they wait in a queue and reach their objects on the main thread at the
/// start of the next frame (`Engine::frame` delivers them before the fixed steps), in the order they were posted.
/// The desktop has no host classes at all (`DesktopHost`); `ScriptedHost` plays a host's part in tests and drives.
class HostBridge {
 public:
  /// Messages waiting beyond this are dropped (with a warning): a host that floods the queue cannot grow it
  /// without end.
  static constexpr std::size_t maxQueuedMessages = 256;
  /// Longest object or method name, and longest text, a message may carry; longer ones are dropped on posting.
  static constexpr std::size_t maxNameLength = 64;
  static constexpr std::size_t maxTextLength = 64 * 1024;

  virtual ~HostBridge() = default;

  /// Whether the host has a class of that name (binding it); the desktop has none.
  virtual bool hasClass(std::string_view className) const = 0;
  /// Calls a static method of a host class with `args`; nothing when the class or method is unknown.
  virtual HostValue callStatic(std::string_view className, std::string_view method,
                               const std::vector<HostValue>& args) = 0;
  /// The host's current activity; none on the desktop.
  virtual std::optional<HostActivity> currentActivity() const = 0;

  /// Queues a message for the next frame. Any thread. False when it was dropped (queue full, name or text too
  /// long, empty object or method name).
  bool postMessage(HostMessage message);
  /// Delivers the queued messages to their objects in `engine` (the active then the persistent scene, the first
  /// active object of that name). A message for an object that is not there, or a method no component of it knows,
  /// is dropped with a debug line. Main thread. Returns how many were handled.
  int deliverMessages(Engine& engine);
  std::size_t queuedMessages() const;
  /// Drops every queued message (tests).
  void clearMessages();

  /// The host the game runs on: the one set, or the process's desktop host.
  static HostBridge& current();
  /// Makes `host` the current one (it must outlive its use); null goes back to the desktop.
  static void setCurrent(HostBridge* host);

 private:
  mutable std::mutex mutex_;
  std::vector<HostMessage> queue_;
};

/// The text of a host value for logs and call records: `none`, `true`, `3`, `2.5`, `"text"`, `activity:NAME`.
std::string describe(const HostValue& value);

}  // namespace rv
