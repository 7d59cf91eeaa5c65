// The stage frame and the map editor are not built yet; these keep the program linking.
#include "stage/stage.h"

void UpdateStageScene()
{
}

void RunMapEditor()
{
}
