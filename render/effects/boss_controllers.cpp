// The bosses' controllers: effect records that fire boss shots from their own position on a
// schedule of life values, throw rings of motes, shake, flash and slow the game, and steer toward
// the boss or the player. Schedules are life values counted down; counted events happen on ticks.
#include "core/resources.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effect_rules.h"
#include "render/render.h"
#include "stage/stage.h"

static bool BossPhaseRuns()
{
    return GaugeSlots[GaugeSlotBossPhase].active != 0;
}

static bool Hard()
{
    return Difficulty == 1;
}

// ---- Boss 30 ---------------------------------------------------------------------------------

static void MipShotEmitterLaunch(EffectRecord& e)
{
    const EnemyRecord& boss = Boss();
    if (e.param == 0) {
        e.facing = boss.phaseGroup == 1 ? 0 : boss.facing;
        int i = WrapIndex((int64_t)G_TIME + 120 * e.angle);
        float s = (float)(1 - 2 * e.facing);
        e.vx = 0.3f * CosTable[i] + s * (1.0f + 0.3f * NegSinTable[i]);
        e.vy = -3.25f - 0.5f * NegSinTable[i];
        return;
    }
    int p = e.angle % 2;
    int q = e.angle / 2;
    e.facing = boss.facing;
    e.vx = (float)(1 - 2 * e.facing) * (1.5f + 2.25f * (float)p - 0.01f * (float)q * (float)(1 - 2 * p));
    e.vy = -3.25f - 0.5f * (float)(1 - q);
}

// Thrown up from the boss, stopped in the air, then a volley: param 0 fires every 16 ticks, the
// others one aimed shot.
static void MipShotEmitterUpdate(int index)
{
    EffectRecord& e = Effects[index];
    if (BossOut()) {
        if (e.life > 24) e.life = 24;
        return;
    }
    bool tick = TickFrame();
    if (tick && e.life == 500) MipShotEmitterLaunch(e);
    if (e.life > 450) e.vy += FrameShare(0.08f);
    if (tick && e.life == 450) {
        e.vx *= 0.01f;
        e.vy *= 0.01f;
        if (e.param != 0) e.facing = (e.angle + e.facing) % 2 == 1 ? 1 : 0;
    }
    if (e.param == 0) {
        if (tick && e.life == 449) e.life -= RandomInt(16);
        if (!tick || e.life > 420) return;
        if (e.life > 240 && !SpecialState.active && e.life % 16 == 0) {
            FireBossShotCopy(e.type, e.x, e.y, 16, e.facing, 0, NoAim);
            if (Hard()) FireBossShotCopy(e.type, e.x, e.y, 16, e.facing, 1, NoAim);
        }
        if (e.life == 228) e.life = 1;
        return;
    }
    if (tick && e.life == 400 && e.angle / 2 == 1) e.life = 370;
    if (!tick || e.life > 370) return;
    if (e.life == 320 && !SpecialState.active) FireBossShotCopy(e.type, e.x, e.y, 14, e.facing, 0, NoAim);
    if (e.life == 248) e.life = 1;
}

// Hangs 150 px above the player, drifting after them, and drops a shot every 8 ticks.
static void MipShotDropperUpdate(EffectRecord& e)
{
    if (!BossPhaseRuns()) {
        e.life = 1;
        return;
    }
    bool tick = TickFrame();
    if (e.life >= 9980) {
        if (tick && e.life == 9980) e.vx = e.vy = 0.0f;
        return;
    }
    const EnemyRecord& boss = Boss();
    if (Player.x > e.x) {
        bool slowAttack = boss.state == EnemyStateAttack && boss.attackNumber == 13 && boss.frame > 4;
        float cap = PlayerMoveSpeed * (slowAttack ? 0.2f : 0.8f);
        e.vx += FrameShare(0.04f);
        if (e.vx > cap) e.vx = cap;
    } else {
        e.vx -= FrameShare(0.08f);
    }
    e.y = Player.y - 150.0f;
    if (GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME > 380 && e.x < Player.x - 300.0f) e.x = Player.x - 300.0f;
    if (!tick) return;
    if (e.life % 8 == 1) {
        float x = e.x - 24.0f + (float)RandomInt(48);
        float y = e.y - 200.0f + (float)(((e.life / 8) % 2) * 200) + (float)RandomInt(199);
        FireBossShotCopy(e.type, x, y, 12, e.facing, 1, NoAim);
    }
    // It never runs out while the phase lasts.
    if (e.life == 9860) e.life = 9940;
}

// Rounds of a volley from beside the player: placed at 9600, fires at 9450, a new round at 9300
// (shorter on hard).
static void MipPhaseEmitterUpdate(EffectRecord& e)
{
    if (!BossPhaseRuns()) {
        e.life = 1;
        return;
    }
    bool tick = TickFrame();
    if (tick && e.life == 9980) {
        e.vx = e.vy = 0.0f;
        e.param = 0;
    }
    if (tick && e.life < 9650) {
        if (e.life == 9600) {
            bool even = e.param % 2 == 0;
            e.x = even ? Player.x - 150.0f + (float)RandomInt(50) : Player.x + 150.0f - (float)RandomInt(50);
            e.y = 228.0f + (float)RandomInt(24);
        }
        if (Hard()) {
            if (e.life == 9569) e.life = 9480;
            if (e.life == 9360) {
                e.param++;
                e.life = 9650;
            }
        }
        if (e.life == 9450) {
            int facing = e.param % 2 != 0 ? 1 : 0;
            int patterns = Hard() ? 4 : 3;
            for (int p = 0; p < patterns; p++) FireBossShotCopy(e.type, e.x, e.y, 17, facing, p, NoAim);
        }
        if (e.life == 9300) {
            e.param++;
            e.life = 9650;
        }
    }
    if (e.life >= 9570 && e.life <= 9630) {
        e.vx = 0.0f;
        return;
    }
    float gap = Player.x - e.x;
    float target = gap > 100.0f ? 0.3f : gap < -100.0f ? -0.3f : 0.0f;
    e.vx = ApproachValue(e.vx, target, 64);
}

// ---- Shot companions -------------------------------------------------------------------------

// Chases its shot through the shot's second stage, slowing as that stage nears its end.
static void ShotTrackerUpdate(EffectRecord& e)
{
    if (e.param < 0 || e.param >= ShotCapacity) return;
    const ShotRecord& shot = ShotArray[e.param];
    if (shot.active != 2) {
        e.life = 1;
        return;
    }
    if (shot.age < 8) {
        Damp(e, 0.985f);
        return;
    }
    float k = 1.0f - (float)shot.age / (float)(((int)(uint16_t)shot.param + 6) * 16);
    // The stage is over: nothing is left to chase, and a blend by k would divide by zero.
    if (k <= 0.0f) {
        e.life = 1;
        return;
    }
    float tx = (shot.x - e.x) / (128.0f * k);
    float ty = (shot.y - e.y) / (128.0f * k);
    BlendPoint(e.vx, e.vy, tx, ty, (int32_t)(96.0f * k), SlowFrame() ? 1 : 4);
}

// ---- Boss 31 ---------------------------------------------------------------------------------

static void RaxChargeUpdate(EffectRecord& e)
{
    if (TickFrame() && e.life >= 126 && e.life <= 270 && (270 - e.life) % 16 == 0) PlaySoundEffect(SoundAct05);
    e.param = RandomInt(64);
    e.angle = (uint16_t)RandomInt(64);
}

// The blast: puffs and a growing shake, the camera on the boss, a flash, and slow motion as it
// lets go (the boss reads subPattern 3000 as the release).
static void RaxBlastUpdate(EffectRecord& e)
{
    if (e.life >= 31 && e.life <= 159 && e.life % 4 == 1) {
        int side = ((e.life / 4) % 2) * 360;
        int first = RandomInt(179) + side;
        SpawnBackEffect(0, e.x, e.y, EffectRaxBlastPuff, 24, 0, first);
        int second = RandomInt(179) + side + 180;
        SpawnBackEffect(0, e.x, e.y, EffectRaxBlastPuff, 24, 0, second);
        if (e.life > 60) RaiseScreenShake((160 - e.life) / 8);
    }
    if (!TickFrame()) return;
    EnemyRecord& boss = Boss();
    switch (e.life) {
    case 160:
        ScreenShakeCounter = 32;
        CameraMode = CameraCentreBoss;
        break;
    case 60:
        boss.subPattern = 0;
        ScreenFlashFrames = ScreenFlashLength = 2;
        ScreenShakeCounter = 48;
        break;
    case 52:
        boss.subPattern = 3000;
        ScreenFlashFrames = ScreenFlashLength = 16;
        SlowMotion = 48;
        break;
    default: break;
    }
}

// ---- Boss 32 ---------------------------------------------------------------------------------

// A mote starts one step of its own speed out from the controller.
static void ThrowGolMote(const EffectRecord& e, float speed, int direction, int drawAngle, int param)
{
    int d = WrapIndex(direction);
    SpawnMovingFrontEffect(d, e.x + speed * CosTable[d], e.y + speed * NegSinTable[d], speed, EffectGolMote, 24,
                           param, drawAngle);
}

// Eight motes, one in each eighth of the turn.
static void ThrowGolMoteRing(const EffectRecord& e, int n, int paramBase)
{
    for (int a = 0; a < 720; a += 90) {
        float speed = (float)(RandomInt(24) + n) * 0.025f;
        int d = a + RandomInt(89);
        int drawAngle = RandomInt(255);
        int param = RandomInt(12) + paramBase;
        ThrowGolMote(e, speed, d, drawAngle, param);
    }
}

static void ThrowTrailMote(const EffectRecord& e)
{
    float speed = (float)(RandomInt(12) + 12) * 0.025f;
    int d = RandomInt(719);
    int drawAngle = RandomInt(255);
    int param = RandomInt(16) + 90;
    ThrowGolMote(e, speed, d, drawAngle, param);
}

// The root's ring of children, aimed at the player. Under subPattern 1 they fan into one side's
// third of the turn, toward the middle of the arena.
static void ThrowGolChildren(const EffectRecord& e)
{
    const EnemyRecord& boss = Boss();
    int aim = AngleToPoint((int)e.x, (int)e.y, (int)Player.x, (int)Player.y);
    bool hard = Hard();
    int count = hard ? 32 : 16;
    bool fan = boss.subPattern == 1;
    bool right = e.x > (float)MapHalfWidth;
    for (int i = 0; i < count; i++) {
        int direction;
        float speed;
        int drawAngle;
        if (fan) {
            int a = (hard ? 21 : 45) * i;
            int offset = right ? (hard ? 105 : 95) : (hard ? 735 : 745);
            direction = (WrapIndex((int64_t)aim + a) % 240 + offset) % 720;
            speed = (float)(i % 3) * (hard ? 0.6f : 0.4f) + 0.7f;
            drawAngle = direction;
        } else {
            direction = WrapIndex((int64_t)aim + (hard ? 20 : 45) * i);
            speed = (float)(i % 2) * (hard ? 0.75f : 0.4f) + 0.85f;
            drawAngle = boss.facing * 360;
        }
        SpawnMovingBackEffect(direction, e.x, e.y, speed, EffectGolController, 180, 1, i + 1, drawAngle);
    }
}

// The life at which child p fires its emitter: rows of four, two ticks apart between rows.
static int GolChildFireLife(int p)
{
    return 2 * (((p - 1) % 4) * 4 - (p - 1) / 4);
}

static void GolControllerUpdate(int index)
{
    EffectRecord& e = Effects[index];
    if (EndWithBoss(e)) return;
    EnemyRecord& boss = Boss();
    bool tick = TickFrame();
    if (e.param == 0) {
        if (tick && e.life % 2 != 0) ThrowGolMoteRing(e, e.life < 30 ? (50 - e.life) * 3 : 60, 50);
        if (tick && e.life == 30) ThrowGolChildren(e);
        return;
    }
    if (e.param == 900) {
        if (tick && e.life % 2 != 0) {
            int n = e.life < 90 ? 140 - e.life : 50;
            ThrowGolMoteRing(e, n, n);
        }
        if (tick && e.life == 120) boss.hidden = 1;
        return;
    }
    bool trailMote = tick && (e.life + index) % 4 == 1;
    if (e.param < 100) {
        Damp(e, 0.993f);
        if (tick && e.life == 180 && boss.subPattern == 1) {
            e.vx *= 1.25f;
            e.vy += 1.0f;
        }
        if (trailMote) ThrowTrailMote(e);
        int base = GolChildFireLife(e.param);
        bool fire = Hard() ? e.life == base + 100 || e.life == base + 52 : e.life == base + 60;
        if (tick && fire) {
            SpawnBackEffect(0, e.x, e.y, EffectGolShotEmitter, 64, boss.subPattern, e.angle);
            PlaySoundEffect(SoundAct05);
        }
        return;
    }
    int k = e.param % 100;
    if (e.life >= 9801) {
        e.vx = 0.0f;
        if (e.y < 500.0f) e.vy = 1.5f;
        else e.vy *= FrameDamping(0.97f);
    } else {
        e.vy = 0.0f;
        if (tick && e.life == 9800 - 150 * k) {
            SpawnBackEffect(0, e.x, e.y, EffectGolAimer, 80, k, 0);
            PlaySoundEffect(SoundAct05);
        }
        if (tick && e.life == 9501) e.life = 9801;
    }
    if (trailMote) ThrowTrailMote(e);
    if (boss.subPattern == 5) e.life = 1;
}

static void GolShotEmitterUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    if (TickFrame() && e.life == 16) FireBossShotCopy(e.type, e.x, e.y, 11, KeepFacing, 0, e.angle);
}

static void GolBouncerUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    if (e.x < 0.0f || e.x > (float)MapWidth) {
        if (!Hard()) {
            e.life = 1;
            return;
        }
        e.vx = -e.vx;
        e.x = e.x < 0.0f ? 0.0f : (float)MapWidth;
    }
    if (!TickFrame()) return;
    if (e.angle == 1) {
        if (e.life % 8 == 1) {
            int soundAt = 64 - e.life / 8;
            SpawnGlowEffect(e.x, e.y, 64, soundAt > 0 ? soundAt : 0, 0);
        }
        return;
    }
    if (e.life % 2 != 0) {
        FireBossShotCopy(e.type, e.x, e.y, 13, KeepFacing, 0, NoAim);
        FireBossShotCopy(e.type, e.x, e.y, 13, KeepFacing, 1, NoAim);
    }
}

// The leader of the chain steers toward the boss's head, ever more firmly as its life runs out.
static void GolHomingUpdate(EffectRecord& e)
{
    if (e.chainLength > 0) {
        e.vx = e.vy = 0.0f;
        return;
    }
    if (TickFrame() && e.life == 72) {
        e.speed = (float)RandomInt(10) * 0.1f + 6.0f;
        int a = WrapIndex(e.angle);
        e.vx = e.speed * CosTable[a];
        e.vy = e.speed * NegSinTable[a];
    }
    if (e.life < 16) {
        Damp(e, 0.9f);
        return;
    }
    const EnemyRecord& boss = Boss();
    int tx = (int)boss.E_X;
    int ty = (int)(boss.E_Y - 56.0f);
    int a = AngleToPoint((int)e.x, (int)e.y, tx, ty);
    BlendPoint(e.vx, e.vy, e.speed * CosTable[a], e.speed * NegSinTable[a], (int32_t)(1.5f * (float)e.life),
               SlowFrame() ? 1 : 4);
    e.angle = (uint16_t)AngleToPoint(0, 0, (int)(10000.0f * e.vx), (int)(10000.0f * e.vy));
    float dx = (float)tx - e.x;
    float dy = (float)ty - e.y;
    if (dx * dx + dy * dy < 256.0f) {
        e.speed *= FrameDamping(0.9f);
        Damp(e, 0.9f);
    }
}

// Turns an eighth of the way toward its aim each update and fires along its angle.
static void GolAimerUpdate(EffectRecord& e)
{
    const EnemyRecord& boss = Boss();
    if (boss.subPattern == 5 || BossOut()) {
        e.life = 1;
        return;
    }
    bool tick = TickFrame();
    if (e.life >= 24) {
        int a;
        bool snap = false;
        if (Player.y > 500.0f) {
            a = AngleToPoint((int)e.x, (int)e.y, (int)boss.E_X, (int)boss.E_Y);
        } else {
            a = AngleToPoint((int)e.x, (int)e.y, (int)Player.x, (int)Player.y);
            snap = tick && e.life == 80;
        }
        e.angle = (uint16_t)(snap ? a : ((7 * e.angle + a) / 8) % 720);
    }
    if (tick && (e.life == 16 || (Hard() && e.life == 4))) {
        FireBossShotCopy(e.type, e.x, e.y, 14, KeepFacing, e.param + 100, e.angle);
        RaiseScreenShake(12);
    }
}

// ---- Boss 34 ---------------------------------------------------------------------------------

// Sixteen shots at once from the boss itself, once.
static void KavShotEmitterUpdate(EffectRecord& e)
{
    if (!BossPhaseRuns() || BossOut()) {
        e.life = 1;
        return;
    }
    if (!TickFrame() || e.life != 16) return;
    const EnemyRecord& boss = Boss();
    for (int pattern = 10; pattern <= 25; pattern++)
        FireBossShotCopy(e.type, boss.E_X, boss.E_Y, 10, KeepFacing, pattern, NoAim);
    RaiseScreenShake(12);
}

bool RunBossControllerRule(int index)
{
    EffectRecord& e = Effects[index];
    switch (e.type) {
    case EffectMipShotEmitter: MipShotEmitterUpdate(index); break;
    case EffectMipShotDropper: MipShotDropperUpdate(e); break;
    case EffectMipPhaseEmitter: MipPhaseEmitterUpdate(e); break;
    case EffectShotTracker: ShotTrackerUpdate(e); break;
    case EffectRaxCharge: RaxChargeUpdate(e); break;
    case EffectRaxBlast: RaxBlastUpdate(e); break;
    case EffectGolController: GolControllerUpdate(index); break;
    case EffectGolShotEmitter: GolShotEmitterUpdate(e); break;
    case EffectGolBouncer: GolBouncerUpdate(e); break;
    case EffectGolHoming: GolHomingUpdate(e); break;
    case EffectGolAimer: GolAimerUpdate(e); break;
    case EffectKavShotEmitter: KavShotEmitterUpdate(e); break;
    default: return false;
    }
    return true;
}
