#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace rv {

struct Time;

/// Delayed calls by name and routines, resumed at fixed points of the frame. Owners are opaque pointers (the
/// components); a null owner is the engine itself (delayed destroys).
///
/// Delayed calls run on a scaled clock that never resets, so a persistent object's call survives a scene load.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Advances the scaled clock by this frame's scaled time. Called once per frame before updates.
  void advance(float scaledDelta);
  double scaledClock() const { return scaledClock_; }

  void invoke(const void* owner, std::string name, float delay, float repeat, std::function<void()> call);
  void cancelInvoke(const void* owner, std::string_view name);
  void cancelInvokes(const void* owner);
  bool isInvoking(const void* owner, std::string_view name) const;

  RoutineHandle start(const void* owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopRoutines(const void* owner);
  /// Everything of an owner ends: its delayed calls and its routines.
  void forget(const void* owner);
  int routineCount() const;

  /// After update: routines waiting for the next frame, for scaled or real seconds or for a predicate; then the
  /// delayed calls that are due, in due order.
  void runFrameStage(std::int64_t frameCount);
  void runEndOfFrame();
  void runFixedStep();

  // Used by the awaiters.
  void suspend(RoutineRun& run, WaitKind kind, float seconds, std::function<bool()> predicate);

 private:
  struct Call {
    const void* owner;
    std::string name;
    double due;
    float repeat;  // < 0: once
    std::uint64_t seq;
    std::function<void()> fn;
    bool cancelled = false;
  };

  void resume(RoutineRun& run);
  void resumeWhere(bool (*ready)(const RoutineRun&, const Scheduler&));
  void compactRoutines();

  const Time& time_;
  double scaledClock_ = 0.0;
  std::int64_t frame_ = 0;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<Call> calls_;
  std::vector<std::size_t> dueScratch_;
  std::vector<std::unique_ptr<RoutineRun>> runs_;
  int running_ = 0;  // depth of resume(): routines are removed only when nothing runs
  bool routinesDirty_ = false;
  bool callsDirty_ = false;  // some calls are cancelled and wait to be erased
};

}  // namespace rv
