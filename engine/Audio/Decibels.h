#pragma once
// Decibels and linear gain. The mixer keeps what was written in decibels; sound
// is produced in linear gain: 0 dB is 1, -20 dB is 0.1, and Silent (-80 dB, the
// bottom of every volume range here) and anything below it play nothing.
namespace Engine::Decibels {

constexpr float Silent = -80.0f;
constexpr float Max = 20.0f;  // the loudest a mixer group may be set to

// 10^(dB / 20); 0 at or below Silent.
float ToLinear(float decibels);

// 20 × log10(gain); Silent for a gain of 0 or below (and never below Silent).
float FromLinear(float gain);

// A linear gain as a mixer volume, 0 to 128, rounded to nearest.
int ToMixerVolume(float gain);

}  // namespace Engine::Decibels
