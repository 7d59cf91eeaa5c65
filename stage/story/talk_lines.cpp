// The talk lines the game starts by itself: hurt, feats, summons, events and gimmicks.
#include "stage/story/story.h"

void StartTalkLine(int block)
{
    ScenarioPart = ScenarioPartTalkLine;
    StartMessage(block, ScenarioPartTalkLine);
    ReadScenarioTokens(ScenarioPartTalkLine);
}
