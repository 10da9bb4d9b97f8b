// The sealed save file (progress.dat): its header, nonce and tag are checked before anything is decrypted. The key
// is made once in the scratch folder, as the first run of the game makes it.
#include <string>

#include "FuzzSupport.h"
#include "platform/prefs/SealedCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  static rv::SealedCodec* codec = [] {
    auto* c = new rv::SealedCodec();
    std::string why;
    if (c->prepare(rivora::fuzz::scratchDir() / "progress.dat", false, /*readOnly=*/false, why) != rv::PrefsCodec::Readiness::Ready)
      __builtin_trap();
    return c;
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)codec->decode(bytes);
  // What it seals it opens again, whatever the text.
  std::string error;
  const std::optional<std::string> sealed = codec->encode(bytes, error);
  if (!sealed || codec->decode(*sealed) != std::string(bytes)) __builtin_trap();
  return 0;
}
