#include "core/GhostRun.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rivora {

namespace {

constexpr char magic[] = "RVGHOST";  // 7 bytes and the version after them
constexpr std::size_t magicBytes = sizeof magic - 1;
constexpr float millimetresPerMetre = 1000.f;
// A quaternion component to 1/8191: the rotation within about a quarter of a milliradian, a fraction of a
// millimetre at the ends of a bike.
constexpr float quaternionScale = 8191.f;
// Far beyond any track (m): positions outside it are no bike's.
constexpr float maxCoordinate = 1.0e6f;

std::uint64_t zigzag(std::int64_t v) { return static_cast<std::uint64_t>((v << 1) ^ (v >> 63)); }
std::int64_t unzigzag(std::uint64_t u) { return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1); }

void putVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

void putFixed32(std::string& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
}

void putFloat(std::string& out, float f) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  putFixed32(out, bits);
}

void putText(std::string& out, const std::string& s) {
  const std::size_t n = std::min(s.size(), GhostRun::maxTextBytes);
  out.push_back(static_cast<char>(n));
  out.append(s.data(), n);
}

// Reads what `putVarint` and the others wrote, refusing to run past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool varint(std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) return false;
      const auto b = static_cast<unsigned char>(bytes_[at_++]);
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      // The shortest form only: one number, one way to write it.
      if (!(b & 0x80)) return b != 0 || shift == 0;
    }
    return false;
  }
  bool signedVarint(std::int64_t& v) {
    std::uint64_t u = 0;
    if (!varint(u)) return false;
    v = unzigzag(u);
    return true;
  }
  bool fixed32(std::uint32_t& v) {
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * k);
    return true;
  }
  bool number(float& f) {
    std::uint32_t bits = 0;
    if (!fixed32(bits)) return false;
    std::memcpy(&f, &bits, sizeof f);
    return std::isfinite(f);
  }
  bool text(std::string& s) {
    if (at_ >= bytes_.size()) return false;
    const auto n = static_cast<std::size_t>(static_cast<unsigned char>(bytes_[at_++]));
    if (bytes_.size() - at_ < n) return false;
    s.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  bool bytes(std::size_t n, std::string_view& out) {
    if (bytes_.size() - at_ < n) return false;
    out = bytes_.substr(at_, n);
    at_ += n;
    return true;
  }
  bool done() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The pose stream's codes: exponential-Golomb codes of zig-zagged numbers, most significant bit first. A change
// of a change is nearly always 0 or ±1, written in one or three bits.
void putGolomb(std::string& out, int& usedBits, std::uint64_t value) {
  const std::uint64_t v = value + 1;  // at most 2^41 here: no overflow
  int length = 0;
  while ((v >> length) > 1) ++length;
  auto putBit = [&out, &usedBits](bool bit) {
    if (usedBits == 0) out.push_back('\0');
    if (bit) out.back() = static_cast<char>(static_cast<unsigned char>(out.back()) | (0x80u >> usedBits));
    usedBits = (usedBits + 1) & 7;
  };
  for (int k = 0; k < length; ++k) putBit(false);
  for (int k = length; k >= 0; --k) putBit(((v >> k) & 1) != 0);
}

class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : bytes_(bytes) {}
  bool bit(bool& b) {
    if (at_ >= bytes_.size() * 8) return false;
    b = (static_cast<unsigned char>(bytes_[at_ / 8]) >> (7 - at_ % 8)) & 1;
    ++at_;
    return true;
  }
  bool golomb(std::uint64_t& value) {
    int length = 0;
    for (bool b = false;;) {
      if (!bit(b)) return false;
      if (b) break;
      if (++length > 42) return false;  // beyond anything written
    }
    std::uint64_t v = 1;
    for (int k = 0; k < length; ++k) {
      bool b = false;
      if (!bit(b)) return false;
      v = v << 1 | (b ? 1 : 0);
    }
    value = v - 1;
    return true;
  }
  bool signedGolomb(std::int64_t& value) {
    std::uint64_t u = 0;
    if (!golomb(u)) return false;
    value = unzigzag(u);
    return true;
  }
  /// Only the zero bits that fill the last byte are left.
  bool done() const {
    if (bytes_.size() * 8 - at_ >= 8) return false;
    for (std::size_t k = at_; k < bytes_.size() * 8; ++k)
      if ((static_cast<unsigned char>(bytes_[k / 8]) >> (7 - k % 8)) & 1) return false;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;  // bits read
};

std::int32_t quantiseMetres(float m) {
  if (!std::isfinite(m)) return 0;  // no bike's position; kept out of the integer conversion
  return static_cast<std::int32_t>(std::lround(std::clamp(m, -maxCoordinate, maxCoordinate) * millimetresPerMetre));
}

// A unit quaternion's components as 16-bit fractions, its sign chosen to stay near `previous` (q and −q are one
// rotation; the nearer keeps the differences small).
void quantiseRotation(const rv::Quaternion& q, const std::int32_t* previous, std::int32_t* out) {
  float c[4] = {q.x, q.y, q.z, q.w};
  float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
  if (!(len > 0.f) || !std::isfinite(len)) {
    c[0] = c[1] = c[2] = 0.f;
    c[3] = len = 1.f;
  }
  double dot = 0.0;
  for (int k = 0; k < 4; ++k) dot += static_cast<double>(c[k]) * previous[k];
  const float sign = dot < 0.0 ? -1.f : 1.f;
  for (int k = 0; k < 4; ++k)
    out[k] = static_cast<std::int32_t>(std::lround(std::clamp(sign * c[k] / len, -1.f, 1.f) * quaternionScale));
}

rv::Quaternion rotationOf(const std::int32_t* r) {
  rv::Quaternion q(static_cast<float>(r[0]) / quaternionScale, static_cast<float>(r[1]) / quaternionScale,
                   static_cast<float>(r[2]) / quaternionScale, static_cast<float>(r[3]) / quaternionScale);
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!(len > 0.f)) return rv::Quaternion::identity();
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace

GhostRun::Quantised GhostRun::quantise(const Pose& pose, const Quantised& previous) {
  Quantised q;
  q.p[0] = quantiseMetres(pose.position.x);
  q.p[1] = quantiseMetres(pose.position.y);
  q.p[2] = quantiseMetres(pose.position.z);
  quantiseRotation(pose.rotation, previous.r, q.r);
  quantiseRotation(pose.body, previous.b, q.b);
  return q;
}

void GhostRun::reserveSteps(std::size_t steps) {
  clearPoses();
  // A few bytes a step, more while the bike tumbles: room for a dozen.
  poses_.reserve(std::min(steps, maxSteps) * 12);
}

void GhostRun::clearPoses() {
  poses_.clear();
  usedBits_ = 0;
  steps_ = 0;
  overflowed_ = false;
  last_ = {};
  lastVelocity_ = {};
}

bool GhostRun::append(const Pose& pose) {
  if (overflowed_ || steps_ >= maxSteps) {
    overflowed_ = true;
    return false;
  }
  const Quantised q = quantise(pose, last_);
  // Every value as the change of its change: a steady turn or lean costs next to nothing.
  Quantised velocity;
  auto put = [this](const std::int32_t* now, const std::int32_t* before, const std::int32_t* rateBefore,
                    std::int32_t* rate, int count) {
    for (int k = 0; k < count; ++k) {
      rate[k] = now[k] - before[k];
      putGolomb(poses_, usedBits_, zigzag(static_cast<std::int64_t>(rate[k]) - rateBefore[k]));
    }
  };
  put(q.p, last_.p, lastVelocity_.p, velocity.p, 3);
  put(q.r, last_.r, lastVelocity_.r, velocity.r, 4);
  put(q.b, last_.b, lastVelocity_.b, velocity.b, 4);
  last_ = q;
  lastVelocity_ = velocity;
  ++steps_;
  return true;
}

namespace {

// Walks a pose stream of `steps` steps, checking every value stays within what `append` can write, and hands
// each pose to `out` when it is given. False when the stream is short, runs on or holds values out of range.
bool walkPoses(std::string_view stream, std::size_t steps, std::vector<GhostRun::Pose>* out) {
  constexpr std::int64_t maxMillimetres = static_cast<std::int64_t>(maxCoordinate * millimetresPerMetre);
  constexpr std::int64_t maxComponent = static_cast<std::int64_t>(quaternionScale);
  constexpr std::int64_t maxDelta = std::int64_t{1} << 40;  // far beyond any real change, far below overflow
  BitReader in(stream);
  std::int64_t p[3]{}, v[3]{}, r[4]{}, vr[4]{}, b[4]{}, vb[4]{};
  auto next = [&in](std::int64_t& d) { return in.signedGolomb(d) && d >= -maxDelta && d <= maxDelta; };
  // One channel of `count` values: its rate moves by the value read, the value by its rate; both within range.
  auto channel = [&next](std::int64_t* value, std::int64_t* rate, int count, std::int64_t limit) {
    for (int k = 0; k < count; ++k) {
      std::int64_t d = 0;
      if (!next(d)) return false;
      rate[k] += d;
      value[k] += rate[k];
      if (rate[k] < -2 * limit || rate[k] > 2 * limit || value[k] < -limit || value[k] > limit) return false;
    }
    return true;
  };
  for (std::size_t s = 0; s < steps; ++s) {
    if (!channel(p, v, 3, maxMillimetres) || !channel(r, vr, 4, maxComponent) || !channel(b, vb, 4, maxComponent))
      return false;
    if (!out) continue;
    std::int32_t r32[4], b32[4];
    for (int k = 0; k < 4; ++k) {
      r32[k] = static_cast<std::int32_t>(r[k]);
      b32[k] = static_cast<std::int32_t>(b[k]);
    }
    out->push_back({{static_cast<float>(p[0]) / millimetresPerMetre, static_cast<float>(p[1]) / millimetresPerMetre,
                     static_cast<float>(p[2]) / millimetresPerMetre},
                    rotationOf(r32),
                    rotationOf(b32)});
  }
  return in.done();
}

}  // namespace

std::vector<GhostRun::Pose> GhostRun::decodePoses() const {
  std::vector<Pose> out;
  out.reserve(steps_);
  walkPoses(poses_, steps_, &out);
  return out;
}

std::string GhostRun::encode() const {
  std::string out(magic, magicBytes);
  out.push_back(static_cast<char>(version & 0xff));
  out.push_back(static_cast<char>(version >> 8));
  putVarint(out, zigzag(track));
  putText(out, rule);
  putVarint(out, zigzag(bike));
  putFloat(out, raceTime);
  putText(out, replay);
  const std::size_t splitCount = std::min(splits.size(), maxSplits);
  putVarint(out, splitCount);
  for (std::size_t k = 0; k < splitCount; ++k) {
    out.push_back(static_cast<char>(splits[k].kind));
    putFloat(out, splits[k].time);
  }
  putVarint(out, steps_);
  putVarint(out, poses_.size());
  out += poses_;
  return out;
}

std::optional<GhostRun> GhostRun::decode(std::string_view bytes, std::string& error) {
  if (bytes.size() < magicBytes + 2 || bytes.substr(0, magicBytes) != std::string_view(magic, magicBytes))
    return error = "not a ghost file", std::nullopt;
  const auto fileVersion = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[magicBytes]) |
                                                      static_cast<unsigned char>(bytes[magicBytes + 1]) << 8);
  if (fileVersion != version)
    return error = "ghost file version " + std::to_string(fileVersion) + ", this game reads version " +
                   std::to_string(version),
           std::nullopt;
  Reader in(bytes.substr(magicBytes + 2));
  GhostRun run;
  std::int64_t track = 0, bike = 0;
  std::uint64_t splitCount = 0, steps = 0, poseBytes = 0;
  if (!in.signedVarint(track) || !in.text(run.rule) || !in.signedVarint(bike) || !in.number(run.raceTime) ||
      !in.text(run.replay) || !in.varint(splitCount))
    return error = "the ghost file's header is cut short or damaged", std::nullopt;
  if (track < 0 || track > 1000 || bike < 0 || bike > 1000 || run.raceTime < 0.f)
    return error = "the ghost file's track, bike or time is out of range", std::nullopt;
  run.track = static_cast<int>(track);
  run.bike = static_cast<int>(bike);
  if (splitCount > maxSplits) return error = "the ghost file holds too many splits", std::nullopt;
  run.splits.reserve(splitCount);
  for (std::uint64_t k = 0; k < splitCount; ++k) {
    std::string_view kind;
    Split split;
    if (!in.bytes(1, kind) || !in.number(split.time)) return error = "the ghost file's splits are cut short", std::nullopt;
    if (kind[0] != 0 && kind[0] != 1) return error = "the ghost file has a split of no known kind", std::nullopt;
    split.kind = static_cast<Split::Kind>(kind[0]);
    run.splits.push_back(split);
  }
  std::string_view stream;
  if (!in.varint(steps) || !in.varint(poseBytes) || steps > maxSteps || poseBytes > steps * 11 * 11 ||
      !in.bytes(static_cast<std::size_t>(poseBytes), stream) || !in.done())
    return error = "the ghost file's poses are cut short or damaged", std::nullopt;
  if (!walkPoses(stream, static_cast<std::size_t>(steps), nullptr))
    return error = "the ghost file's poses are cut short, run on or out of range", std::nullopt;
  run.poses_.assign(stream);
  run.steps_ = static_cast<std::size_t>(steps);
  return run;
}

}  // namespace rivora
