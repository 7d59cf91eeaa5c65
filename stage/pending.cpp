// The stage events, the prologue's pages, the gimmicks and the map editor are not built yet;
// these keep the stage frame linking.
#include "stage/stage.h"

void RunStageEvent()
{
}

void RunStage9Sequence()
{
}

void BuildAreaGimmicks(int)
{
}

void UpdateGimmicks()
{
}

void RunMapEditor()
{
}

void DrawGimmicks()
{
}

void DrawGimmickFrontLayer()
{
}
