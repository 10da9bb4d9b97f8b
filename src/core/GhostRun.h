#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rivora {

/// The player's bike of one finished race as a ghost can ride it again: where the bike stood at every fixed step
/// of the race (from the first step after the countdown), the race times at its lap lines and time-trial
/// checkpoints (the splits), and what race and rule it belongs to.
///
/// Poses are kept compressed as they are recorded: positions in whole millimetres, rotations as quaternion
/// components in 1/8191, each value of a step as the change of its change from the two steps before, in
/// exponential-Golomb codes (0 and ±1 take one and three bits). A bike riding a smooth line changes its speed, turn
/// and lean little between two 20 ms steps, so a step costs a few bytes. Recording allocates nothing while the
/// buffer reserved up front (`reserveSteps`) lasts; a run longer than `maxSteps` stops recording and is no ghost.
class GhostRun {
 public:
  /// The file format's version; a file of another version is refused.
  static constexpr std::uint16_t version = 2;
  /// 20 minutes of 20 ms steps: a longer race keeps no ghost.
  static constexpr std::size_t maxSteps = 60000;
  static constexpr std::size_t maxSplits = 1024;
  static constexpr std::size_t maxTextBytes = 255;

  /// Where the player's bike stood after a fixed step: its root's world position (m) and rotation, and the
  /// body's local rotation under the root (lean into corners and wheelie).
  struct Pose {
    rv::Vector3 position;
    rv::Quaternion rotation;
    rv::Quaternion body;
  };

  /// A lap line or time-trial checkpoint the player crossed, at `time` seconds of race time.
  struct Split {
    enum class Kind : std::uint8_t { LapLine = 0, Checkpoint = 1 };
    Kind kind = Kind::LapLine;
    float time = 0.f;
    bool operator==(const Split&) const = default;
  };

  // --- what race it is ---
  int track = 0;
  /// The race's rule as RaceRule words it ("quick", "normal-2", "knockout-20", "timetrial-3").
  std::string rule;
  int bike = 0;       ///< 0..14, the bike model the ghost is drawn as
  float raceTime = 0.f;  ///< s of race time at the finish: the record's time
  /// The file name of the run's replay in the replay folder (the record's), empty when it has none.
  std::string replay;
  std::vector<Split> splits;

  /// Starts a new recording with room for `steps` steps before the buffer grows.
  void reserveSteps(std::size_t steps);
  /// Adds one step; false (and the run is no longer whole) past `maxSteps`.
  bool append(const Pose& pose);
  std::size_t steps() const { return steps_; }
  /// The recording ran past `maxSteps`.
  bool overflowed() const { return overflowed_; }
  /// The compressed pose stream as recorded.
  const std::string& poseBytes() const { return poses_; }
  /// Every pose, decoded: `steps()` of them (quantised as stored: positions to the millimetre).
  std::vector<Pose> decodePoses() const;

  /// Forgets the recording (not the race's description).
  void clearPoses();

  /// The bytes of a ghost file (before sealing).
  std::string encode() const;
  /// The run in `bytes`, or nullopt with `error` saying what is wrong (version, truncation, counts, values).
  static std::optional<GhostRun> decode(std::string_view bytes, std::string& error);

 private:
  struct Quantised {
    std::int32_t p[3]{};
    std::int32_t r[4]{};
    std::int32_t b[4]{};
  };
  static Quantised quantise(const Pose& pose, const Quantised& previous);

  std::string poses_;
  std::size_t steps_ = 0;
  int usedBits_ = 0;  // bits of the stream's last byte in use (0: none, or all eight)
  bool overflowed_ = false;
  // The last two steps appended, for the next differences.
  Quantised last_{};
  Quantised lastVelocity_{};
};

}  // namespace rivora
