// Playing drive scripts on the game: input through the input layer, predicates that say what they saw, the
// topmost rule for taps, content errors failing a run, and the clock and advert switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/WallClock.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "sim/DriveCommand.h"
#include "sim/DriveRunner.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

/// The game as `rivora drive --no-render --track 3` has it: the advert stand-in set up, a race on track 3.
class DriveRig {
 public:
  // The resets come first because ApiAds and GlobalData keep static state that an earlier test may
  // have changed. The player is Idle so that nothing but the script rides the bike. The runner
  // gets make() as well as the first application, so an application it builds later has its
  // adverts attached and uses the same directory.
  explicit DriveRig(bool render = false) {
    ApiAds::reset();
    GlobalData::reset();
    app = make();
    DriveRunner::Options o;
    o.render = render;
    o.width = 320;
    o.height = 192;
    std::string error;
    o.race = RaceSim::parse({"--track", "3"}, error);
    o.race->player = RaceSim::Player::Idle;
    runner = std::make_unique<DriveRunner>(*app, [this] { return make(); }, o, out, err);
  }
  // The runner goes before the application it was built on, and the static services are reset only
  // once both are gone, so neither is torn down over services already reset.
  ~DriveRig() {
    runner.reset();
    app.reset();
    ApiAds::reset();
    Platform::reset();
  }
  // ApiAds is static and is told its engine here, so each new application has to attach its own
  // engine before Init().
  std::unique_ptr<rv::Application> make() {
    auto a = test::gameApplication(dir.path());
    ApiAds::attach(&a->engine());
    ApiAds::Init();
    return a;
  }
  // Plays a whole script from its first line. Tests that need to look at the game between commands
  // call the runner's step() with a single parsed line instead.
  DriveRunner::Exit run(const std::string& text) { return runner->run(DriveScript::parse(text)); }

  // Members are destroyed in reverse order, so the directory outlives the application that uses
  // it, and the streams outlive the runner that writes to them.
  rv::test::TempDir dir{"rivora-drive"};
  std::unique_ptr<rv::Application> app;
  std::ostringstream out, err;
  std::unique_ptr<DriveRunner> runner;
};

constexpr const char* intoThePause = "until state Play 20\nwait 4\nkey Escape\nuntil state Pause 2\n";

TEST(DriveRunner, ATapOnTheResumeButtonGoesThroughTheInputLayer) {
  DriveRig rig;
  // The closing until is what proves the tap: the state is Pause before the click, and it must be
  // Play again within a second.
  ASSERT_EQ(rig.run(std::string(intoThePause) + "click UIPause/Box/btResume\nuntil state Play 1\n"), DriveRunner::Passed)
      << rig.err.str();
  // Each command is printed with the frame it started at.
  EXPECT_NE(rig.out.str().find("] 5: click UIPause/Box/btResume"), std::string::npos) << rig.out.str();
}

TEST(DriveRunner, AFailedCheckNamesItsLineAndWhatWasThereInstead) {
  const struct {
    const char* tail;
    const char* seen;
  } cases[] = {
      {"expect state Complete\n", "the state is Pause"},
      {"expect scene MainMenu\n", "the scene is \"Racing\""},
      {"expect panel UIComplete\n", "open panels:"},
      {"until panel UIComplete 0.5\n", "after 0.5 s open panels:"},
      {"expect visible btRetry\n", "nothing is named \"btRetry\""},
      {"expect hidden btResume\n", "btResume is visible"},
      {"expect disabled btResume\n", "btResume is enabled"},
      {"expect label btResume \"x\"\n", "no label is named \"btResume\""},
      {"expect toast \"hello\"\n", "no toast is shown"},
      {"expect log \"never logged\"\n", "none containing it"},
      {"click btNothing\n", "nothing is named \"btNothing\""},
  };
  for (const auto& c : cases) {
    // Each case plays the opening again on a new rig, so one case's error text cannot satisfy the
    // next one's search.
    DriveRig rig;
    EXPECT_EQ(rig.run(std::string(intoThePause) + c.tail), DriveRunner::Failed) << c.tail;
    EXPECT_NE(rig.err.str().find("line 5: "), std::string::npos) << c.tail << rig.err.str();
    EXPECT_NE(rig.err.str().find(c.seen), std::string::npos) << c.tail << rig.err.str();
  }
}

// The same tap is made three times: plainly under the advert, where it fails; with "try", where it
// passes without being made; and after the advert has gone, where it works.
TEST(DriveRunner, ATapThatAnAdvertWouldTakeFailsUnlessTried) {
  DriveRig rig;
  ASSERT_EQ(rig.run(intoThePause), DriveRunner::Passed) << rig.err.str();
  ApiAds::ShowInterstitialAds();  // the dummy interstitial covers the screen for a second
  // At 20 ms a frame this is five frames, enough for the interstitial to be up while leaving most
  // of its second to run.
  ASSERT_TRUE(rig.runner->step(DriveScript::parse("wait 0.1").steps[0]));
  EXPECT_FALSE(rig.runner->step(DriveScript::parse("click btResume").steps[0]));
  EXPECT_NE(rig.err.str().find("lies under"), std::string::npos) << rig.err.str();
  EXPECT_TRUE(rig.runner->step(DriveScript::parse("try click btResume").steps[0]));
  EXPECT_EQ(GlobalData::gameState, GameState::Pause);  // the tap was not made
  // With the 0.1 s waited before, 1.1 s have now passed, which is beyond the interstitial's one
  // second.
  ASSERT_TRUE(rig.runner->step(DriveScript::parse("wait 1").steps[0]));
  EXPECT_TRUE(rig.runner->step(DriveScript::parse("click btResume").steps[0])) << rig.err.str();
}

// An error logged between two commands is charged to the next command that runs. One round logs it
// directly, the other causes it by loading a prefab that does not exist.
TEST(DriveRunner, ContentErrorsAndMissingPanelsFailTheCommandTheyHappenIn) {
  for (const bool missingPanel : {false, true}) {
    DriveRig rig;
    ASSERT_EQ(rig.run("until state Play 20\n"), DriveRunner::Passed) << rig.err.str();
    if (missingPanel)
      EXPECT_EQ(rig.app->resources().load<rv::Prefab>("UI/UINotMade"), nullptr);
    else
      rv::Log::error("a broken table");
    // 0.02 s is a single frame, so the wait itself has no reason to fail; only the pending error
    // can make it.
    EXPECT_FALSE(rig.runner->step(DriveScript::parse("wait 0.02").steps[0]));
    EXPECT_NE(rig.err.str().find("the game reported a content error"), std::string::npos) << rig.err.str();
    EXPECT_NE(rig.err.str().find(missingPanel ? "UI/UINotMade" : "a broken table"), std::string::npos);
    EXPECT_TRUE(rig.runner->step(DriveScript::parse("wait 0.02").steps[0])) << "reported once";
  }
}

TEST(DriveRunner, KeysThePadTiltAndFocusReachTheGameThroughTheInputLayer) {
  DriveRig rig;
  ASSERT_EQ(rig.run("until state Play 20\nwait 4\n"), DriveRunner::Passed) << rig.err.str();
  rv::Input& input = rig.app->input();
  // Runs one line on the same runner and expects it to pass. Keys and pad values set by one call
  // stay set for the next, which is why each is released or zeroed explicitly.
  auto step = [&](const char* line) {
    EXPECT_TRUE(rig.runner->step(DriveScript::parse(line).steps[0])) << line << rig.err.str();
  };
  step("hold Up");
  EXPECT_TRUE(input.getKey(rv::Key::UpArrow));
  step("wait 0.5");
  EXPECT_TRUE(input.getKey(rv::Key::UpArrow)) << "held across commands";
  EXPECT_GT(input.getAxisRaw("Vertical"), 0.f);
  step("release Up");
  EXPECT_FALSE(input.getKey(rv::Key::UpArrow));
  // The value keeps its sign on the way through: -1 on the stick reads as a negative "Vertical",
  // while the Up key above read as a positive one. The bound of -0.9 leaves room for scaling.
  step("pad lefty -1");
  EXPECT_LT(input.getAxisPad("Vertical"), -0.9f);
  step("pad lefty 0");
  step("tilt 0.5");
  EXPECT_FLOAT_EQ(input.acceleration().x, 0.5f);
  // The count is taken as a difference because the earlier commands have already run frames. At 20
  // ms a frame, 0.2 s is 10 frames, and the release takes one more, which makes 11.
  const std::int64_t before = rig.runner->frame();
  step("key Space 0.2");
  EXPECT_EQ(rig.runner->frame() - before, 11) << "ten frames held, one to let go";
  EXPECT_FALSE(input.getKey(rv::Key::Space));
  // A window losing focus during a race pauses it, as the race controller hears it from the application.
  step("focus lost");
  step("wait 0.1");
  EXPECT_EQ(GlobalData::gameState, GameState::Pause);
}

TEST(DriveRunner, TypedTextGoesToTheFieldATapSelectedInPiecesAndLineBreaksSubmit) {
  DriveRig rig;
  ASSERT_EQ(rig.run("until state Play 20\n"), DriveRunner::Passed) << rig.err.str();
  rv::Engine& engine = rig.app->engine();
  rv::GameObject* root = engine.find("UIRoot");
  ASSERT_NE(root, nullptr);
  // The field is built by hand under UIRoot so that the test does not depend on a screen of the
  // game having one.
  rv::GameObject& field = engine.createObject("NameField", &root->transform());
  field.addComponent<rv::UIPanel>()->depth = 50;  // above the HUD
  // The tap finds its target by raycast, so the field needs a widget with a size and raycastTarget
  // set as well as the input itself.
  auto* area = field.addComponent<rv::UIWidget>();
  area->setSize(300.f, 50.f);
  area->raycastTarget = true;
  auto* input = field.addComponent<rv::UIInput>();
  std::vector<std::string> submitted;
  input->onSubmit.push_back([&](std::string_view v) { submitted.emplace_back(v); });
  auto step = [&](const std::string& line) {
    EXPECT_TRUE(rig.runner->step(DriveScript::parse(line).steps[0])) << line << rig.err.str();
  };
  // Lets a few frames run so that the new objects are part of the interface before they are
  // tapped.
  step("wait 0.1");
  step("click NameField");
  ASSERT_TRUE(input->isSelected());
  // Longer than one text event holds: it arrives in pieces, in order.
  step(R"(type "Budi \"the fast\" Santoso from Bandung\n")");
  // The script's \n is a line break, which submits. Exactly one entry with the full text shows
  // that the pieces were joined in order and that none of them submitted early.
  EXPECT_EQ(submitted, std::vector<std::string>{"Budi \"the fast\" Santoso from Bandung"});
}

TEST(DriveRunner, AShotWritesTheFrameAsDrawnOffscreen) {
  // The one rig here with rendering on, since a shot is refused without it.
  DriveRig rig(true);
  const std::filesystem::path file = rig.dir.path() / "frames" / "race.png";
  const DriveRunner::Exit exit = rig.run("until state Play 20\nshot " + file.string() + "\n");
  // Only the lack of an offscreen GL context skips the test. Any other failure goes on to the
  // assertion below and is reported.
  if (exit != DriveRunner::Passed && rig.err.str().find("no offscreen GL context") != std::string::npos)
    GTEST_SKIP() << "no offscreen GL here";
  ASSERT_EQ(exit, DriveRunner::Passed) << rig.err.str();
  std::ifstream png(file, std::ios::binary);
  // 24 bytes reach just past the picture's size: an 8-byte signature with "PNG" at bytes 1 to 3,
  // the first chunk's length and type in 4 bytes each, then width at 16 and height at 20.
  char header[24] = {};
  ASSERT_TRUE(png.read(header, sizeof header)) << file;
  EXPECT_EQ(std::string(header + 1, 3), "PNG");
  // The IHDR chunk's size: the frame is the run's --width x --height.
  auto be32 = [&](int at) {
    // PNG stores its numbers with the highest byte first. The casts matter where char is signed:
    // the height 192 is the byte 0xC0, which would otherwise widen to -64 and spoil the sum.
    return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  EXPECT_EQ(be32(16), 320);
  EXPECT_EQ(be32(20), 192);
}

// A quit passes when the script ends there and fails when a command is left over, naming that
// command. Comment lines count towards the line number but are not commands, so they alone do not
// fail the run.
TEST(DriveRunner, AQuitEndsTheRunAndAStepAfterItFailsNamingItsLine) {
  const struct {
    const char* tail;
    DriveRunner::Exit exit;
    const char* err;
  } cases[] = {
      {"click QuitButton\n", DriveRunner::Passed, nullptr},
      {"click QuitButton\nwait 1\n", DriveRunner::Failed, "line 3: wait 1"},
      {"click QuitButton\n# only a comment\nexpect state Play\n", DriveRunner::Failed, "line 4: expect state Play"},
      {"click QuitButton\nuntil state Complete 5\n", DriveRunner::Failed, "line 3: until state Complete 5"},
  };
  for (const auto& c : cases) {
    DriveRig rig;
    // The run is started by hand because the quit button has to be built in the running race
    // before the script under test begins. runStarted() then carries on from there without
    // starting again.
    ASSERT_TRUE(rig.runner->start());
    ASSERT_TRUE(rig.runner->step(DriveScript::parse("until state Play 20").steps[0])) << rig.err.str();
    // A button above the HUD that quits as the exit dialog's yes does: the game asks its main loop to end.
    rv::Engine& engine = rig.app->engine();
    rv::GameObject* root = engine.find("UIRoot");
    ASSERT_NE(root, nullptr);
    rv::GameObject& quit = engine.createObject("QuitButton", &root->transform());
    quit.addComponent<rv::UIPanel>()->depth = 50;
    auto* area = quit.addComponent<rv::UIWidget>();
    area->setSize(100.f, 50.f);
    area->raycastTarget = true;
    quit.addComponent<rv::UIButton>()->onClick.push_back([] { Platform::quitGame(); });
    // Gives the new button some frames before the script taps it.
    ASSERT_TRUE(rig.runner->step(DriveScript::parse("wait 0.1").steps[0]));

    // Drops what the set-up commands printed, so the searches below see only the script's own
    // output.
    rig.out.str("");
    const DriveRunner::Exit exit = rig.runner->runStarted(DriveScript::parse(std::string("wait 0.1\n") + c.tail));
    EXPECT_EQ(exit, c.exit) << c.tail << rig.err.str();
    EXPECT_TRUE(Platform::quitRequested) << c.tail;
    EXPECT_NE(rig.out.str().find("the game quit at line 2"), std::string::npos) << c.tail << rig.out.str();
    EXPECT_EQ(rig.out.str().find("the script ended"), std::string::npos) << c.tail << rig.out.str();
    // A null err marks the case where nothing follows the quit, so no error text is expected.
    if (c.err) {
      EXPECT_NE(rig.err.str().find(c.err), std::string::npos) << c.tail << rig.err.str();
      EXPECT_NE(rig.err.str().find("nothing runs after a quit"), std::string::npos) << c.tail << rig.err.str();
    }
    // No frame runs after the quit, whatever a command asks for.
    const std::int64_t atQuit = rig.runner->frame();
    // A wait of 1 s would normally run 50 frames. After the quit it still reports success but
    // leaves the frame count where it was.
    EXPECT_TRUE(rig.runner->step(DriveScript::parse("wait 1").steps[0]));
    EXPECT_EQ(rig.runner->frame(), atQuit) << c.tail;
  }
}

// The first script has an unknown command; the second reads well but asks for a picture while the
// rig does not render. Both begin with a good wait, so a frame count of 0 shows that the whole
// script is judged before its first command runs.
TEST(DriveRunner, BadScriptsAndPicturesWithoutRenderingAreRefusedBeforeTheRun) {
  for (const char* text : {"wait 1\nfly away\n", "wait 1\nshot out/a.png\n"}) {
    DriveRig rig;
    EXPECT_EQ(rig.run(text), DriveRunner::BadScript) << text;
    EXPECT_EQ(rig.runner->frame(), 0) << text;
  }
}

TEST(DriveRunner, TheClockRunsWithTheFramesJumpsOnRequestAndTheAdvertsAnswerAsTold) {
  DriveRig rig;
  // One minute before midnight, so the wait and the jump together must also carry the date over
  // correctly.
  rig.app->useManualClock({2027, 1, 11, 23, 59, 0});
  ASSERT_EQ(rig.run("wait 1\nclock +86400\nads notready\n"), DriveRunner::Passed) << rig.err.str();
  // 50 frames of 20 ms, then a day.
  EXPECT_EQ(rv::WallClock::current().now(), (rv::LocalDateTime{2027, 1, 12, 23, 59, 1}));
  EXPECT_FALSE(ApiAds::IsRewardReady());
  EXPECT_TRUE(rig.runner->step(DriveScript::parse("ads incomplete").steps[0]));
  EXPECT_TRUE(ApiAds::IsRewardReady());
  // "incomplete" differs from "notready": the advert is offered, but watching it earns no reward.
  EXPECT_FALSE(ApiAds::desktopRewardGranted);
}

}  // namespace
}  // namespace rivora

namespace rivora {
namespace {

TEST(DriveCommand, OptionsReadOrAreRefusedWithAReason) {
  std::string error;
  auto o = DriveCommand::parse({"--no-render", "a.drive", "--width", "640", "--height", "360"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->script, "a.drive");
  EXPECT_FALSE(o->run.render);
  EXPECT_EQ(o->run.width, 640);
  // Without --track no race is set, so the optional stays empty.
  EXPECT_FALSE(o->run.race);
  o = DriveCommand::parse({"b.drive", "--track", "12"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->run.render);
  ASSERT_TRUE(o->run.race);
  EXPECT_EQ(o->run.race->track, 12);
  EXPECT_EQ(o->run.race->player, RaceSim::Player::Idle);  // the script drives, or turns the autopilot on

  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{}, "give one script"},
      {{"a.drive", "b.drive"}, "give one script"},
      {{"a.drive", "--fast"}, "unknown option \"--fast\""},
      {{"a.drive", "--width", "8"}, "16..8192"},
      {{"a.drive", "--width"}, "needs a value"},
      {{"a.drive", "--track", "18"}, "a track is 0..17"},
      {{"a.drive", "--track", "1", "--level", "2"}, "exclude each other"},
  };
  for (const auto& c : cases) {
    // Clears the last case's reason, which could otherwise satisfy the search if this refusal left
    // the text untouched.
    error.clear();
    EXPECT_FALSE(DriveCommand::parse(c.args, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rivora
