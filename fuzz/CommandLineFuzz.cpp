// The command line: the input is split at NUL bytes and newlines into the words after the program name, then read
// as `rivora` reads them: the global options, and a race's, a free ride's or a VR ride's options for the commands
// that take them (the VR ride's screenshot's too).
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/app/CommandLine.h"
#include "sim/FreeRideSim.h"
#include "sim/RaceSim.h"
#include "sim/VRScreenshot.h"
#include "sim/VRSim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  std::vector<std::string> argv{"rivora"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '\n') {
      argv.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) argv.push_back(word);
  rv::GlobalOptions options;
  std::string command;
  std::vector<std::string> rest;
  std::string error;
  if (!rv::CommandLine::parseGlobal(argv, options, command, rest, error)) return 0;
  (void)rivora::RaceSim::parse(rest, error);
  (void)rivora::FreeRideSim::parse(rest, error);
  (void)rivora::VRSim::parse(rest, error);
  (void)rivora::VRScreenshot::parse(rest, error);
  return 0;
}
