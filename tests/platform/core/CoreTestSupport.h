#pragma once
// Small components that record what the engine calls on them, for the core tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace rv::test {

/// Every engine callback appends "<name>.<callback>" to a shared journal.
class Recorder : public Behaviour<Recorder> {
 public:
  Recorder(std::vector<std::string>* journal = nullptr, std::string name = "") : journal_(journal), name_(std::move(name)) {}
  void awake() override { note("awake"); if (onAwake) onAwake(*this); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); if (onStart) onStart(*this); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); if (onUpdate) onUpdate(*this); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  std::function<void(Recorder&)> onAwake, onStart, onUpdate;
  std::vector<std::string>* journal_;
  std::string name_;

 private:
  void note(const char* what) {
    if (journal_) journal_->push_back(name_ + "." + what);
  }
};

/// Journal entries that start with a prefix, in order.
inline std::vector<std::string> only(const std::vector<std::string>& j, const std::string& suffix) {
  std::vector<std::string> out;
  for (const auto& e : j)
    if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
  return out;
}

/// A scene made by a function, for scene-load tests.
class FunctionScene : public SceneSource {
 public:
  FunctionScene(std::function<void(Engine&)> build, int steps = 0) : build_(std::move(build)), steps_(steps) {}
  int prepareSteps() override { return steps_; }
  bool build(Engine& e) override {
    build_(e);
    return true;
  }

 private:
  std::function<void(Engine&)> build_;
  int steps_;
};

}  // namespace rv::test
