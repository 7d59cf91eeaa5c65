// The front end is not built yet: its scene handlers keep the program linking and draw nothing.
#include "frontend/frontend.h"

void RunTitleScene()
{
}

void RunLeaveStageScene()
{
}

void RunEndingScene()
{
}

void RunStaffRollScene()
{
}

void RunOpeningScene()
{
}

void RunFinalScoreScene()
{
}

void RunExtraMenuScene()
{
}

void RunRecordsScene()
{
}

void RunOptionsScene(int)
{
}

void RunKeyConfigScene(int)
{
}

void RunExtraResultScene()
{
}

void RunExtraRunResultScene()
{
}

void RunExtraRecordsScene()
{
}

void RunGalleryScene()
{
}

void RunPauseMenu()
{
}
