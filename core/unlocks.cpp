#include "core/core.h"

// Owning a skill offers its next stage in the shop; the shop move 11 and spell 8 open their
// neighbours. Sources are never cleared, so applying the table twice changes nothing.
struct UnlockImplication {
    uint8_t source;
    uint8_t target;
};
static const UnlockImplication UnlockImplications[] = {
    {3, 46}, {4, 47}, {6, 49}, {7, 50}, {9, 52}, {10, 53}, {12, 55}, {13, 56}, {15, 58}, {16, 59},
    {71, 68}, {80, 79}, {80, 81},
};

void ApplyUnlockImplications()
{
    for (const UnlockImplication& row : UnlockImplications)
        if (Play.UnlockFlags[row.source]) Play.UnlockFlags[row.target] = 1;
}
