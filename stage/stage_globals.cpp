#include "stage/stage.h"

int StageNumber;
int AreaNumber;
int water;
uint8_t EditorShowLines;
