// Effects of the stage and the story: the story's quakes and its drifting sword, the message
// attack's trigger, the whirlwind's updraft and the gimmick field.
#include <cmath>
#include "bosses/bosses.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "render/effects/effect_rules.h"
#include "render/effects/types/effect_type_phases.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"
#include "stage/story/story.h"

namespace {

// The situation line of the player's message attack on stage 2 is shown once per scenario load.
constexpr int MessageLineFlag = 4;
constexpr int MessageTalkBlock = 15;
constexpr int SituationPart = 5;

bool BossBattleRuns()
{
    return BOSS_BATTLETIME > 0;
}

// A quake of the story: the shake grows over the first 45 frames of its life, then holds at 7.
void StoryShake(const EffectRecord& e, int start)
{
    if (e.life % 4 == 1) ScreenShakeCounter = e.life <= start - 45 ? 7 : (start - e.life) / 6;
}

}  // namespace

void EffectStoryDriftDraw(const EffectDraw& d)
{
    EffectBlend(BlendAlpha, 255);
    EffectSprite(d, EffectCell(Sheet_velta_ken, 0), 1, TurnedBy((36 * G_TIME) % 720), 1);
}

// The field opens from a streak, bobs for its life and closes into a streak again.
void EffectGimmickFieldDraw(const EffectDraw& d)
{
    int L = d.L;
    ImageCell image = EffectCell(Sheet_p_ef_22, (G_TIME / 4) % 3);
    float y = d.e->y + 2 * Ns(((G_TIME + 8 * d.i) * 24) % 720);
    if (L > 2992 || L <= 8) {
        bool opening = L > 2992;
        EffectBlend(BlendAdd, opening ? 255 * (3000 - d.l) / 8 : 255 * d.l / 8);
        float length = (float)(80 + (opening ? L - 2992 : 8 - L) * 100);
        float thickness = (float)(72 * (opening ? 3000 - L : L) / 8.0);
        DrawRotatedQuad(0, image, d.e->x, y + d.s, length, thickness, 0, 1);
        return;
    }
    EffectBlend(BlendNone, 255);
    DrawRotatedAtWorld(0, image, 1, (int)d.e->x, (int)y + d.s, 1, 1, 0);
}

void EffectStoryQuakeUpdate(EffectRecord& e)
{
    StoryShake(e, 150);
    if (e.life == 150) PlaySoundEffect(SoundQuake);
}

// Loops between 900 and 101 until the boss battle begins.
void EffectStoryQuakeLoopUpdate(EffectRecord& e)
{
    StoryShake(e, 1000);
    if (e.life == 1000) PlaySoundEffect(SoundQuake);
    else if (e.life <= 100) e.life = 900;
    if (BossBattleRuns()) e.life = 1;
}

// Eases toward the middle of the area at height 340 until the boss battle begins.
void EffectStoryDriftUpdate(EffectRecord& e)
{
    e.vx = ((float)MapHalfWidth - e.x) / 240.0f;
    e.vy = (340.0f - e.y) / 300.0f;
    if (e.life <= 100) e.life = 900;
    if (BossBattleRuns()) e.life = 1;
}

void EffectMessageTriggerUpdate(EffectRecord& e)
{
    if (!TickFrame()) return;
    if (e.life != -1) {
        int turn = RandomInt(60);
        int radius = RandomInt(4);
        int arc = RandomInt(24);
        int dy = RandomInt(64);
        int dx = RandomInt(16);
        SpawnFrontEffect(0, e.x - 8.0f + (float)dx, e.y - 64.0f + (float)dy, EffectSpreadBurst, 16,
                         1000 * (6 + radius) + 60 + arc, WrapIndex((int64_t)e.angle - 30 + turn));
    }
    if (StageNumber != 2 || e.angle != 0 || e.life != 1 || OneShotLineFlags[MessageLineFlag] != 0) return;
    if (ExtraMode < 2) {
        ScenarioPart = SituationPart;
        StartMessage(MessageTalkBlock, SituationPart);
        ReadScenarioTokens(SituationPart);
    }
    OneShotLineFlags[MessageLineFlag] = 1;
}

// The whirlwind carries a jumping player up and sends motes up its column.
void EffectSpecialUpdraftUpdate(EffectRecord& e)
{
    if (!SpecialState.active || SpecialState.type != SpecialKindGreenFuzzball) {
        e.life = 1;
        return;
    }
    bool near = fabsf(Player.x - e.x) < 96.0f && fabsf(Player.y - e.y) < 768.0f;
    if (near && Player.state == PlayerStateAir && GameInputButton2 > 0) Player.riseTime = 12;
    if (!TickFrame() || e.life == -1) return;
    int drawAngle = RandomInt(719);
    int param = RandomInt(20) + 20 * (e.life % 2) + 90;
    SpawnMovingFrontEffect(180, e.x, e.y + 200.0f, 4.0f, EffectFollowUpMote, 48, param, drawAngle);
}

// Lasts only while the whirlwind special state runs.
void EffectGimmickFieldUpdate(EffectRecord& e)
{
    bool whirlwind = SpecialState.active && SpecialState.type == SpecialKindGreenFuzzball;
    if (!whirlwind && e.life > 8) e.life = 8;
}
