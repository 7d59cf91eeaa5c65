#include "stage/stage.h"

int StageNumber;
int AreaNumber;
