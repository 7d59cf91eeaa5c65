// Front end: the run globals other subsystems share.
#pragma once
#include <cstdint>
#include "core/core.h"

extern int PointTotal;
extern int AllScore;
extern int AllTime;
extern uint8_t AllCredit;
extern uint8_t KeepSavedCredit;
extern uint8_t StageSelectPlay;
extern uint8_t ExtraMode;
extern uint8_t Difficulty;
extern ExtraModeRecord ExtraRunRecord;
