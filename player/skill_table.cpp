// The eighteen skills: six families of three levels (51-53, 54-56, 57-59, 60-62, 63-65, 66-68).
// Each row gives what a shot costs, how the stance times, how hard the shots wear down armour,
// the shop price and the row of the next level, which a purchase offers.
#include "player/player.h"

// A price of 0 means the skill is owned from the start; next row 0 ends the family.
const SkillRow SkillTable[SkillCount] = {
    // cost min.stance stance armour% price next
    {2, 8, 8, 100, 0, 1},           // 51
    {6, 8, 8, 85, 7500, 2},         // 52
    {12, 8, 8, 80, 12000, 0},       // 53
    {14, 8, 8, 90, 0, 4},           // 54
    {7, 8, 8, 90, 7500, 5},         // 55
    {80, 16, 8, 40, 12000, 0},      // 56
    {3, 48, 8, 80, 5000, 7},        // 57
    {5, 48, 8, 60, 7500, 8},        // 58
    {10, 144, 8, 60, 12000, 0},     // 59
    {3, 8, 8, 100, 0, 10},          // 60
    {35, 48, 36, 80, 7500, 11},     // 61
    {150, 60, 24, 75, 12000, 0},    // 62
    {30, 8, 4, 60, 0, 13},          // 63
    {100, 128, 8, 60, 7500, 14},    // 64
    {200, 128, 8, 70, 12000, 0},    // 65
    {40, 24, 24, 90, 5000, 16},     // 66
    {200, 60, 60, 50, 7500, 17},    // 67
    {150, 40, 40, 100, 12000, 0},   // 68
};

const SkillRow* SkillRowOf(int skill)
{
    if (skill < FirstSkillId || skill >= FirstSkillId + SkillCount) return nullptr;
    return &SkillTable[skill - FirstSkillId];
}
