// The skill stance's volleys, for the firing and for anything that shows or checks a skill's rhythm.
#pragma once
#include <cstdint>

constexpr int SkillVolleyMax = 16;   // the most shots one volley holds (skills 61 and 62)

// The parameters of the shots the skill fires at stance frame n, in firing order, into out;
// returns their number, 0 when the frame fires nothing or the skill is not one of 51..68.
int SkillVolleyAt(int skill, int n, int32_t out[SkillVolleyMax]);
