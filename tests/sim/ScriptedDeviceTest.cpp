// A drive on the scripted phone: the advert bridge is set up again on the phone before the start scene, every
// launch sends its set-up calls in order, and the phone's call log closes the run's output.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/device/HostBridge.h"
#include "services/AdsSamplerController.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "sim/DriveRunner.h"
#include "sim/ScriptedDevice.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

std::unique_ptr<rv::Application> game(const std::filesystem::path& dir) {
  auto a = test::gameApplication(dir);
  // What the program does before it reads the command's options: the desktop's advert set-up.
  ApiAds::attach(&a->engine());
  ApiAds::Init();
  return a;
}

/// The host lines of the output, in order, without their prefix.
std::vector<std::string> hostLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("  host: ", 0) == 0) lines.push_back(line.substr(8));
  return lines;
}

TEST(ScriptedDevice, EachLaunchSetsTheBridgeUpOnThePhoneInOrderAndTheLogEndsTheRun) {
  ApiAds::reset();
  GlobalData::reset();
  rv::test::TempDir dir{"rivora-phone"};
  std::ostringstream out, err;
  {
    auto app = game(dir.path());
    DriveRunner::Options o;
    o.scriptedHost = true;
    DriveRunner runner(*app, [&dir] { return game(dir.path()); }, o, out, err);
    EXPECT_EQ(AdsSamplerController::instance, nullptr) << "the desktop's dummy adverts are gone";
    EXPECT_TRUE(ApiAds::onDevice());
    const DriveScript script = DriveScript::parse(
        "until panel UIHomePage 30\n"
        "relaunch\n"
        "until panel UIHomePage 30\n");
    ASSERT_EQ(runner.run(script), DriveRunner::Passed) << err.str();
  }
  EXPECT_FALSE(rv::HostBridge::current().hasClass(ApiAds::defaultClassJavaBridge)) << "the desktop again";
  const std::vector<std::string> lines = hostLines(out.str());
  const std::string ads = ApiAds::defaultClassJavaBridge;
  const std::string display = Platform::displayClass;
  std::vector<std::size_t> setUps;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == ads + ".a1(activity:MainActivity)") setUps.push_back(i);
  ASSERT_EQ(setUps.size(), 2u) << "once per launch:\n" << out.str();
  for (const std::size_t i : setUps) {
    ASSERT_LT(i + 2, lines.size());
    EXPECT_EQ(lines[i + 1].rfind(ads + ".a1(\"{\"test_ads\"", 0), 0u) << lines[i + 1];
    EXPECT_EQ(lines[i + 2], display + ".InitScreenInches(activity:MainActivity)");
  }
  GameData::reset();
  ApiAds::reset();
  Platform::reset();
}

}  // namespace
}  // namespace rivora
