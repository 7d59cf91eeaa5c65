#include "stage/stage.h"

int StageNumber;
