// The stage events and the prologue's pages are not built yet; these keep the stage frame linking.
#include "stage/stage.h"

void RunStageEvent()
{
}

void RunStage9Sequence()
{
}
