#pragma once
#include <vector>

namespace rivora::soundcook::dsp {

constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 6.28318530718f;

/// The coefficient of a one-pole low-pass with its corner at `hz`.
float onePole(float hz, int sampleRate);
/// Frequency of a MIDI note (69 = A4 = 440 Hz).
float midiHz(float note);
/// Cross-fades the last `fade` samples into the first ones and drops them, so that the clip repeats seamlessly.
void makeLoop(std::vector<float>& samples, int fade);
/// Scales the clip so that its peak is `peak` (a silent clip stays silent).
void normalise(std::vector<float>& samples, float peak);
/// A short fade-in and fade-out (samples) against clicks at the ends of a one-shot.
void fadeEnds(std::vector<float>& samples, int in, int out);

}  // namespace rivora::soundcook::dsp
