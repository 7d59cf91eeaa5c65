#include "stage/stage.h"

int StageNumber;
int PauseMenuOpen;
