// The story layer is not built yet; these keep the stage frame and start-up linking.
#include "stage/story/story.h"

void LoadMessageFonts()
{
}

void LoadScenario(int)
{
}

void StartMessage(int, int)
{
}

void ReadScenarioTokens(int)
{
}

int StepScenario(int)
{
    return 0;
}

void UpdateHintCutIns()
{
}

void DrawMessageWindow(int, int)
{
}
