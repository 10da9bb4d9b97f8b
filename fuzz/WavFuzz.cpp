// A sound clip (.wav): the RIFF chunks and the sample format.
#include <string>

#include "FuzzSupport.h"
#include "platform/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rv::WavFile::Data wav;
  std::string error;
  (void)rv::WavFile::parse(std::string_view(reinterpret_cast<const char*>(data), size), wav, error);
  return 0;
}
