// Player: the globals other subsystems share.
#pragma once
#include <cstdint>

extern uint16_t SkillGauge;   // 0..4500
