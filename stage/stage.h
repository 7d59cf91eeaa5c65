// Stage, map and story: the globals other subsystems share.
#pragma once

extern int StageNumber;   // story stages 0..6, the prologue 9
