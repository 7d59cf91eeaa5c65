// The boss fighter against the final form's charges: a boss that has stopped past a border is
// held there, for its charge aimed beyond that border stops where it stands.
#pragma once
struct EnemyRecord;
struct ScriptedPlayer;

// The borders the boss stands past, a bit each.
enum { PastLeft = 1, PastRight = 2, PastTop = 4, PastBottom = 8 };
int FinalPastBorders(const EnemyRecord& boss);
// Where the player strikes from so that the charge's aim leans beyond the borders in `past`.
void FinalPinSpot(const EnemyRecord& boss, int past, float* x, float* y);
// Whether the charge, aimed at the player now, would head beyond one of the borders in `past`.
bool FinalAimLeansOut(const EnemyRecord& boss, int past);
// While the boss stands past a border between charges or before one sets off: struck from that
// spot, then left along the border before its volleys, kept `standOff` from until they end. -1
// when the boss stands past none or is on its way.
int FinalPinPad(const ScriptedPlayer* player, const EnemyRecord& boss, float standOff);
