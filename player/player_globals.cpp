#include "player/player.h"

uint16_t SkillGauge;
