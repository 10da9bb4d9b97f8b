#include "platform/device/ScriptedHost.h"

#include "platform/core/Log.h"

namespace rv {

void ScriptedHost::answer(const std::string& className, const std::string& method, HostValue value) {
  answers_[{className, method}] = std::move(value);
}

void ScriptedHost::replyTo(const std::string& className, const std::string& method, HostMessage message) {
  replies_[{className, method}].push_back(std::move(message));
}

void ScriptedHost::clearReplies(const std::string& className, const std::string& method) {
  replies_.erase({className, method});
}

bool ScriptedHost::send(std::string object, std::string method, std::string text) {
  return postMessage({std::move(object), std::move(method), std::move(text)});
}

bool ScriptedHost::hasClass(std::string_view className) const { return classes_.find(className) != classes_.end(); }

HostValue ScriptedHost::callStatic(std::string_view className, std::string_view method,
                                   const std::vector<HostValue>& args) {
  if (calls_.size() >= maxRecordedCalls) calls_.erase(calls_.begin(), calls_.begin() + maxRecordedCalls / 2);
  calls_.push_back({std::string(className), std::string(method), args});
  Log::debug("ScriptedHost: ", line(calls_.back()));
  if (!hasClass(className)) return {};
  const std::pair<std::string, std::string> key{std::string(className), std::string(method)};
  if (auto r = replies_.find(key); r != replies_.end())
    for (const HostMessage& m : r->second) postMessage(m);
  if (auto a = answers_.find(key); a != answers_.end()) return a->second;
  return {};
}

std::vector<std::string> ScriptedHost::callLines() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const Call& c : calls_) out.push_back(line(c));
  return out;
}

std::vector<std::string> ScriptedHost::methodsCalled(std::string_view className) const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    if (c.className == className) out.push_back(c.method);
  return out;
}

std::string ScriptedHost::line(const Call& call) {
  std::string s = call.className + "." + call.method + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    if (i) s += ", ";
    s += describe(call.args[i]);
  }
  return s + ")";
}

}  // namespace rv
