/*
 * Plays a parsed drive script on the game and reports whether it passed. launch builds the view,
 * input, pilots and widget lookup around an application, and playSteps hands the commands to step
 * one at a time. Input commands place events on coming frames of the scripted input and run the
 * engine over them, while checks go through holds, which reads the game directly. A log sink
 * installed by the constructor collects content errors, and these fail the command being played. A
 * relaunch drops the per-launch objects and calls launch again on a new application.
 */
#include "sim/DriveRunner.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ManualWallClock.h"
#include "platform/core/SystemWallClock.h"
#include "platform/device/HostBridge.h"
#include "platform/device/ScriptedHost.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UILabel.h"
#include "race/GameController.h"
#include "services/AdsSamplerController.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "sim/Autopilot.h"
#include "sim/DriveWidgets.h"
#include "sim/FreeRidePilot.h"
#include "sim/GameLaunch.h"
#include "sim/RaceView.h"
#include "sim/ReplayKeeper.h"
#include "sim/ScriptedDevice.h"

namespace rivora {

/// The run's input: the script's events, and the autopilot's stick while it drives.
class DriveRunner::Input final : public rv::InputEventSource {
 public:
  // The script's events go out before a pilot's. `pilot` is the switch for both pilots: while it
  // is null the free-ride one is silent too.
  void poll(std::vector<rv::InputEvent>& out) override {
    script.poll(out);
    if (pilot && GameController::isFreePlay && freeRide) freeRide->poll(out);  // free ride has its own route
    else if (pilot) pilot->poll(out);
  }
  rv::ScriptedInputSource script;
  Autopilot* pilot = nullptr;
  std::unique_ptr<FreeRidePilot> freeRide;
};

namespace {

using Kind = DriveScript::Step::Kind;
using P = DriveScript::Predicate::Kind;

bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else
      out.push_back(c);
  }
  return out + "\"";
}

/// A missing panel is reported by the resource store only as a debug line (callers skip missing optional
/// resources); a drive counts it as the content error it is.
bool missingPanel(const std::string& line) {
  return line.rfind("resource \"UI/", 0) == 0 && contains(line, "\" not found");
}

}  // namespace

DriveRunner::DriveRunner(rv::Application& first, std::function<std::unique_ptr<rv::Application>()> relaunch,
                         Options options, std::ostream& out, std::ostream& err)
    : app_(&first), newApplication_(std::move(relaunch)), options_(std::move(options)), out_(out), err_(err) {
  previousThreshold_ = rv::Log::threshold();
  // Missing panels are logged at debug level, so the threshold must drop for the sink to see them.
  // The sink then holds back from the earlier one whatever the old threshold would have dropped.
  rv::Log::setThreshold(rv::LogLevel::Debug);
  previousSink_ = rv::Log::setSink([this](rv::LogLevel level, std::string_view line) {
    currentLines_.push_back({level, std::string(line)});
    if (level == rv::LogLevel::Error || missingPanel(currentLines_.back().text))
      contentErrors_.push_back(currentLines_.back().text);
    if (level < previousThreshold_) return;
    if (previousSink_)
      previousSink_(level, line);
    else
      std::fprintf(stderr, "[%s] %.*s\n", rv::Log::levelName(level), static_cast<int>(line.size()), line.data());
  });
  if (options_.scriptedHost) {
    host_ = ScriptedDevice::make();
    ScriptedDevice::install(*host_, first);
  }
}

// The first application belongs to the caller and may live on, so the input source is unhooked
// before `input_` dies, and the current host before `host_` does. The log sink is put back last,
// so lines written while the race and view close still pass through it.
DriveRunner::~DriveRunner() {
  if (app_) app_->setInputSource(nullptr);
  race_.reset();
  view_.reset();
  if (host_) {
    rv::HostBridge::setCurrent(nullptr);
    host_.reset();
  }
  rv::Log::setSink(std::move(previousSink_));
  rv::Log::setThreshold(previousThreshold_);
}

// Rounds to the nearest frame: 1 s gives 50, while 0.005 s is a quarter of a frame and gives 0.
// Callers that need at least one frame raise the result themselves.
std::int64_t DriveRunner::framesFor(double seconds) const {
  return static_cast<std::int64_t>(std::llround(seconds / frameSeconds));
}

bool DriveRunner::quit() { return Platform::quitRequested; }

void DriveRunner::frames(std::int64_t n) {
  // Once the game has asked to quit, its main loop would not run another frame.
  for (std::int64_t i = 0; i < n && !quit(); ++i) {
    app_->engine().frame(frameSeconds);
    // Counts on across relaunches, whereas the scripted input is made anew by each launch; events
    // are therefore placed by script.frame(), not by this.
    ++frame_;
  }
}

bool DriveRunner::launch() {
  rv::Application& app = *app_;
  ++launches_;
  // After a relaunch the application already has a manual clock; replacing it here would lose the
  // time carried over.
  if (!app.manualClock()) app.useManualClock(rv::SystemWallClock::shared().now());
  app.engine().screen().width = options_.width;
  app.engine().screen().height = options_.height;
  if (options_.render) {
    RaceView::Settings vs;
    vs.width = options_.width;
    vs.height = options_.height;
    vs.vsync = false;
    vs.offscreen = true;
    view_ = RaceView::open(app, vs);
    if (!view_) {
      err_ << "rivora drive: no offscreen GL context could be made (see the log); try --no-render\n";
      return false;
    }
  }
  input_ = std::make_unique<Input>();
  autopilot_ = std::make_unique<Autopilot>(app.engine());
  input_->freeRide = std::make_unique<FreeRidePilot>(app.engine());
  widgets_ = std::make_unique<DriveWidgets>(app.engine(), app.ui());
  if (options_.race && launches_ == 1) {
    ReplayKeeper::install(app);  // as a launch does: every race keeps its replay
    race_ = std::make_unique<RaceSim>(app, *options_.race);
    race_->begin();
  } else {
    std::string error;
    if (!GameLaunch::begin(app, error)) {
      err_ << "rivora drive: " << error << "\n";
      return false;
    }
  }
  app.setInputSource(input_.get());  // after the race's own set-up, which hands the input to its virtual player
  return true;
}

bool DriveRunner::start() { return launch(); }

void DriveRunner::relaunch() {
  // The clock runs on across the gap: a second launch sees the time the first one ended at (plus any jump).
  const rv::ManualWallClock clock = *app_->manualClock();
  // These objects were built on the old application, so they are dropped while it still exists.
  app_->setInputSource(nullptr);
  race_.reset();
  view_.reset();
  input_.reset();
  autopilot_.reset();
  widgets_.reset();
  GameLaunch::end(*app_);
  owned_.reset();  // a previous relaunch's application; the first one belongs to the caller
  owned_ = newApplication_();
  app_ = owned_.get();
  // useManualClock returns the clock it installed, and the assignment copies the old clock over
  // it, not just its time.
  app_->useManualClock(clock.now()) = clock;
}

bool DriveRunner::fail(const DriveScript::Step& step, const std::string& what) {
  err_ << "line " << step.line << ": " << step.source << "\n  failed at frame " << frame_ << ": " << what << "\n";
  return false;
}

// Reports the errors gathered since the last report and moves the mark past them: with 3 stored
// and 1 reported, the message lists the second and third. A caller that steps on after a failure
// is not stopped again by the same error.
bool DriveRunner::contentErrorSeen(const DriveScript::Step& step) {
  if (contentErrors_.size() == contentErrorsReported_) return false;
  std::string what = "the game reported a content error:";
  for (std::size_t i = contentErrorsReported_; i < contentErrors_.size(); ++i) what += "\n    " + contentErrors_[i];
  contentErrorsReported_ = contentErrors_.size();
  fail(step, what);
  return true;
}

// A sole match is taken even when it is invisible; visibility decides only between several. Of
// three matches with one visible, that one is taken, while none or two visible fail with a list of
// paths. With needLabel, objects without a UILabel are dropped before counting.
bool DriveRunner::oneWidget(const DriveScript::Name& name, rv::GameObject*& out, std::string& seen, bool needLabel) {
  std::vector<rv::GameObject*> all = widgets_->find(name);
  if (needLabel) std::erase_if(all, [](rv::GameObject* o) { return !o->getComponent<rv::UILabel>(); });
  if (all.empty()) {
    seen = needLabel ? "no label is named \"" + name.text + "\"" : "nothing is named \"" + name.text + "\"";
    return false;
  }
  if (all.size() > 1) {
    std::vector<rv::GameObject*> shown;
    for (rv::GameObject* o : all)
      if (widgets_->visible(*o)) shown.push_back(o);
    if (shown.size() != 1) {
      seen = "\"" + name.text + "\" matches " + std::to_string(shown.empty() ? all.size() : shown.size()) +
             (shown.empty() ? " objects, none visible:" : " visible objects:");
      for (const rv::GameObject* o : shown.empty() ? all : shown) seen += "\n    " + DriveWidgets::pathOf(*o);
      return false;
    }
    all = shown;
  }
  out = all[0];
  return true;
}

bool DriveRunner::holds(const DriveScript::Predicate& p, std::string& seen) {
  rv::Engine& engine = app_->engine();
  switch (p.kind) {
    case P::Scene:
      seen = "the scene is " + quoted(engine.activeScene().name());
      return engine.activeScene().name() == p.text;
    case P::State:
      seen = std::string("the state is ") + DriveScript::stateName(GlobalData::gameState);
      return GlobalData::gameState == p.state;
    case P::Panel: {
      if (widgets_->panelOpen(p.text)) return true;
      seen = "open panels:";
      const auto open = widgets_->openPanels();
      for (const std::string& n : open) seen += " " + n;
      if (open.empty()) seen += " none";
      return false;
    }
    case P::Label: {
      rv::GameObject* o = nullptr;
      if (!oneWidget(p.name, o, seen, true)) return false;
      const std::string& text = o->getComponent<rv::UILabel>()->text;
      seen = DriveWidgets::pathOf(*o) + " reads " + quoted(text);
      return text == p.text;
    }
    case P::Enabled:
    case P::Disabled: {
      rv::GameObject* o = nullptr;
      if (!oneWidget(p.name, o, seen, false)) return false;
      const bool on = DriveWidgets::enabled(*o);
      seen = DriveWidgets::pathOf(*o) + (on ? " is enabled" : " is disabled");
      return on == (p.kind == P::Enabled);
    }
    // One visible match settles the question, so Hidden needs all matches to be invisible, and a
    // name that matches nothing counts as hidden. With several invisible matches the message
    // explains the last one.
    case P::Visible:
    case P::Hidden: {
      const std::vector<rv::GameObject*> all = widgets_->find(p.name);
      std::string why;
      for (rv::GameObject* o : all)
        if (widgets_->visible(*o, &why)) {
          seen = DriveWidgets::pathOf(*o) + " is visible";
          return p.kind == P::Visible;
        }
      seen = all.empty() ? "nothing is named \"" + p.name.text + "\"" : DriveWidgets::pathOf(*all.back()) + ": " + why;
      return p.kind == P::Hidden;
    }
    case P::Progress: {
      // The progress first, then the plain store of launch counters and settings.
      const rv::PrefsStore* store = nullptr;
      for (const rv::PrefsStore* candidate : {GameData::store(), GameData::plainStore()})
        if (!store && candidate && candidate->hasKey(p.text)) store = candidate;
      if (!store) {
        seen = GameData::store() ? "nothing is saved under " + quoted(p.text) : "no saved progress is open";
        return false;
      }
      // The string reading goes first. If it is empty the integer is compared in decimal form, so
      // a getInt of 5 matches `5` but not `05`.
      const std::string asText = store->getString(p.text);
      const std::string asInt = std::to_string(store->getInt(p.text));
      seen = quoted(p.text) + " holds " + (asText.empty() ? asInt : quoted(asText));
      return asText.empty() ? asInt == p.value : asText == p.value;
    }
    case P::Toast: {
      const AdsSamplerController* ads = AdsSamplerController::instance;
      if (!ads || !ads->toastShown()) {
        seen = "no toast is shown";
        return false;
      }
      seen = "the toast reads " + quoted(ads->toastMessage());
      return contains(ads->toastMessage(), p.text);
    }
    case P::Log: {
      for (const auto* lines : {&previousLines_, &currentLines_})
        for (const LogLine& l : *lines)
          if (contains(l.text, p.text)) return true;
      seen = std::to_string(previousLines_.size() + currentLines_.size()) + " log lines since the previous command, "
             "none containing it";
      return false;
    }
  }
  return false;
}

// Begin and end sit on consecutive frames, so the press is seen for a frame before the release,
// and the two frames run here deliver both.
void DriveRunner::queueTap(rv::Vector2 pixels) {
  const std::int64_t at = input_->script.frame();
  input_->script.at(at, rv::InputEvent::touchBegin(0, pixels));
  input_->script.at(at + 1, rv::InputEvent::touchEnd(0, pixels));
  frames(2);
}

// For 0.1 s there are 5 steps: the touch begins on frame n, moves on n+1 to n+5 and ends on n+6,
// which takes the 7 frames run below. The last move has f = 1 and so lands on the full offset. A
// time that rounds to no frames still makes one move.
void DriveRunner::queueDrag(rv::Vector2 from, rv::Vector2 delta, double seconds) {
  const std::int64_t steps = std::max<std::int64_t>(1, framesFor(seconds));
  const std::int64_t at = input_->script.frame();
  input_->script.at(at, rv::InputEvent::touchBegin(0, from));
  for (std::int64_t i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    input_->script.at(at + i, rv::InputEvent::touchMove(0, from + delta * f));
  }
  input_->script.at(at + steps + 1, rv::InputEvent::touchEnd(0, from + delta));
  frames(steps + 2);
}

bool DriveRunner::step(const DriveScript::Step& s) {
  out_ << "[" << frame_ << "] " << s.line << ": " << s.source << std::endl;
  // Keeping the list of the command before lets an `expect` on the log find what the preceding
  // `click` wrote; one command later those lines are gone.
  previousLines_ = std::move(currentLines_);
  currentLines_.clear();
  rv::ScriptedInputSource& script = input_->script;
  switch (s.kind) {
    case Kind::Wait:
      frames(framesFor(s.seconds));
      break;
    case Kind::Until: {
      const std::int64_t limit = framesFor(s.seconds);
      std::string seen;
      // The predicate is tested before a frame is run, so one that already holds costs no time,
      // and a limit of 1 s allows 50 frames and 51 tests. Since it is tested ahead of the quit
      // check, the state left by the last frame can still satisfy it.
      for (std::int64_t i = 0;; ++i) {
        if (holds(s.predicate, seen)) break;
        if (contentErrorSeen(s)) return false;
        if (quit()) return fail(s, "the game quit before it held: " + seen);
        if (i >= limit) {
          std::ostringstream after;
          after << "after " << s.seconds << " s " << seen;
          return fail(s, after.str());
        }
        frames(1);
      }
      break;
    }
    case Kind::Expect: {
      std::string seen;
      if (!holds(s.predicate, seen)) return fail(s, seen);
      break;
    }
    case Kind::Click: {
      std::string error;
      rv::GameObject* target = widgets_->touchTarget(s.name, error);
      if (!target) {
        if (s.optional) {
          out_ << "  (not there: " << error << ")" << std::endl;
          break;
        }
        return fail(s, error);
      }
      rv::Vector2 centre;
      DriveWidgets::centre(*target, centre);
      queueTap(centre);
      break;
    }
    case Kind::Tap:
      queueTap(widgets_->designToScreen(s.x, s.y));
      break;
    case Kind::Drag: {
      rv::Vector2 from;
      if (s.fromName) {
        std::string error;
        rv::GameObject* target = nullptr;
        // The start is chosen by visibility alone, not through touchTarget as for a click, and
        // exactly one match must be visible.
        const std::vector<rv::GameObject*> all = widgets_->find(s.name);
        std::vector<rv::GameObject*> shown;
        for (rv::GameObject* o : all)
          if (widgets_->visible(*o)) shown.push_back(o);
        if (shown.size() != 1) {
          error = "\"" + s.name.text + "\" matches " + std::to_string(shown.size()) + " visible widgets";
          for (const rv::GameObject* o : shown.empty() ? all : shown) error += "\n    " + DriveWidgets::pathOf(*o);
          return fail(s, error);
        }
        target = shown[0];
        if (!DriveWidgets::centre(*target, from)) return fail(s, DriveWidgets::pathOf(*target) + " is no widget");
      } else {
        from = widgets_->designToScreen(s.x, s.y);
      }
      queueDrag(from, rv::Vector2{s.dx, s.dy} * widgets_->pixelsPerUnit(), s.seconds);
      break;
    }
    case Kind::Key: {
      const std::int64_t held = std::max<std::int64_t>(1, framesFor(s.seconds));
      script.holdKey(script.frame(), script.frame() + held, s.key);
      frames(held + 1);
      break;
    }
    case Kind::Hold:
      script.pressKey(script.frame(), s.key);
      frames(1);
      break;
    case Kind::Release:
      script.releaseKey(script.frame(), s.key);
      frames(1);
      break;
    case Kind::Pad:
      if (s.padAxis)
        script.at(script.frame(), rv::InputEvent::gamepadAxis(static_cast<rv::GamepadAxis>(s.padIndex), s.value));
      else if (s.value != 0.f)
        script.at(script.frame(), rv::InputEvent::gamepadButtonDown(static_cast<rv::GamepadButton>(s.padIndex)));
      else
        script.at(script.frame(), rv::InputEvent::gamepadButtonUp(static_cast<rv::GamepadButton>(s.padIndex)));
      frames(1);
      break;
    case Kind::Tilt: {
      // Held in landscape and turned about its long axis: x is the turn, the rest of gravity goes through the screen.
      const float x = s.value;
      // The parts form a vector of length 1: a tilt of 0.6 gives (0.6, 0, -0.8). The inner max
      // keeps the root real if x lies outside -1..1.
      script.at(script.frame(), rv::InputEvent::accelerometer({x, 0.f, -std::sqrt(std::max(0.f, 1.f - x * x))}));
      frames(1);
      break;
    }
    case Kind::Type: {
      // As a keyboard gives it: text in pieces of at most one event's capacity, Return for each line break.
      std::size_t from = 0;
      // With `<=`, a text that ends in a line break gets one more, empty round, which leaves at
      // the npos test. All pieces and Returns are queued on the same frame, so the order of
      // queuing keeps the text in order.
      while (from <= s.text.size()) {
        const std::size_t nl = s.text.find('\n', from);
        std::string_view piece = std::string_view(s.text).substr(from, nl == std::string::npos ? nl : nl - from);
        while (!piece.empty()) {
          const rv::InputEvent e = rv::InputEvent::textInput(piece);
          script.at(script.frame(), e);
          // Moves on by what the event really took; the minimum of 1 keeps the loop from standing
          // still should it take nothing.
          piece.remove_prefix(std::max<std::size_t>(1, e.textView().size()));
        }
        if (nl == std::string::npos) break;
        script.at(script.frame(), rv::InputEvent::textKey(rv::Key::Return, false, false));
        from = nl + 1;
      }
      frames(1);
      break;
    }
    case Kind::Autopilot:
      // Switching on runs no frame, so the pilot first acts in the next command that does.
      // Switching off ends the polling, so the pilot can no longer bring the stick back from its
      // last position.
      input_->pilot = s.on ? autopilot_.get() : nullptr;
      if (!s.on) {  // let go of the stick
        script.at(script.frame(), rv::InputEvent::gamepadAxis(rv::GamepadAxis::LeftX, 0.f));
        script.at(script.frame(), rv::InputEvent::gamepadAxis(rv::GamepadAxis::LeftY, 0.f));
        frames(1);
      }
      break;
    case Kind::Focus:
      script.at(script.frame(), s.on ? rv::InputEvent::focusGained() : rv::InputEvent::focusLost());
      frames(1);
      break;
    case Kind::Ads:
      // NotReady clears just the ready flag and Incomplete just the granted one; any other value
      // sets both, so each `ads` command fully replaces the one before.
      ApiAds::desktopRewardReady = s.ads != DriveScript::Step::Ads::NotReady;
      ApiAds::desktopRewardGranted = s.ads != DriveScript::Step::Ads::Incomplete;
      break;
    case Kind::Clock:
      app_->manualClock()->advance(s.seconds);
      break;
    case Kind::Relaunch: {
      // This destroys the Input that `script` above refers to, so that reference must not be used
      // from here on. The new Input has no pilot set: an autopilot that was on must be switched on
      // again.
      relaunch();
      if (!launch()) return fail(s, "the game did not start again");
      break;
    }
    case Kind::Message:
      // From the host's side: queued now, delivered at the start of the next frame.
      if (!rv::HostBridge::current().postMessage({s.object, s.method, s.text}))
        return fail(s, "the host did not take the message (see the log)");
      frames(1);
      break;
    case Kind::Shot:
      if (!view_) return fail(s, "nothing is drawn in this run (--no-render)");
      if (!view_->writePng(s.text)) return fail(s, "the picture could not be written (see the log)");
      out_ << "  wrote " << s.text << std::endl;
      break;
  }
  // A command that did its work still fails if the game logged a content error meanwhile. Errors
  // from the launch itself come out at the first command this way.
  return !contentErrorSeen(s);
}

// run asks this before launching, so a script that cannot be played starts nothing.
bool DriveRunner::refused(const DriveScript& script) {
  if (!script.ok()) {
    for (const DriveScript::Error& e : script.errors) err_ << "line " << e.line << ": " << e.message << "\n";
    return true;
  }
  if (script.needsRendering() && !options_.render) {
    err_ << "the script writes pictures (shot), which a --no-render run cannot\n";
    return true;
  }
  return false;
}

DriveRunner::Exit DriveRunner::run(const DriveScript& script) {
  if (refused(script)) return BadScript;
  if (!launch()) return Failed;
  return playSteps(script);
}

DriveRunner::Exit DriveRunner::runStarted(const DriveScript& script) {
  if (refused(script)) return BadScript;
  return playSteps(script);
}

// A quit during the last command passes. If it comes in the third of five, the fourth is reported
// as failed, being the first that could not run.
DriveRunner::Exit DriveRunner::playSteps(const DriveScript& script) {
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    if (!step(script.steps[i])) return Failed;
    if (!quit()) continue;
    // As a window closing: the run is over, and whatever the script still asks for can no longer happen.
    out_ << "[" << frame_ << "] the game quit at line " << script.steps[i].line << std::endl;
    if (i + 1 < script.steps.size()) {
      fail(script.steps[i + 1], "the game quit at line " + std::to_string(script.steps[i].line) +
                                    "; nothing runs after a quit");
      return Failed;
    }
    break;
  }
  if (!quit()) out_ << "[" << frame_ << "] the script ended" << std::endl;
  if (host_) {
    out_ << "the scripted host's calls, in order:" << std::endl;
    for (const std::string& line : host_->callLines()) out_ << "  host: " << line << std::endl;
  }
  return Passed;
}

}  // namespace rivora
