#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace rv {

class Scheduler;
struct RoutineRun;

/// A stepwise routine: a C++20 coroutine owned by a component and resumed by the engine.
///
///     Routine countdown() {
///       for (int i = 3; i > 0; --i) co_await waitSeconds(1.f);
///       go();
///     }
///     startRoutine(countdown());
///
/// A routine may `co_await` another routine, which then runs to its end before the caller goes on.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineRun* run = nullptr;                ///< the engine's record of the outermost routine
    std::coroutine_handle<> continuation;      ///< the routine awaiting this one, if nested
    std::coroutine_handle<promise_type> self() { return std::coroutine_handle<promise_type>::from_promise(*this); }

    Routine get_return_object() { return Routine(self()); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// How a suspended routine waits.
enum class WaitKind : std::uint8_t { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until };

/// Identifies a started routine; 0 is no routine.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// The engine's record of one started routine (the outermost coroutine and the innermost one now running).
struct RoutineRun {
  Scheduler* scheduler = nullptr;
  std::uint64_t id = 0;
  const void* owner = nullptr;  // the component that started it
  Routine::Handle root;
  Routine::Handle current;
  WaitKind wait = WaitKind::None;
  double until = 0.0;            // clock value to reach, for the timed waits
  std::int64_t frame = 0;        // frame at suspension, for NextFrame
  std::function<bool()> predicate;
  bool finished = false;
};

/// The waits a routine can `co_await`.
struct WaitAwaiter {
  WaitKind kind;
  float seconds = 0.f;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Resumes after `seconds` of scaled time (stalls while the time scale is 0).
inline WaitAwaiter waitSeconds(float seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
/// Resumes after `seconds` of real time, whatever the time scale.
inline WaitAwaiter waitRealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
/// Resumes in the next frame, after its update.
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0.f, {}}; }
/// Resumes at the end of this frame, after rendering.
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0.f, {}}; }
/// Resumes after the next fixed step (after its physics and events).
inline WaitAwaiter nextFixedStep() { return {WaitKind::FixedStep, 0.f, {}}; }
/// Resumes after the update of the first frame in which `predicate` holds.
inline WaitAwaiter waitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0.f, std::move(predicate)}; }

}  // namespace rv
