// A soft-lock guard for tests that run the game for many frames: it fails once a stretch of game
// frames has gone by in which nothing the player can change moved — the player record, the
// message window, the scene and its menus. A locked game still animates (the standing pose
// cycles, the clocks count), so the guard looks at what input or the story would move, not at
// every byte.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include "core/core.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage/story/story.h"

// What moves when the game answers the player or the story goes on.
struct SoftLockProbe {
    int scene, stage, area, pauseOpen, pausePage, pauseCursor, titleCursor, stageChoice, optionsCursor;
    int scenarioPart, talkBlock, windowSlide, talkEnded, stage9Sequence, stage9Page;
    const char* scriptCursor;
    float x, y;
    int state, action, facing, life;
};

inline SoftLockProbe ReadSoftLockProbe()
{
    SoftLockProbe p;
    memset(&p, 0, sizeof p);
    p.scene = SceneNumber;
    p.stage = StageNumber;
    p.area = AreaNumber;
    p.pauseOpen = PauseMenuOpen;
    p.pausePage = PausePage;
    p.pauseCursor = PauseCursor;
    p.titleCursor = TitleCursor;
    p.stageChoice = StageSelectChoice;
    p.optionsCursor = OptionsCursor;
    p.scenarioPart = ScenarioPart;
    p.talkBlock = CurrentTalkBlock;
    p.windowSlide = MessageWindowSlide;
    p.talkEnded = TalkEndFlag;
    p.stage9Sequence = Stage9SequenceFlag;
    p.stage9Page = Stage9State;
    p.scriptCursor = ScriptCursor;
    p.x = Player.x;
    p.y = Player.y;
    p.state = Player.state;
    p.action = Player.action;
    p.facing = Player.facing;
    p.life = Player.LIFE;
    return p;
}

inline bool SameSoftLockProbe(const SoftLockProbe& a, const SoftLockProbe& b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

struct SoftLockGuard {
    int seconds = 0;
    int stillFrames = 0;
    SoftLockProbe last = {};
};

enum { SoftLockFramesPerSecond = 60 };

// The guard starts from the game as it stands; `seconds` of still game frames fail it.
inline void StartSoftLockGuard(SoftLockGuard* guard, int seconds)
{
    guard->seconds = seconds;
    guard->stillFrames = 0;
    guard->last = ReadSoftLockProbe();
}

// Called after every game frame; false once the game has stood still for the guard's seconds.
inline bool SoftLockGuardPasses(SoftLockGuard* guard)
{
    SoftLockProbe now = ReadSoftLockProbe();
    if (SameSoftLockProbe(now, guard->last)) guard->stillFrames++;
    else guard->stillFrames = 0;
    guard->last = now;
    return guard->stillFrames < guard->seconds * SoftLockFramesPerSecond;
}

// Where the game stands, for the failure message.
inline std::string DescribeSoftLock(const SoftLockGuard& guard)
{
    const SoftLockProbe& p = guard.last;
    char text[512];
    snprintf(text, sizeof text,
             "nothing moved for %d s (%d frames): scene %d, stage %d, area %d, pause %d page %d, talk part %d "
             "block %d slide %d, input routing %d, player x %.3f y %.3f state %d action %d facing %d",
             guard.seconds, guard.stillFrames, p.scene, p.stage, p.area, p.pauseOpen, p.pausePage, p.scenarioPart,
             p.talkBlock, p.windowSlide, InputRoutingMode, p.x, p.y, p.state, p.action, p.facing);
    return text;
}
