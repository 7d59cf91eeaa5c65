// The stage's ambient particles: each stage's weather and backdrop spawned on fixed frame
// multiples, the start values of every ambient kind, and the kinds' own rules, which the effect
// update runs before it moves and ages the record.
#include <initializer_list>
#include "bosses/bosses.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effect_rules.h"
#include "render/render.h"
#include "stage/stage.h"

// The boss's hit box while the Gol ring turns: it breathes between narrow and wide.
constexpr int GolRingHalfHeight = 108;

static EffectRecord* FirstFreeAmbient()
{
    for (EffectRecord& e : AmbientEffects)
        if (!e.active) return &e;
    return nullptr;
}

static void SetHeading(EffectRecord& e)
{
    int a = WrapIndex(e.angle);
    e.vx = e.speed * CosTable[a];
    e.vy = e.speed * NegSinTable[a];
}

// A mote that drifts up and to the left or right: speed first, then a heading of 156..204.
static void StartRisingMote(EffectRecord& e, float speed)
{
    e.speed = speed;
    e.angle = (uint16_t)((RandomInt(48) + 156) % 720);
    SetHeading(e);
}

static void StopRecord(EffectRecord& e)
{
    e.speed = e.vx = e.vy = 0.0f;
}

// ---- The kinds' start values ------------------------------------------------------------------

static void AmbientRisingMoteStart(EffectRecord& e, int a)
{
    StartRisingMote(e, ((float)RandomInt(8) * 0.02f + 0.5f) * 0.125f);
    e.life = 384;
    e.x = (float)(RandomInt(799) + a * 800);
    e.y = (float)(720 - RandomInt(300));
    e.variant = (uint16_t)RandomInt(16);
}

static void AmbientJumpRingStart(EffectRecord& e, int a)
{
    StopRecord(e);
    e.life = 24;
    e.x = Player.x;
    e.y = Player.y + 58.0f;
    e.variant = (uint16_t)a;
    e.angle = 0;
}

// After the final battle starts the sparks fall instead of rising.
static void AmbientEnemySparkStart(EffectRecord& e, const EnemyRecord& enemy)
{
    e.vy = StageNumber == 6 && BOSS_BATTLETIME > 0 ? (float)RandomInt(8) * 0.04f + 2.0f
                                                   : -1.0f - (float)RandomInt(8) * 0.02f;
    e.vx = 0.0f;
    e.life = 24;
    e.angle = (uint16_t)RandomInt(719);
    e.param = RandomInt(12) + 24;
    e.x = enemy.E_X - 8.0f + (float)RandomInt(16);
    e.y = enemy.E_Y - 8.0f + (float)RandomInt(16);
}

// The two rings under the stage-1 boss stand 400 and 300 px down the area.
static void StartRaxRing(EffectRecord& e, int a, float y)
{
    StopRecord(e);
    e.life = 9000;
    e.x = Boss().E_X;
    e.y = y;
    e.param = a;
    e.angle = 0;
}

static void AmbientRaxLowerStart(EffectRecord& e, int a)
{
    StartRaxRing(e, a, 400.0f);
}

static void AmbientRaxUpperStart(EffectRecord& e, int a)
{
    StartRaxRing(e, a, 300.0f);
}

static void AmbientSideDriftStart(EffectRecord& e, int a)
{
    e.life = 300 + RandomInt(64);
    int p = RandomInt(1);
    e.param = p;
    e.vx = ((float)RandomInt(6) * 0.01f + 0.125f) * (float)(1 - 2 * p);
    e.vy = 0.0f;
    e.speed = 0.0f;
    e.x = (float)(RandomInt(MapHalfWidth) + (a % 2) * MapHalfWidth);
    int y = RandomInt(100) + 100;
    if (a == 1 || a == 2) y += 100;
    if (Boss().phaseGroup == 1) y += 250;
    e.y = (float)y;
    e.angle = 0;
}

static void AmbientGolRingStart(EffectRecord& e)
{
    const EnemyRecord& boss = Boss();
    StopRecord(e);
    e.life = 10000;
    e.x = boss.E_X;
    e.y = boss.E_Y + (float)TypeHitOffsetY(boss.typeId);
    e.param = 0;
    e.angle = 0;
}

static void AmbientParallaxMoteStart(EffectRecord& e, int a)
{
    StartRisingMote(e, ((float)RandomInt(8) * 0.02f + 0.5f) * 0.125f);
    e.life = 384;
    e.x = (float)RandomInt(800) + CameraX * 0.8f + 100.0f;
    e.y = (float)(RandomInt(199) + a * 200) + CameraY + 240.0f;
    e.variant = (uint16_t)RandomInt(16);
    e.lifeTotal = (uint16_t)RandomInt(3);
}

static void AmbientGimmickBurstStart(EffectRecord& e, int a)
{
    StopRecord(e);
    e.life = 36;
    e.x = Player.x;
    e.y = Player.y - 260.0f;
    e.variant = (uint16_t)a;
    e.angle = 0;
}

static void AmbientKavFieldStart(EffectRecord& e)
{
    e.speed = 0.0f;
    e.life = 9024;
    e.angle = 0;
}

static void AmbientDeepMoteStart(EffectRecord& e, int a)
{
    StartRisingMote(e, ((float)RandomInt(8) * 0.02f + 0.5f) * 0.5f);
    e.life = 384;
    e.x = (float)(RandomInt(MapWidth / 4) + a * (MapWidth / 4));
    e.y = (float)(RandomInt(199) + MapHeight + 200);
    e.variant = (uint16_t)RandomInt(32);
    e.lifeTotal = (uint16_t)RandomInt(3);
}

static void AmbientZorFlashStart(EffectRecord& e)
{
    const EnemyRecord& boss = Boss();
    StopRecord(e);
    e.life = 8;
    e.x = boss.E_X;
    e.y = boss.E_Y - 12.0f;
    e.angle = (uint16_t)RandomInt(719);
    e.variant = (uint16_t)RandomInt(1);
}

static void AmbientCentreMoteStart(EffectRecord& e, int a)
{
    StartRisingMote(e, ((float)RandomInt(16) * 0.02f + (float)a * 0.5f + 0.5f) * 0.25f);
    e.life = 180;
    e.x = (float)(RandomInt(60) + MapHalfWidth - 30);
    e.y = (float)(RandomInt(99) + MapHeight - 160);
    e.variant = (uint16_t)RandomInt(16);
    e.lifeTotal = (uint16_t)RandomInt(3);
}

static void AmbientBackdropStart(EffectRecord& e)
{
    StopRecord(e);
    e.life = 10000;
}

static void AmbientActorMarkStart(EffectRecord& e, const EnemyRecord& enemy)
{
    e.vx = e.vy = 0.0f;
    e.life = 100;
    e.x = enemy.E_X;
    e.y = enemy.E_Y - 16.0f;
}

// Variant 0 holds the boss, any other the player.
static void AmbientActorHoldStart(EffectRecord& e, int a)
{
    const EnemyRecord& boss = Boss();
    e.vx = e.vy = 0.0f;
    e.life = 100;
    e.x = a == 0 ? boss.E_X : Player.x;
    e.y = (a == 0 ? boss.E_Y : Player.y) + 32.0f;
}

static void StartKind(EffectRecord& e, int kind, int a, const EnemyRecord* enemy)
{
    switch (kind) {
    case AmbientRisingMote: AmbientRisingMoteStart(e, a); break;
    case AmbientJumpRing: AmbientJumpRingStart(e, a); break;
    case AmbientEnemySpark: AmbientEnemySparkStart(e, *enemy); break;
    case AmbientRaxLower: AmbientRaxLowerStart(e, a); break;
    case AmbientRaxUpper: AmbientRaxUpperStart(e, a); break;
    case AmbientSideDrift: AmbientSideDriftStart(e, a); break;
    case AmbientGolRing: AmbientGolRingStart(e); break;
    case AmbientParallaxMote: AmbientParallaxMoteStart(e, a); break;
    case AmbientGimmickBurst: AmbientGimmickBurstStart(e, a); break;
    case AmbientKavField: AmbientKavFieldStart(e); break;
    case AmbientDeepMote: AmbientDeepMoteStart(e, a); break;
    case AmbientZorFlash: AmbientZorFlashStart(e); break;
    case AmbientCentreMote: AmbientCentreMoteStart(e, a); break;
    case AmbientBackdrop: AmbientBackdropStart(e); break;
    case AmbientActorMark: AmbientActorMarkStart(e, *enemy); break;
    case AmbientActorHold: AmbientActorHoldStart(e, a); break;
    default: break;
    }
}

void SpawnAmbientEffect(int kind, int a)
{
    // Only the kinds the game has; the enemy kinds need a record to stand on.
    if (kind < 0 || kind > AmbientActorHold) return;
    const EnemyRecord* enemy = nullptr;
    if (kind == AmbientEnemySpark || kind == AmbientActorMark) {
        enemy = EnemyRecordAt(a);
        if (!enemy) return;
    }
    EffectRecord* e = FirstFreeAmbient();
    if (!e) return;
    e->active = 1;
    e->type = (uint16_t)(AmbientTypeBase + kind);
    StartKind(*e, kind, a, enemy);
}

// ---- Kind rules ------------------------------------------------------------------------------

// Motes wander by a half-degree a tick within their band of headings.
static void WanderMote(EffectRecord& e, int highest)
{
    int up = RandomInt(1);
    int a = e.angle;
    if (TickFrame()) a += up == 1 ? 1 : -1;
    e.angle = (uint16_t)(a < 130 ? 130 : a > highest ? highest : a);
    SetHeading(e);
}

static void JumpRingRule(EffectRecord& e)
{
    if (e.variant == 1) {
        if (Player.k_landf && e.life < 20) e.life = 20;
    } else if (Player.jumpSquat > 0) {
        e.x = Player.x;
        e.y = Player.y + 58.0f;
    }
}

// The rings under boss 31 last while it attacks and fade out once it does anything else.
static void RaxRingRule(EffectRecord& e)
{
    if (e.life < 16) return;
    const EnemyRecord& boss = Boss();
    e.param = boss.facing;
    switch (boss.state) {
    case EnemyStateAir:
        if (boss.E_DY < -1.0f) e.life = 16;
        break;
    case EnemyStateAttack:
        e.x = boss.E_X;
        e.y = boss.E_Y + 30.0f;
        if (TickFrame() && e.life == 100) e.life = 9000;
        break;
    default: e.life = 16; break;
    }
}

static void RestoreBossHitBox()
{
    RestoreTypeHitBox(Boss().typeId);
}

// The ring turns about boss 32, which is hit where the ring is wide; at E_TIME 900 it spins up,
// and every 300 ticks a mosaic pulse runs over the screen.
static void GolRingRule(EffectRecord& e)
{
    EnemyRecord& boss = Boss();
    if (boss.state >= EnemyStateKnockback) {
        e.life = 1;
        RestoreBossHitBox();
        return;
    }
    bool tick = TickFrame();
    int offsetY = TypeHitOffsetY(boss.typeId);
    e.x = boss.E_X;
    e.y = boss.E_Y + (float)offsetY;
    if (tick) e.angle = (uint16_t)((e.angle + 1) % 720);
    SetTypeHitBox(boss.typeId, (int)(12.0f - 36.0f * NegSinTable[(e.angle + 180) % 360]), GolRingHalfHeight);
    if (e.life < 5000) {
        e.life = 9500;
    } else if (tick) {
        if (boss.E_TIME == 900) {
            e.life = 5180;
            PlaySoundEffect(SoundAct07);
        }
        if (e.life < 5180 && e.life != -1) {
            int spin = e.life > 5060 ? (5180 - e.life) / 4 : (e.life - 5000) / 2;
            e.angle = (uint16_t)WrapIndex((int64_t)e.angle + spin);
        }
    }
    if (e.param > boss.E_LIFE) e.lifeTotal = 24;
    if (tick && e.lifeTotal > 0) e.lifeTotal--;
    e.param = boss.E_LIFE;
    if (tick && e.life % 300 == 200) MosaicTimer = 24;
    // The ring's clock stands still while the boss is in hit-stop.
    if (tick && boss.hitStop != 0) e.life++;
}

// Rises to the target height over its last 8 ticks, then bursts into 32 arc chips.
static void GimmickBurstRule(EffectRecord& e)
{
    if (!TickFrame()) return;
    if (e.life == 8) e.vy = ((float)e.variant - e.y) * 0.03125f;
    if (e.life != 1) return;
    for (int i = 0; i < 32; i++) {
        int drawAngle = RandomInt(719);
        int direction = (RandomInt(179) + 180 * i) % 720;
        float speed = (float)RandomInt(48) * 0.02f + 1.0f;
        SpawnMovingBackEffect(direction, e.x, e.y + 4.0f * e.vy, speed, EffectArcChip, 32, 1, i / 16, drawAngle);
    }
    if (ScreenShakeCounter < 18) ScreenShakeCounter = 18;
}

static void KavFieldRule(EffectRecord& e)
{
    if (Boss().state >= EnemyStateKnockback) e.life = 1;
    else if (TickFrame() && e.life == 1800) e.life = 9000;
}

// The final battle clears the backdrop of stage 6 and its motes.
static bool FinalBattleRuns()
{
    return StageNumber == 6 && BOSS_BATTLETIME > 0;
}

// Held until its actor lets go (param 3), then its last 48 ticks run down.
static void ActorHoldRule(EffectRecord& e)
{
    if (e.life >= 49 && e.life <= 63) e.life = 64;
    const EnemyRecord* actor = EnemyRecordAt(EnemyRegistry[2]);
    if (e.life > 48 && actor && actor->param == 3) e.life = 48;
}

void RunAmbientKindRule(EffectRecord& e)
{
    switch (e.type - AmbientTypeBase) {
    case AmbientRisingMote: WanderMote(e, 290); break;
    case AmbientJumpRing: JumpRingRule(e); break;
    case AmbientRaxLower:
    case AmbientRaxUpper: RaxRingRule(e); break;
    case AmbientGolRing: GolRingRule(e); break;
    case AmbientGimmickBurst: GimmickBurstRule(e); break;
    case AmbientKavField: KavFieldRule(e); break;
    case AmbientCentreMote:
        WanderMote(e, 230);
        if (FinalBattleRuns()) e.life = 1;
        break;
    case AmbientBackdrop:
        if (FinalBattleRuns()) e.life = 1;
        break;
    case AmbientActorHold: ActorHoldRule(e); break;
    default: break;
    }
}

// ---- The stage schedule --------------------------------------------------------------------

static bool EverySixteen()
{
    return TickFrame() && G_TIME % 16 == 1;
}

// Stages 0 and 3 spawn on their first counted frame by the chapter card's clock.
static bool ChapterSixteen()
{
    if (G_TIME == 2) return TickFrame() && CHAPTER_TIME % 16 == 1;
    return EverySixteen();
}

static void SpawnFour(int kind)
{
    for (int a = 0; a < 4; a++) SpawnAmbientEffect(kind, a);
}

static void SideDriftSchedule()
{
    if (BOSS_BATTLETIME == 0 || !TickFrame()) return;
    int t = G_TIME % 256;
    bool first, second;
    if (Boss().phaseGroup == 1) {
        first = t == 1 || t == 128;
        second = t == 64 || t == 192;
    } else {
        first = t == 1;
        second = t == 128;
    }
    int base = first ? 0 : second ? 2 : -1;
    if (base < 0) return;
    SpawnAmbientEffect(AmbientSideDrift, base);
    SpawnAmbientEffect(AmbientSideDrift, base + 1);
}

// The last area of stages 5 and 6: a backdrop at the start and motes rising from the middle.
static void CentreMoteSchedule(bool backdrop)
{
    if (G_TIME == 2 && backdrop) SpawnAmbientEffect(AmbientBackdrop, 0);
    if (G_TIME % 8 == 1) SpawnFour(AmbientCentreMote);
}

static void FallingMoteSchedule(int direction, float left)
{
    int param = RandomInt(3);
    float x = left + (float)RandomInt(100);
    SpawnMovingFrontEffect(direction, x, CameraY - 150.0f, 12.0f, EffectFallingMote, 56, param, direction);
}

void UpdateStageAmbientEffects()
{
    bool start = G_TIME == 2;
    bool tick = TickFrame();
    switch (StageNumber) {
    case 0:
        if (ChapterSixteen()) SpawnFour(AmbientRisingMote);
        break;
    case 2:
        if (start && AreaNumber == 4) SpawnGimmickObject(13, 0, 672);
        SideDriftSchedule();
        break;
    case 3: {
        static const int IslandHeights[][2] = {{3, 1248}, {4, 896}, {6, 1280}};
        for (const auto& row : IslandHeights)
            if (start && AreaNumber == row[0]) SpawnGimmickObject(14, 0, row[1]);
        // Two of the four share the third band.
        if (ChapterSixteen())
            for (int a : {0, 1, 2, 2}) SpawnAmbientEffect(AmbientParallaxMote, a);
        break;
    }
    case 4:
        if (start && AreaNumber == 4) SpawnGimmickObject(13, 0, 640);
        if (BOSS_BATTLETIME != 0 && GaugeSlots[GaugeSlotBossPhase].active &&
            GaugeSlots[GaugeSlotBossPhase].row == 4 && EverySixteen())
            SpawnFour(AmbientDeepMote);
        break;
    case 5:
        if (AreaNumber == 6 && ExtraMode == 0 && tick) CentreMoteSchedule(true);
        break;
    case 6:
        if (AreaNumber != 6 || !tick) break;
        if (BOSS_BATTLETIME == 0) CentreMoteSchedule(ExtraMode == 0);
        else if (G_TIME % 18 == 1) FallingMoteSchedule(540, CameraX + 350.0f);
        break;
    case 9:
        if (!tick || (G_TIME % 36 != 18 && G_TIME % 36 != 35)) break;
        {
            int direction = 380 + RandomInt(20);
            FallingMoteSchedule(direction, CameraX + (G_TIME % 36 == 18 ? 850.0f : 900.0f));
        }
        break;
    default: break;
    }
}
