// The notices of newly unlocked collection entries, shared by the extra menu after boss practice
// and the two extra result screens: one notice per queued id, each dismissed by decide.
#pragma once

// The subtitle under a notice's header: which mode unlocked the entry ("t_ef_18" cells).
enum NoticeSubtitle { NoticeBossPractice = 1, NoticeScoreAttack = 2, NoticeBossRush = 3 };

enum { NoticeLockFrames = 48 };   // a notice takes no decide before its 49th frame

// One frame of the notice shown: its sound on the first frame, decide after 48 frames to the next
// queued id. True when the last one was dismissed (NoticeIndex is left for the caller).
bool StepUnlockNotice();
void DrawUnlockNotice(int subtitle);
