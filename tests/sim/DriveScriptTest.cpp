// Reading drive scripts: what each command line becomes, and the lines refused with their reasons.
#include <gtest/gtest.h>

#include "sim/DriveScript.h"
#include "sim/PlayCommand.h"

namespace rivora {
namespace {

using Kind = DriveScript::Step::Kind;
using P = DriveScript::Predicate::Kind;

// Reads a line that must give exactly one step and no errors. If it gives none, a default step is
// returned, so the caller's checks fail one by one instead of indexing an empty list.
DriveScript::Step only(const std::string& line) {
  const DriveScript s = DriveScript::parse(line);
  EXPECT_TRUE(s.ok()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].message);
  EXPECT_EQ(s.steps.size(), 1u) << line;
  return s.steps.empty() ? DriveScript::Step{} : s.steps[0];
}

// Steps of different kinds share fields, so what a field means depends on the kind: seconds is the
// length of a wait, the time limit of an until and the amount of a clock jump.
TEST(DriveScript, CommandsReadIntoSteps) {
  auto s = only("wait 2.5");
  EXPECT_EQ(s.kind, Kind::Wait);
  EXPECT_EQ(s.seconds, 2.5);

  s = only("until state Complete 120");
  EXPECT_EQ(s.kind, Kind::Until);
  EXPECT_EQ(s.predicate.kind, P::State);
  EXPECT_EQ(s.predicate.state, GameState::Complete);
  EXPECT_EQ(s.seconds, 120.0);
  // An until without a number still gets a limit, so it cannot wait for ever.
  EXPECT_EQ(only("until panel UIHomePage").seconds, DriveScript::defaultUntilSeconds);

  // The path is split at each slash, and a bracketed number becomes the part's index. A part
  // without brackets has no index at all, which is not the same as index 0. The kept source loses
  // the indent and the trailing comment.
  s = only("  try click UIHomePage/Buttons/Btn[2]   # the second of three");
  EXPECT_EQ(s.kind, Kind::Click);
  EXPECT_TRUE(s.optional);
  ASSERT_EQ(s.name.parts.size(), 3u);
  EXPECT_EQ(s.name.parts[0], (DriveScript::PathPart{"UIHomePage", std::nullopt}));
  EXPECT_EQ(s.name.parts[2], (DriveScript::PathPart{"Btn", 2}));
  EXPECT_EQ(s.source, "try click UIHomePage/Buttons/Btn[2]");
  // Quotes let a name contain a space; without them "click a b" is refused.
  EXPECT_FALSE(only("click \"Button Play\"").optional);
  EXPECT_EQ(only("click \"Button Play\"").name.parts[0].name, "Button Play");

  s = only("tap 400 240");
  EXPECT_EQ(s.kind, Kind::Tap);
  EXPECT_EQ(s.x, 400.f);
  EXPECT_EQ(s.y, 240.f);

  // The first argument picks the form: a name is followed by the two distances, a number starts a
  // point and then the distances. Either may end with a duration, and the default applies when it
  // is left out.
  s = only("drag Cards -300 0");
  EXPECT_TRUE(s.fromName);
  EXPECT_EQ(s.dx, -300.f);
  EXPECT_EQ(s.seconds, DriveScript::defaultDragSeconds);
  s = only("drag 100 200 50 -20 1.5");
  EXPECT_FALSE(s.fromName);
  EXPECT_EQ(s.x, 100.f);
  EXPECT_EQ(s.dy, -20.f);
  EXPECT_EQ(s.seconds, 1.5);

  s = only("key Escape");
  EXPECT_EQ(s.key, rv::Key::Escape);
  EXPECT_EQ(s.seconds, 0.0);  // one frame
  // Key names may hold spaces, so only a number after the name is taken as the time to hold it:
  // "Left Shift 0.5" is the key Left Shift for 0.5 s.
  s = only("key Left Shift 0.5");
  EXPECT_EQ(s.key, rv::Key::LeftShift);
  EXPECT_EQ(s.seconds, 0.5);
  EXPECT_EQ(only("key 7").key, rv::Key::Alpha7);  // a lone number is the key, not its length
  EXPECT_EQ(only("hold Up").key, rv::Key::UpArrow);
  // Key names are also accepted in lower case.
  EXPECT_EQ(only("release up").kind, Kind::Release);

  // padIndex holds either an axis or a button number, so it means nothing without padAxis, which
  // says which of the two it is.
  s = only("pad lefty -0.5");
  EXPECT_TRUE(s.padAxis);
  EXPECT_EQ(s.padIndex, static_cast<int>(rv::GamepadAxis::LeftY));
  EXPECT_EQ(s.value, -0.5f);
  s = only("pad Start 1");
  EXPECT_FALSE(s.padAxis);
  EXPECT_EQ(s.padIndex, static_cast<int>(rv::GamepadButton::Start));

  EXPECT_EQ(only("tilt -0.25").value, -0.25f);
  EXPECT_EQ(only(R"(type "a \"b\"\\c\nd")").text, "a \"b\"\\c\nd");
  EXPECT_TRUE(only("autopilot on").on);
  EXPECT_FALSE(only("focus lost").on);
  EXPECT_EQ(only("ads incomplete").ads, DriveScript::Step::Ads::Incomplete);
  EXPECT_EQ(only("clock +86400").seconds, 86400.0);
  EXPECT_EQ(only("relaunch").kind, Kind::Relaunch);
  EXPECT_EQ(only("shot out/home.png").text, "out/home.png");
  // The inner quotes are escaped in the script and plain in the step, so the receiver gets valid
  // JSON.
  s = only(R"(message AdsPlatformController Android_BannerJson "{\"com\":\"a.b\"}")");
  EXPECT_EQ(s.kind, Kind::Message);
  EXPECT_EQ(s.object, "AdsPlatformController");
  EXPECT_EQ(s.method, "Android_BannerJson");
  EXPECT_EQ(s.text, R"({"com":"a.b"})");
  // The text is optional, and leaving it out gives an empty string rather than an error.
  s = only("message Platform videoReward");
  EXPECT_EQ(s.method, "videoReward");
  EXPECT_EQ(s.text, "");
}

TEST(DriveScript, PredicatesReadWithTheirArguments) {
  // Columns a predicate does not use are expected empty and are compared too, so an argument
  // stored in the wrong field is caught. Progress is the one that fills value: the key goes to
  // text and the expected amount to value.
  const struct {
    const char* line;
    P kind;
    const char* name;
    const char* text;
    const char* value;
  } cases[] = {
      {"expect scene MainMenu", P::Scene, "", "MainMenu", ""},
      {"expect panel UIQuickStart", P::Panel, "", "UIQuickStart", ""},
      {"expect label UIPublic/Money \"10,750\"", P::Label, "UIPublic/Money", "10,750", ""},
      {"expect enabled BtnQuick", P::Enabled, "BtnQuick", "", ""},
      {"expect disabled BtnQuick", P::Disabled, "BtnQuick", "", ""},
      {"expect visible Cards/Card[66]", P::Visible, "Cards/Card[66]", "", ""},
      {"expect hidden UIHintConnection", P::Hidden, "UIHintConnection", "", ""},
      {"expect progress money 10750", P::Progress, "", "money", "10750"},
      {"expect toast \"Saved to\"", P::Toast, "", "Saved to", ""},
      {"expect log \"flurryEvent\"", P::Log, "", "flurryEvent", ""},
  };
  for (const auto& c : cases) {
    const DriveScript::Step s = only(c.line);
    EXPECT_EQ(s.kind, Kind::Expect) << c.line;
    EXPECT_EQ(s.predicate.kind, c.kind) << c.line;
    EXPECT_EQ(s.predicate.name.text, c.name) << c.line;
    EXPECT_EQ(s.predicate.text, c.text) << c.line;
    EXPECT_EQ(s.predicate.value, c.value) << c.line;
  }
  // Both spellings give the same state.
  EXPECT_EQ(only("expect state NULL").predicate.state, GameState::Null);
  EXPECT_EQ(only("expect state Null").predicate.state, GameState::Null);
}

TEST(DriveScript, BadLinesAreRefusedWithTheirLineAndReason) {
  // Each reason is only a fragment of the message, so the wording around it may change. Many rows
  // sit beside a form accepted above: "tap 900 10" leaves the design space where "tap 400 240"
  // does not, and "pad start 0.5" fails because a button, unlike an axis, takes only 1 or 0.
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"wait", "expected a number of seconds"},
      {"wait soon", "is not a number"},
      {"wait -1", "0 to 86400"},
      {"wait 1 2", "too many arguments"},
      {"wait nan", "is not a number"},
      {"wait inf", "is not a number"},
      {"until", "expected a predicate"},
      {"until state Racing", "unknown state \"Racing\""},
      {"until panel X 0", "more than 0"},
      {"until panel X 5 6", "too many arguments for until"},
      {"expect panel X 5", "too many arguments for expect"},
      {"expect label X Y", "expected label NAME \"TEXT\""},
      {"expect toast hello", "expected toast \"TEXT\""},
      {"expect colour red", "unknown predicate"},
      {"click", "expected click NAME"},
      {"click a b", "expected click NAME"},
      {"click a//b", "empty step"},
      {"click a/", "empty step"},
      {"click a[x]", "whole number from 0"},
      {"click a[-1]", "whole number from 0"},
      {"click a]", "without its"},
      {"try wait 1", "\"try\" goes only before"},
      {"tap 400", "expected tap X Y"},
      {"tap 900 10", "lies in the design space"},
      {"tap x y", "two numbers"},
      {"drag Cards 10", "expected drag NAME"},
      {"drag 1 2 3", "expected drag X Y"},
      {"drag Cards 10 0 0", "more than 0"},
      {"drag Cards 5000 0", "at most twice"},
      {"key", "expected key NAME"},
      {"key Hyper", "unknown key \"Hyper\""},
      {"key Escape -1", "0 to 86400"},
      {"hold", "expected hold NAME"},
      {"pad start 0.5", "1 (pressed) or 0"},
      {"pad leftx 2", "-1..1"},
      {"pad turbo 1", "unknown pad button"},
      {"tilt 3", "-1..1"},
      {"type hello", "one quoted text"},
      {"autopilot maybe", "autopilot on|off"},
      {"focus on", "focus lost|gained"},
      {"ads sometimes", "ready, notready or incomplete"},
      {"clock 60", "with the plus sign"},
      {"clock +-5", "a hundred years"},
      {"relaunch now", "expected relaunch"},
      {"message Platform", "expected message OBJECT NAME [TEXT]"},
      {"message Platform setVideoButton 1 2", "expected message OBJECT NAME [TEXT]"},
      {"message \"Platform\" videoReward", "plain words"},
      {"shot frame.jpg", "PNG"},
      {"type \"open", "not closed"},
      {"type \"a\\tb\"", "unknown escape"},
      {"type \"a\"b", "runs into a word"},
      {"click ab\"c\"", "quote inside a word"},
  };
  for (const auto& c : cases) {
    // The bad line comes third, after a good command and a comment, so the reported 3 shows that
    // comment lines are counted. Exactly one error means that the good lines raised none and the
    // bad one is reported once.
    const std::string text = std::string("wait 1\n# a comment\n") + c.line + "\n";
    const DriveScript s = DriveScript::parse(text);
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_EQ(s.errors[0].line, 3) << c.line;
    EXPECT_NE(s.errors[0].message.find(c.reason), std::string::npos) << c.line << " -> " << s.errors[0].message;
  }
}

// Reading goes on after a bad line, so an author sees every mistake at once, and the good lines
// still become steps.
TEST(DriveScript, EveryBadLineIsListedAndCommentsAndBlanksAreSkipped) {
  const DriveScript s = DriveScript::parse("# start\n\n   \nwait 1 # one second\nfly\nexpect panel \"#not a comment\"\n"
                                           "wait x\r\nshot a.png\r\n");
  ASSERT_EQ(s.errors.size(), 2u);
  EXPECT_EQ(s.errors[0].line, 5);
  EXPECT_EQ(s.errors[1].line, 7);
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_EQ(s.steps[0].line, 4);
  EXPECT_EQ(s.steps[1].predicate.text, "#not a comment");
  EXPECT_EQ(s.steps[2].text, "a.png");  // the Windows line end is not part of the name
  // The shot is what asks for rendering; a script of waits and keys can run without it.
  EXPECT_TRUE(s.needsRendering());
  EXPECT_FALSE(DriveScript::parse("wait 1\nkey Escape\n").needsRendering());
  EXPECT_TRUE(DriveScript::parse("").ok());
  // The length is given because the text would otherwise end at its zero byte. Seven characters
  // are "wait 1" and that byte, which must be refused and not silently dropped.
  EXPECT_EQ(DriveScript::parse(std::string("wait 1\0", 7)).errors.size(), 1u);
}

TEST(DriveScript, PlaysDemoWithoutADisplayIsAGoodScriptThatWritesPictures) {
  // The demo is built into the play command, so this is where a mistake in its text shows up
  // without playing it.
  const DriveScript demo = DriveScript::parse(PlayCommand::demoScript());
  EXPECT_TRUE(demo.ok()) << (demo.errors.empty() ? "" : demo.errors[0].message);
  EXPECT_TRUE(demo.needsRendering());
  int shots = 0;
  // rfind with position 0 matches only at the start, so this counts the shots whose path begins
  // with "out/". The comparison adds 1 or 0 for each step.
  for (const auto& s : demo.steps) shots += s.kind == Kind::Shot && s.text.rfind("out/", 0) == 0;
  EXPECT_GE(shots, 6);  // start, home, career, quick list, race, results and back in the menu
}

}  // namespace
}  // namespace rivora
