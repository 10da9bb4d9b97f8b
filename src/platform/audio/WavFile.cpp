#include "platform/audio/WavFile.h"

#include <cstring>
#include <fstream>

#include "platform/core/Log.h"

namespace rv {

namespace {

std::uint32_t u32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t u16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}
void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFFu));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool WavFile::parse(std::string_view b, Data& out, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return error = "not a RIFF/WAVE file", false;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::uint32_t size = u32(b, at + 4);
    const std::size_t body = at + 8;
    if (size > b.size() - body) return error = "chunk \"" + std::string(id) + "\" runs past the end of the file", false;
    if (id == "fmt ") {
      if (size < 16) return error = "format chunk too short", false;
      const std::uint16_t format = u16(b, body);
      const std::uint16_t channels = u16(b, body + 2);
      const std::uint32_t rate = u32(b, body + 4);
      const std::uint16_t bits = u16(b, body + 14);
      if (format != 1 || bits != 16) return error = "only 16-bit PCM is read", false;
      if (channels < 1 || channels > 2) return error = "expected one or two channels", false;
      if (rate < 1000 || rate > 192000) return error = "sample rate out of range", false;
      out.channels = channels;
      out.sampleRate = static_cast<int>(rate);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return error = "data before the format chunk", false;
      const std::size_t count = size / 2;
      out.samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) out.samples[i] = static_cast<std::int16_t>(u16(b, body + 2 * i));
      out.samples.resize(count - count % static_cast<std::size_t>(out.channels));
      return true;
    }
    at = body + size + (size & 1u);  // chunks are padded to an even size
  }
  return error = haveFormat ? "no data chunk" : "no format chunk", false;
}

std::string WavFile::encode(const Data& d) {
  const auto dataBytes = static_cast<std::uint32_t>(d.samples.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);
  put16(s, static_cast<std::uint16_t>(d.channels));
  put32(s, static_cast<std::uint32_t>(d.sampleRate));
  put32(s, static_cast<std::uint32_t>(d.sampleRate * d.channels * 2));
  put16(s, static_cast<std::uint16_t>(d.channels * 2));
  put16(s, 16);
  s += "data";
  put32(s, dataBytes);
  for (std::int16_t v : d.samples) put16(s, static_cast<std::uint16_t>(v));
  return s;
}

bool WavFile::write(const std::filesystem::path& file, const Data& data) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  const std::string bytes = encode(data);
  if (!f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    Log::error(file.string(), ": cannot write the WAV file");
    return false;
  }
  return true;
}

}  // namespace rv
