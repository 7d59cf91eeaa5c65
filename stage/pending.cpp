// The stage events, the prologue's pages and the gimmicks are not built yet;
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

void DrawGimmicks()
{
}

void DrawGimmickFrontLayer()
{
}
