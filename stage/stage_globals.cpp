#include "stage/stage.h"

int StageNumber;
int AreaNumber;
int water;
uint8_t EditorShowLines;
uint8_t EditorTestPlay;
