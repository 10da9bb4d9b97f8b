// The settings file (settings.json, plain JSON a player may edit): opened by the store as the game opens it, which
// reads the file, decodes and parses it, and moves a damaged one aside. The store only reads files, so the input is
// written to a scratch folder first. Then the game's settings and control bindings are read from it key by key, as
// the settings command and the launch read them: every key reads a value it takes, bad ones their defaults.
#include <fstream>

#include "FuzzSupport.h"
#include "core/ControlBindings.h"
#include "core/GameSettings.h"
#include "core/SettingsCommand.h"
#include "platform/input/Input.h"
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
  for (const rivora::GameSettings::Key& k : rivora::GameSettings::keys()) {
    if (k.kind == rivora::GameSettings::Kind::Text) {
      int w = 0, h = 0;
      const std::string v = rivora::GameSettings::getText(&prefs, k.name);
      if (k.name == rivora::GameSettings::RESOLUTION && !rivora::GameSettings::parseResolution(v, w, h)) __builtin_trap();
    } else {
      const int v = rivora::GameSettings::getInt(&prefs, k.name);
      if (v < k.min || v > k.max) __builtin_trap();
    }
  }
  rivora::ControlBindings bindings;
  (void)bindings.load(prefs);
  if (!bindings.conflicts().empty()) __builtin_trap();  // a loaded file never gives one input to two controls
  rv::Input input;
  bindings.applyTo(input);
  (void)rivora::SettingsCommand::json(prefs).dump();
  // A value that was let in can always be saved again.
  prefs.setInt("fuzz", 1);
  if (!prefs.save()) __builtin_trap();
  return 0;
}
