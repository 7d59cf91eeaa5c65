// The cubic eases of the screens and banners: an ease over n frames divides by n cubed, so the
// screens part, slide and blur in over 24, 16 or 12 frames.
#pragma once

constexpr int EaseCube24 = 24 * 24 * 24;
constexpr int EaseCube16 = 16 * 16 * 16;
constexpr int EaseCube12 = 12 * 12 * 12;
