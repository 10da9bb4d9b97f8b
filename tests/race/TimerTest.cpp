#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SystemWallClock.h"
#include "race/Timer.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

class FakeClock : public rv::WallClock {
 public:
  rv::LocalDateTime now() const override { return time; }
  rv::LocalDateTime time{2016, 4, 25, 0, 0, 0};
};

TEST(TimerTest, SecondsCountFromTheFirstOfJanuaryOfYearOne) {
  const struct {
    rv::LocalDateTime t;
    std::int64_t seconds;
  } cases[] = {
      {{1, 1, 1, 0, 0, 0}, 0},
      {{1, 1, 2, 0, 0, 1}, 86401},
      {{1, 3, 1, 0, 0, 0}, 59 * 86400LL},
      {{1970, 1, 1, 0, 0, 0}, 62135596800},
      {{2000, 2, 29, 23, 59, 59}, 63087465599},
      {{2016, 4, 25, 0, 0, 0}, 63597139200},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Timer::secondsSinceYearOne(c.t), c.seconds) << c.t.year << "-" << c.t.month << "-" << c.t.day;
}

TEST(TimerTest, CountdownsNeverGoNegativeOrGrowWhenTheClockGoesBack) {
  FakeClock clock;
  Timer timer;
  timer.setClock(clock);
  const std::int64_t start = timer.StartCountTime();
  EXPECT_EQ(start, 63597139200);
  EXPECT_EQ(timer.startTime, start);

  clock.time.minute = 1;
  clock.time.second = 1;
  EXPECT_EQ(timer.GetTimeLeft(600, start), 539);
  EXPECT_EQ(timer.timePassed, 61);
  EXPECT_EQ(timer.timeLeft, 539);

  clock.time.hour = 2;
  EXPECT_EQ(timer.GetTimeLeft(600, start), 0);

  clock.time = {2016, 4, 24, 23, 0, 0};  // set back before the start
  EXPECT_EQ(timer.GetPassedTime(start), 0);
  EXPECT_EQ(timer.GetTimeLeft(600, start), 600);
}

TEST(TimerTest, TheSystemClockIsTheDefault) {
  Timer timer;
  EXPECT_GT(timer.now(), Timer::secondsSinceYearOne({2020, 1, 1, 0, 0, 0}));
}

TEST(TimerTest, AnApplicationsClockFromTheCommandLineRunsWithItsFrames) {
  rv::GlobalOptions global;
  global.clock = rv::LocalDateTime{2027, 1, 11, 23, 59, 58};
  const rv::test::TempDir save;
  global.saveDir = save.path();
  {
    rv::Application app(rv::Application::settingsFrom(global));
    Timer timer;
    const std::int64_t start = timer.StartCountTime();
    EXPECT_EQ(start, Timer::secondsSinceYearOne({2027, 1, 11, 23, 59, 58}));
    for (int frame = 0; frame < 150; ++frame) app.engine().frame(0.02f);  // 3 s of frames
    EXPECT_EQ(timer.GetPassedTime(start), 3);
    EXPECT_EQ(rv::WallClock::current().now(), (rv::LocalDateTime{2027, 1, 12, 0, 0, 1}));
  }
  EXPECT_EQ(&rv::WallClock::current(), &rv::SystemWallClock::shared());  // gone with its application
}

TEST(TimerTest, InstanceLivesWithTheComponent) {
  rv::Engine engine;
  rv::GameObject& object = engine.createObject("timer");
  Timer* timer = object.addComponent<Timer>();
  EXPECT_EQ(Timer::instance, timer);
  engine.destroy(&object);
  engine.frame(0.02f);
  EXPECT_EQ(Timer::instance, nullptr);
}

}  // namespace
}  // namespace rivora
