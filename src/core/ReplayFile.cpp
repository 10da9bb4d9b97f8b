#include "core/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "core/ReplaySeal.h"
#include "platform/resources/JsonFile.h"

namespace rivora {

namespace {

constexpr std::string_view MAGIC = "RVREPLAY";
constexpr std::size_t MAX_HEADER_BYTES = 1u << 20;

void putVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// A value as the difference of its bits from the previous value's, zigzagged so that small steps either way are
// short varints (close floats of one sign have close bit patterns).
std::uint32_t bitStep(std::uint32_t previous, std::uint32_t v) {
  const std::uint32_t d = v - previous;  // wraps: every difference has one step
  return (d << 1) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(d) >> 31);
}

// Chunks of a column: a run of one value repeated (tag n·2), or n values that each differ from the one before
// (tag n·2 + 1), every value as its step from the previous one.
template <typename T, typename Bits>
void putColumn(std::string& out, const std::vector<T>& values, Bits bits) {
  std::uint32_t previous = 0;
  std::size_t i = 0;
  while (i < values.size()) {
    std::size_t n = 1;
    while (i + n < values.size() && bits(values[i + n]) == bits(values[i])) ++n;
    if (n >= 2) {
      putVarint(out, n << 1);
      putVarint(out, bitStep(previous, bits(values[i])));
      previous = bits(values[i]);
      i += n;
      continue;
    }
    // Singles up to the next repeat.
    std::size_t k = 1;
    while (i + k < values.size() && !(i + k + 1 < values.size() && bits(values[i + k + 1]) == bits(values[i + k]))) ++k;
    putVarint(out, k << 1 | 1);
    for (std::size_t j = i; j < i + k; ++j) {
      putVarint(out, bitStep(previous, bits(values[j])));
      previous = bits(values[j]);
    }
    i += k;
  }
}

class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : b_(bytes) {}
  bool varint(std::uint64_t& out) {
    out = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (pos_ >= b_.size()) return false;
      const auto byte = static_cast<unsigned char>(b_[pos_++]);
      out |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return shift < 63 || byte <= 1;
    }
    return false;
  }
  bool bytes(std::size_t n, std::string_view& out) {
    if (b_.size() - pos_ < n) return false;
    out = b_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  bool done() const { return pos_ == b_.size(); }

 private:
  std::string_view b_;
  std::size_t pos_ = 0;
};

// Reads `count` values of a column; `accept` turns the bits into a value or refuses them.
template <typename T, typename Accept>
bool getColumn(Cursor& c, std::size_t count, std::vector<T>& out, Accept accept) {
  out.clear();
  out.reserve(count);
  std::uint32_t previous = 0;
  const auto next = [&c, &previous](std::uint32_t& v) {
    std::uint64_t z = 0;
    if (!c.varint(z) || z > 0xFFFFFFFFull) return false;
    const auto d = static_cast<std::uint32_t>((z >> 1) ^ (z & 1 ? 0xFFFFFFFFull : 0ull));
    v = previous + d;
    previous = v;
    return true;
  };
  while (out.size() < count) {
    std::uint64_t tag = 0;
    if (!c.varint(tag)) return false;
    const std::uint64_t n = tag >> 1;
    if (n == 0 || n > count - out.size()) return false;
    std::uint32_t v = 0;
    T value;
    if (tag & 1) {
      for (std::uint64_t j = 0; j < n; ++j) {
        if (!next(v) || !accept(v, value)) return false;
        out.push_back(value);
      }
    } else {
      if (!next(v) || !accept(v, value)) return false;
      out.insert(out.end(), static_cast<std::size_t>(n), value);
    }
  }
  return true;
}

std::uint32_t floatBits(float f) { return std::bit_cast<std::uint32_t>(f); }

bool acceptFloat(std::uint32_t bits, float& out, float lo, float hi) {
  out = std::bit_cast<float>(bits);
  return std::isfinite(out) && out >= lo && out <= hi;
}

}  // namespace

std::string ReplayFile::encode(const ReplayFile& replay) {
  std::string out(MAGIC);
  out.push_back(static_cast<char>(formatVersion & 0xFF));
  out.push_back(static_cast<char>(formatVersion >> 8));
  const std::string header = replay.header.toJson().dump();
  putVarint(out, header.size());
  out += header;
  const ReplayFrames& f = replay.frames;
  putVarint(out, f.frameCount());
  putColumn(out, f.secondsColumn(), floatBits);
  putColumn(out, f.timeScaleColumn(), floatBits);
  putColumn(out, f.stepsColumn(), [](std::uint8_t v) { return std::uint32_t{v}; });
  putColumn(out, f.eventsColumn(), [](std::uint8_t v) { return std::uint32_t{v}; });
  putVarint(out, f.stepCount());
  const std::vector<ReplayStep>& steps = f.inputColumn();
  putColumn(out, steps, [](const ReplayStep& s) { return floatBits(s.steer); });
  putColumn(out, steps, [](const ReplayStep& s) { return floatBits(s.accel); });
  putColumn(out, steps, [](const ReplayStep& s) { return std::uint32_t{s.buttons}; });
  return out;
}

ReplayFile::Read ReplayFile::decode(std::string_view bytes) {
  Read r;
  r.damaged = true;
  const auto fail = [&r](std::string why) {
    r.error = std::move(why);
    return std::move(r);
  };
  if (bytes.size() > maxBytes) return fail("the replay is larger than any race makes");
  Cursor c(bytes);
  std::string_view magic, version;
  if (!c.bytes(MAGIC.size(), magic) || magic != MAGIC) return fail("not a replay");
  if (!c.bytes(2, version)) return fail("the replay ends inside its header");
  const unsigned format = static_cast<unsigned char>(version[0]) | static_cast<unsigned char>(version[1]) << 8;
  if (format != formatVersion) {
    r.damaged = false;
    return fail("the replay is in format " + std::to_string(format) + "; this game reads format " +
                std::to_string(formatVersion));
  }
  std::uint64_t headerBytes = 0;
  std::string_view headerText;
  if (!c.varint(headerBytes) || headerBytes > MAX_HEADER_BYTES || !c.bytes(headerBytes, headerText))
    return fail("the replay ends inside its header");
  nlohmann::json j;
  rv::JsonFile::Failure failure;
  if (!rv::JsonFile::parse(headerText, j, failure)) return fail("the replay's header is not valid JSON");
  std::string why;
  std::optional<ReplayHeader> header = ReplayHeader::fromJson(j, why);
  if (!header) return fail(why);

  std::uint64_t frameCount = 0, stepCount = 0;
  std::vector<float> seconds, timeScale;
  std::vector<std::uint8_t> steps, events;
  if (!c.varint(frameCount) || frameCount > maxFrames) return fail("the replay's frame count is out of range");
  const auto n = static_cast<std::size_t>(frameCount);
  if (!getColumn(c, n, seconds, [](std::uint32_t b, float& v) { return acceptFloat(b, v, 0.f, 1.f); }) ||
      !getColumn(c, n, timeScale, [](std::uint32_t b, float& v) { return acceptFloat(b, v, 0.f, 100.f); }) ||
      !getColumn(c, n, steps, [](std::uint32_t b, std::uint8_t& v) {
        v = static_cast<std::uint8_t>(b);
        return b <= static_cast<std::uint32_t>(ReplayFrames::maxStepsPerFrame);
      }) ||
      !getColumn(c, n, events, [](std::uint32_t b, std::uint8_t& v) {
        v = static_cast<std::uint8_t>(b);
        return (b & ~std::uint32_t{ReplayFrames::allEvents}) == 0;
      }))
    return fail("the replay's frames are damaged");
  if (!c.varint(stepCount) || stepCount > frameCount * ReplayFrames::maxStepsPerFrame)
    return fail("the replay's step count is out of range");
  const auto m = static_cast<std::size_t>(stepCount);
  std::vector<float> steer, accel;
  std::vector<std::uint8_t> buttons;
  if (!getColumn(c, m, steer, [](std::uint32_t b, float& v) { return acceptFloat(b, v, -1.f, 1.f); }) ||
      !getColumn(c, m, accel, [](std::uint32_t b, float& v) { return acceptFloat(b, v, -1.f, 1.f); }) ||
      !getColumn(c, m, buttons, [](std::uint32_t b, std::uint8_t& v) {
        v = static_cast<std::uint8_t>(b);
        return (b & ~std::uint32_t{ReplayStep::allBits}) == 0;
      }))
    return fail("the replay's control values are damaged");
  if (!c.done()) return fail("the replay has bytes after its last step");
  std::vector<ReplayStep> inputs(m);
  for (std::size_t i = 0; i < m; ++i) inputs[i] = ReplayStep{steer[i], accel[i], buttons[i]};
  ReplayFile replay;
  replay.header = std::move(*header);
  if (!replay.frames.assign(std::move(seconds), std::move(timeScale), std::move(steps), std::move(events), std::move(inputs)))
    return fail("the replay's frames and steps do not add up");
  r.damaged = false;
  r.replay = std::move(replay);
  return r;
}

ReplayFile::Read ReplayFile::read(const std::filesystem::path& file) {
  Read r;
  const std::optional<std::string> bytes = ReplaySeal::open(file, r.error, r.damaged);
  if (bytes) r = decode(*bytes);
  if (!r.replay) r.error = file.filename().string() + ": " + r.error;
  return r;
}

bool ReplayFile::write(const std::filesystem::path& file, const ReplayFile& replay, std::string& error) {
  return ReplaySeal::store(file, encode(replay), error);
}

std::optional<std::string> ReplayFile::refusal(const ReplayHeader& header, std::string_view gameVersion,
                                               std::uint64_t contentDigest) {
  if (header.gameVersion != gameVersion)
    return "the replay was made by version " + header.gameVersion + " of the game; this is version " +
           std::string(gameVersion) + ", whose races may run differently";
  if (header.contentDigest != contentDigest)
    return "the replay was made on other content (tracks, bikes or tables differ), where its race would run "
           "differently";
  return std::nullopt;
}

}  // namespace rivora
