#include "stage/story/story.h"

// Hints with a page in the pause menu's tutorial carry a badge, and pausing while their banner
// runs opens that page.
const HintTutorialRow HintTutorialTable[HintCount] = {
    {1, 2},  {1, 6},  {1, 7},  {1, 15}, {1, 5},  {1, 16}, {0, 0},  {0, 0},
    {1, 19}, {0, 0},  {1, 17}, {1, 2},  {1, 3},  {1, 8},  {1, 8},  {1, 7},
    {1, 14}, {1, 10}, {1, 13}, {1, 9},  {1, 13}, {1, 15}, {1, 19}, {1, 11},
    {1, 12}, {0, 0},  {1, 17}, {0, 0},  {0, 0},  {0, 0},  {0, 0},  {1, 18},
};

void RequestHintCutIn(int channel, int hint)
{
    if (hint < 0 || hint >= HintCount) return;
    if (channel == 0) {
        if (!HintsEnabled) return;
        HintPending = 1;
        HintNumber = (uint8_t)hint;
        HintTimer = 0;
    } else if (channel == 1) {
        if (!HintTutorialTable[hint].enabled) return;
        TutorialRequest = 1;
        TutorialPage = HintTutorialTable[hint].page;
    }
}
