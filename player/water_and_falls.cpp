// Water around the player, falling below the map, and the player's defeat.
#include <cmath>
#include "core/core.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "player/update_steps.h"
#include "render/effects/effects.h"
#include "stage/stage.h"
#include "stage/story/story.h"

constexpr float WaterLine = 36;   // the player is in water once y + 36 is below the surface
constexpr float DrownDepth = 90;
constexpr float SplashSpacing = 40;
constexpr float WadeSoundSpacing = 80;

enum {
    SplashLife = 40,
    DefeatSlowMotion = 64,
    ModeOneTalkFall = 3,
    TalkLinePart = 5,
    AnyAngle = 719,
};

// Three drops thrown up and outward; stage 3's liquid splashes at its surface, water a little below.
static void Splash(const PlayerRecord& p)
{
    if (SpecialStateIs(SpecialKindBlueFairy) || SpecialStateIs(SpecialKindVeteranFairyTwo)) return;
    bool surface = StageNumber == 3;
    int type = surface ? EffectFallingSpark : EffectFallingSparkLong;
    float y = (float)water + (surface ? 0.0f : 16.0f);
    static const int Angles[3] = {110, 170, 230};
    static const float Speeds[3] = {0.7f, 0.5f, 0.7f};
    for (int i = 0; i < 3; i++) {
        float x = p.x;
        if (i == 0) x = p.x - 8 - (float)RandomInt(8);
        if (i == 2) x = p.x + 8 + (float)RandomInt(8);
        int angle = Angles[i] + RandomInt(20);
        float speed = Speeds[i] + 0.02f * (float)RandomInt(16);
        int parameter = 4 + RandomInt(16);
        int drawAngle = RandomInt(AnyAngle);
        SpawnMovingFrontEffect(angle, x, y, speed, type, SplashLife, parameter, drawAngle);
    }
}

void UpdatePlayerWater(PlayerRecord& p)
{
    if (water <= 0) {
        p.inWater = 0;
        return;
    }
    bool wasIn = p.inWater != 0;
    float waterLine = p.y + WaterLine;
    if (!wasIn && (float)water < waterLine) {
        p.inWater = 1;
        p.splashX = p.soundX = WholePixels(p.x);
        PlaySoundEffect(SoundAct06);
        Splash(p);
    } else if (wasIn && (float)water <= waterLine) {
        // Wading leaves splashes behind and a sound every other one.
        if (fabsf(p.x - (float)p.splashX) > SplashSpacing) {
            p.splashX = WholePixels(p.x);
            Splash(p);
        }
        if (fabsf(p.x - (float)p.soundX) > WadeSoundSpacing) {
            p.soundX = WholePixels(p.x);
            PlaySoundEffect(SoundWater);
            Splash(p);
        }
    } else if (wasIn) {
        p.inWater = 0;
        PlaySoundEffect(SoundAct06);
        Splash(p);
    }
    if (wasIn && p.LIFE > 0 && waterLine - (float)water > DrownDepth) {
        DefeatPlayer(p, 1);
        p.time = 0;
    }
}

void CatchPlayerBelowMap(PlayerRecord& p)
{
    if (p.LIFE <= 0 || p.y - 32 <= (float)MapHeight || StageClearTimer != 0 || BossDefeatTimer != 0 || p.noTerrain)
        return;
    // Stage 3 has a pit outside its area 2 that the stage's own script handles.
    if (StageNumber == 3 && AreaNumber != 2) return;
    if (StageNumber != 6 && ExtraMode != ExtraModeBossPractice) {
        DefeatPlayer(p, 0);
        p.dx = p.dy = 0;
        return;
    }
    // The final arena and the boss practice have no floor to lose: the player bounces back up.
    if (p.state < PlayerStateHurt) {
        if (p.dy > 0 && ExtraMode == ExtraModeBossPractice) {
            p.dy = -6;
            ExtraRunStats.PARAM1++;
            if (ExtraRunStats.PARAM1 == ModeOneTalkFall) {
                ScenarioPart = TalkLinePart;
                StartMessage(0, TalkLinePart);
                ReadScenarioTokens(TalkLinePart);
            }
        } else if (p.dy > 0) {
            p.dy = -12;
        }
    } else if (p.dy > 0) {
        p.dy = -p.dy;
    }
    if (p.state == PlayerStateDash) {
        p.state = PlayerStateAir;
        p.action = PlayerActionPJMP;
        p.time = 0;
    }
}

void DefeatPlayer(PlayerRecord& p, uint8_t cause)
{
    p.LIFE = 0;
    SlowMotion = DefeatSlowMotion;
    PlayerDefeatTimer = 1;
    p.jumpf = 1;
    p.state = PlayerStateBlownAway;
    p.action = PlayerActionPDWN;
    p.defeatCause = cause;
}
