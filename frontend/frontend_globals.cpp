#include "frontend/frontend.h"

int PointTotal;
int AllScore;
int AllTime;
uint8_t AllCredit;
uint8_t KeepSavedCredit;
uint8_t StageSelectPlay;
uint8_t ExtraMode;
uint8_t Difficulty;
ExtraModeRecord ExtraRunRecord;
