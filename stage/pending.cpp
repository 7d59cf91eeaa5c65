// The stage events, the prologue's pages and the map editor are not built yet;
// these keep the stage frame linking.
#include "stage/stage.h"

void RunStageEvent()
{
}

void RunStage9Sequence()
{
}

void RunMapEditor()
{
}
