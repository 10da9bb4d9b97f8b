#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/HostBridge.h"

namespace rv {

/// A host that plays a device's part in tests and drives: it has the classes it is given, answers their static
/// calls from a table (nothing for a method without an answer), records every call it gets in order, and sends
/// messages when told to, or as the reply to a call (a video shown answers that it was closed, say).
class ScriptedHost final : public HostBridge {
 public:
  /// One call as the host saw it.
  struct Call {
    std::string className;
    std::string method;
    std::vector<HostValue> args;
    bool operator==(const Call&) const = default;
  };

  /// The record keeps the newest calls only: a long drive must not grow it without end.
  static constexpr std::size_t maxRecordedCalls = 4096;

  ScriptedHost() = default;

  void addClass(std::string className) { classes_.insert(std::move(className)); }
  /// What `className.method` answers from now on.
  void answer(const std::string& className, const std::string& method, HostValue value);
  /// After each call of `className.method`, `message` is posted (for the next frame), as the host's reply.
  void replyTo(const std::string& className, const std::string& method, HostMessage message);
  /// No more replies to that call.
  void clearReplies(const std::string& className, const std::string& method);
  /// The activity the host reports ("MainActivity" unless set).
  void setActivity(std::optional<HostActivity> activity) { activity_ = std::move(activity); }

  /// The host sends a message (delivered in the next frame).
  bool send(std::string object, std::string method, std::string text = {});

  bool hasClass(std::string_view className) const override;
  HostValue callStatic(std::string_view className, std::string_view method,
                       const std::vector<HostValue>& args) override;
  std::optional<HostActivity> currentActivity() const override { return activity_; }

  const std::vector<Call>& calls() const { return calls_; }
  /// The calls as lines, "Class.method(arg, arg)", oldest first.
  std::vector<std::string> callLines() const;
  /// The methods called on `className`, in order ("a1", "a28", ...).
  std::vector<std::string> methodsCalled(std::string_view className) const;
  void clearCalls() { calls_.clear(); }

  /// One call as a line: "Class.method(arg, arg)".
  static std::string line(const Call& call);

 private:
  std::set<std::string, std::less<>> classes_;
  std::map<std::pair<std::string, std::string>, HostValue> answers_;
  std::map<std::pair<std::string, std::string>, std::vector<HostMessage>> replies_;
  std::optional<HostActivity> activity_ = HostActivity{"MainActivity"};
  std::vector<Call> calls_;
};

}  // namespace rv
