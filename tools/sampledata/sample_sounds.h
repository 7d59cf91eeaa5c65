// Short generated sounds for the sample data: 16-bit PCM RIFF WAVE.
#pragma once
#include <cstdint>
#include <vector>

// A tone that starts at `hertz` and glides by `glide` (Hz per second), with a quick fade out.
std::vector<uint8_t> MakeToneWav(float hertz, float glide, float seconds, int channels);
// A looping music bed: a few chords of the given root, seconds long, stereo.
std::vector<uint8_t> MakeMusicWav(float rootHertz, float seconds);
