// The gesture and the scripted moves that the stage, the gimmicks, the scenario and the target
// move start: each takes its variant (the gesture its image) in tmp1 from its starter.
#include <cmath>
#include "frontend/frontend.h"
#include "platform/log.h"
#include "player/attack_hit_steps.h"
#include "player/move_effects.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    GestureFrameCount = 10,    // the gesture's images; a scenario value past them holds the last
    GestureLoop = 360,
    ArrivalGraceMuteki = 2,
    StandUpMuteki = 8,
    ArrivalTalkBlock = 12,
    ArrivalTalkFlag = 1,       // the once-only line of the first arrival
    StompShake = 24,
};

uint8_t GestureImage(const PlayerRecord& p)
{
    int image = p.tmp1 & 0xFF;
    return (uint8_t)(image < GestureFrameCount ? image : GestureFrameCount - 1);
}

// The gesture holds the image its starter chose; its clock loops so the held frame never ends.
void RunGestureEMO(PlayerRecord& p)
{
    int image = p.tmp1 & 0xFF;
    if (image >= GestureFrameCount && IsTick() && p.time == 0)
        AppendKitLogFormatted("gesture image %d is past the last (%d); the last is held\n", image, GestureFrameCount - 1);
    p.frame = GestureImage(p);
    if (p.time >= GestureLoop) p.time = 1;
}

static void RaiseMuteki(PlayerRecord& p, int16_t frames)
{
    if (p.muteki < frames) p.muteki = frames;
}

static void StandUp(PlayerRecord& p)
{
    p.time = 0;
    p.frame = 0;
    p.action = PlayerActionPSTD;
    p.state = PlayerStateStand;
    RaiseMuteki(p, StandUpMuteki);
}

// The dust of a heavy landing on both sides: a slow pair at the feet, then two faster pairs.
static constexpr DustPuff HeavyLandingPuffs[6] = {
    {0, 16, 20, 0.5f, 12}, {360, -16, 20, 0.5f, 12},
    {0, 16, 18, 0.8f, 16}, {360, -16, 18, 0.8f, 16},
    {0, 16, 18, 0.8f, 16}, {360, -16, 18, 0.8f, 16},
};

// Variant 1, the arrival before a talk: the camera looks up, then follows; the first arrival
// opens the talk (in the story and in boss practice), every later one just stands up.
static void ArriveForTalk(PlayerRecord& p, int t)
{
    if (IsTick() && t == 100) CameraTargetY = 500;
    if (t >= 180 && t < 224) {
        p.time = 224;
        CameraMode = CameraFollow;
    } else if (t >= 256) {
        StandUp(p);
        if (OneShotLineFlags[ArrivalTalkFlag]) return;
        if (ExtraMode == ExtraModeNone || ExtraMode == ExtraModeBossPractice) StartTalkLine(ArrivalTalkBlock);
        OneShotLineFlags[ArrivalTalkFlag] = 1;
    }
}

// Other variants, a hard landing: dust, a slide that eases out over 24 ticks, and a stand.
static void SlideToStand(PlayerRecord& p, int t)
{
    if (t >= 64 && t < 224) {
        p.time = 224;
        DustPuffs(HeavyLandingPuffs, p.x, p.y, AnyByte);
        PlaySoundEffect(SoundDown);
    } else if (t >= 224 && t < 248 && p.dx != 0) {
        float left = (float)(248 - t);
        p.dx = Fwd(p, 7 * left * left / 576);
        if (fabsf(p.dx) > 2 && IsTick()) Back(p.x, p.y + 16, EffectPuff, 24, 12 - (t - 224) / 4, AnyByte);
    } else if (t >= 264) {
        StandUp(p);
    }
}

// Move 69: a fall held without control, then by tmp1 the arrival, a quick stand (2) or a slide.
void RunScriptedMove69(PlayerRecord& p)
{
    int t = p.time;
    if (t < 48) RaiseMuteki(p, ArrivalGraceMuteki);
    if (p.jumpf) {
        Fall(p, 0.112f);
        return;
    }
    switch (p.tmp1) {
    case 1: ArriveForTalk(p, t); break;
    case 2:
        if (t >= 64) StandUp(p);
        break;
    default: SlideToStand(p, t); break;
    }
}

// Move 70: a jump toward 220 px left of the middle of the map, standing on landing. The landing
// is looked for only after the jump's tick, so a jump started in slow motion still leaves the ground.
void RunScriptedMove70(PlayerRecord& p)
{
    int t = p.time;
    if (At(p, 0, 12)) {
        p.dy = -3;
        p.slopef = 0;
        p.facing = 0;
        p.jumpf = 1;
        p.dx = ((float)MapHalfWidth - 220 - p.x) / 168;
    }
    if (t > 12 && p.jumpf == 0) {
        p.dx *= 0.4f;
        p.time = 0;
        p.frame = 0;
        p.land = 12;
        p.action = PlayerActionPSTD;
        p.state = PlayerStateStand;
    }
}

// Move 71: variant 0 holds its clock at 64; variant 1 hangs the player with the camera held and
// without terrain; other values do nothing.
void RunScriptedMove71(PlayerRecord& p)
{
    if (p.tmp1 == 0) {
        if (p.time > 64) p.time = 64;
    } else if (p.tmp1 == 1) {
        CameraMode = CameraHold;
        p.noTerrain = 1;
        if (p.time > 48) p.dy = 0;
        else Fall(p, 0.12f);
    }
}

// The target of the stomp: a live gimmick record; anything else is left alone.
static GimmickRecord* StompTarget(const PlayerRecord& p)
{
    if (p.targetIndex < 0 || p.targetIndex >= GimmickCapacity || GimmickTable[p.targetIndex].state == 0) {
        AppendKitLogFormatted("stomp target %d is not a live gimmick; nothing is struck\n", (int)p.targetIndex);
        return nullptr;
    }
    return &GimmickTable[p.targetIndex];
}

// Move 72: a jump, a hang, a plunge, and on landing the stomp that springs the target gimmick.
void RunScriptedMove72(PlayerRecord& p)
{
    int t = p.time;
    if (At(p, 0, 8)) {
        p.dy = -3;
        p.jumpf = 1;
        PlaySoundEffect(SoundJump);
    }
    if (p.frame == 0) return;
    if (p.jumpf) {
        if (t < 12) p.dy = 0;
        if (IsTick() && t == 12) {
            p.state = PlayerStateAirAttack;
            p.dy = 5;
        }
        return;
    }
    if (t >= 30) return;
    if (GimmickRecord* g = StompTarget(p)) {
        g->state = 3;
        g->timer = 0;
    }
    p.time = 30;
    ScreenShakeCounter = StompShake;
    ArcChips(false, p.x, p.y + 30, -1);
    DustPuffs(HeavyLandingPuffs, p.x, p.y, AnyAngle);
}
