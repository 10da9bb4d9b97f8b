// The settings file (settings.json, plain JSON a player may edit): opened by the store as the game opens it, which
// reads the file, decodes and parses it, and moves a damaged one aside. The store only reads files, so the input is
// written to a scratch folder first.
#include <fstream>

#include "FuzzSupport.h"
#include "platform/prefs/PlainPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  const std::filesystem::path dir = rivora::fuzz::scratchDir() / "settings";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "settings.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  rv::PlainPrefs prefs(dir);
  (void)prefs.getInt("quality");
  (void)prefs.getString("language");
  // A value that was let in can always be saved again.
  prefs.setInt("fuzz", 1);
  if (!prefs.save()) __builtin_trap();
  return 0;
}
