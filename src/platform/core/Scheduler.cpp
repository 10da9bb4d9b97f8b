#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Time.h"

namespace rv {
namespace {

// Scaled time accumulates frame times in a double; 100 frames of 0.02f fall a hair short of 2 s. Waits end when
// the clock is within this of their end.
constexpr double kClockEpsilon = 1e-6;

}  // namespace

// ---- coroutine plumbing ----

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // A nested routine ended: the caller goes on at once.
    if (p.run) p.run->current = Routine::Handle::from_address(p.continuation.address());
    return p.continuation;
  }
  if (p.run) p.run->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.run = parent.promise().run;
  child.continuation = parent;
  if (child.run) child.run->current = handle_;
  return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineRun* run = h.promise().run;
  assert(run && "a routine must be started with startRoutine before it can wait");
  run->scheduler->suspend(*run, kind, seconds, std::move(predicate));
}

// ---- scheduler ----

Scheduler::~Scheduler() {
  for (auto& r : runs_)
    if (r->root) r->root.destroy();
}

void Scheduler::advance(float scaledDelta) { scaledClock_ += scaledDelta; }

void Scheduler::invoke(const void* owner, std::string name, float delay, float repeat, std::function<void()> call) {
  calls_.push_back({owner, std::move(name), scaledClock_ + std::max(0.f, delay), repeat, nextSeq_++, std::move(call)});
}

void Scheduler::cancelInvoke(const void* owner, std::string_view name) {
  for (Call& c : calls_)
    if (c.owner == owner && c.name == name) c.cancelled = callsDirty_ = true;
}

void Scheduler::cancelInvokes(const void* owner) {
  for (Call& c : calls_)
    if (c.owner == owner) c.cancelled = callsDirty_ = true;
}

bool Scheduler::isInvoking(const void* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

RoutineHandle Scheduler::start(const void* owner, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  auto run = std::make_unique<RoutineRun>();
  run->scheduler = this;
  run->id = nextRoutineId_++;
  run->owner = owner;
  run->root = run->current = routine.release();
  run->root.promise().run = run.get();
  RoutineRun& r = *run;
  runs_.push_back(std::move(run));
  resume(r);
  // A routine that ended before its first wait is freed by the compaction: take what the handle needs first.
  const bool finished = r.finished;
  const auto id = r.id;
  if (finished) routinesDirty_ = true;
  compactRoutines();
  return {finished ? 0 : id};
}

void Scheduler::stop(RoutineHandle handle) {
  for (auto& r : runs_)
    if (r->id == handle.id) {
      r->finished = true;
      routinesDirty_ = true;
    }
  compactRoutines();
}

void Scheduler::stopRoutines(const void* owner) {
  for (auto& r : runs_)
    if (r->owner == owner) {
      r->finished = true;
      routinesDirty_ = true;
    }
  compactRoutines();
}

void Scheduler::forget(const void* owner) {
  cancelInvokes(owner);
  stopRoutines(owner);
}

int Scheduler::routineCount() const {
  return static_cast<int>(std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return !r->finished; }));
}

void Scheduler::suspend(RoutineRun& run, WaitKind kind, float seconds, std::function<bool()> predicate) {
  run.wait = kind;
  run.frame = frame_;
  run.predicate = std::move(predicate);
  switch (kind) {
    case WaitKind::ScaledSeconds: run.until = scaledClock_ + seconds; break;
    case WaitKind::RealSeconds: run.until = time_.realtimeSinceStartup + seconds; break;
    default: run.until = 0.0; break;
  }
}

void Scheduler::resume(RoutineRun& run) {
  if (run.finished) return;
  run.wait = WaitKind::None;
  ++running_;
  run.current.resume();
  --running_;
  if (run.finished) routinesDirty_ = true;
}

void Scheduler::resumeWhere(bool (*ready)(const RoutineRun&, const Scheduler&)) {
  // Routines started while this pass runs wait for the next pass: only the runs present now are looked at.
  const std::size_t n = runs_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineRun& r = *runs_[i];
    if (!r.finished && ready(r, *this)) resume(r);
  }
  compactRoutines();
}

void Scheduler::compactRoutines() {
  if (!routinesDirty_ || running_ > 0) return;
  routinesDirty_ = false;
  std::erase_if(runs_, [](const std::unique_ptr<RoutineRun>& r) {
    if (!r->finished) return false;
    if (r->root) r->root.destroy();
    return true;
  });
}

void Scheduler::runFrameStage(std::int64_t frameCount) {
  frame_ = frameCount;
  resumeWhere([](const RoutineRun& r, const Scheduler& s) {
    switch (r.wait) {
      case WaitKind::NextFrame: return r.frame < s.frame_;
      case WaitKind::ScaledSeconds: return s.scaledClock_ + kClockEpsilon >= r.until;
      case WaitKind::RealSeconds: return s.time_.realtimeSinceStartup + kClockEpsilon >= r.until;
      case WaitKind::Until: return !r.predicate || r.predicate();
      default: return false;
    }
  });

  // Delayed calls that are due, earliest first; calls made by these calls wait for a later pass.
  dueScratch_.clear();
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (!calls_[i].cancelled && calls_[i].due <= scaledClock_ + kClockEpsilon) dueScratch_.push_back(i);
  std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::size_t a, std::size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].seq < calls_[b].seq;
  });
  for (std::size_t i : dueScratch_) {
    if (calls_[i].cancelled) continue;  // cancelled by an earlier call of this pass
    std::function<void()> fn;
    if (calls_[i].repeat >= 0.f) {
      calls_[i].due += std::max(calls_[i].repeat, time_.fixedDeltaTime);
      fn = calls_[i].fn;
    } else {
      calls_[i].cancelled = callsDirty_ = true;
      fn = std::move(calls_[i].fn);
    }
    fn();  // may add calls: calls_ may reallocate, so nothing refers into it across this line
  }
  if (callsDirty_) {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    callsDirty_ = false;
  }
}

void Scheduler::runEndOfFrame() {
  resumeWhere([](const RoutineRun& r, const Scheduler&) { return r.wait == WaitKind::EndOfFrame; });
}

void Scheduler::runFixedStep() {
  resumeWhere([](const RoutineRun& r, const Scheduler&) { return r.wait == WaitKind::FixedStep; });
}

}  // namespace rv
