// The stage-0 boss's attacks, stepped by frame and tick of the running action: the shot fans,
// the lunge, the seals, the bursting shots, the beam, the entry into the last group that widens
// the arena, the chase's dash shot and the teleport strike.
#include "bosses/mip/mip.h"
#include "platform/random.h"
#include "player/move_effects.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

// Attack 0 hands this frame and FirstTick to RunPhaseChangeAttack.
constexpr uint8_t PhaseChangeEntryFrame = 7;
// NextFrame sets E_TIME to 0, so steps keyed to tick 1 fire once a frame's counter has moved on by
// one.
constexpr int32_t FirstTick = 1;

// Requiring IsTick and an exact frame and tick makes each keyed step fire at one moment of the
// action, however often the attack is called.
static bool At(const EnemyRecord& boss, int frame, int32_t tick)
{
    return IsTick() && boss.frame == frame && boss.E_TIME == tick;
}

// Cuts the running frame short, such as the hard lunge at frame 3 tick 20 or the hop frames at
// tick 28 or 24.
static void NextFrame(EnemyRecord& boss)
{
    boss.frame++;
    boss.E_TIME = 0;
}

// While a hit's freeze lasts the fall is not sped up, so the boss hangs where it was struck.
static void Gravity(EnemyRecord& boss, float g)
{
    if (boss.hitStop == 0) boss.E_DY += g * BossQuarterSteps();
}

// Airborne, the boss falls with the given gravity; on the ground it is slowed by 0.8 instead.
static void SettleAfterLanding(EnemyRecord& boss, float gravity)
{
    if (boss.airborne) Gravity(boss, gravity);
    else DampBoss(boss, 0.8f);
}

// The sparks gathering at the boss's hand while it charges.
static void ChargeSparks(float x, float y)
{
    // With G_TIME % 3 == 1, one spark in every three game ticks, each with a random spread.
    if (IsTick() && G_TIME % 3 == 1)
        SpawnBackEffect(0, x, y, EffectBossAttackGlow, 24, 30 + RandomInt(80), RandomInt(719));
}

static void HandSparks(const EnemyRecord& boss)
{
    // The hand sits 32 px ahead of the centre: x + 32 when facing is 0, x - 32 when it is 1, and
    // 28 px up.
    ChargeSparks(boss.E_X + 32 - 64 * boss.facing, boss.E_Y - 28);
}

// ---- Attacks 1 and 2: the shot fans -------------------------------------------------------------

constexpr int FanFrame = 4, FanChainFrame = 8, FanChainTick = 4;
// The chain into the lunge is taken only when the player stands closer than 64 px across.
constexpr float FanChainWithin = 64.0f, FanChainRecoil = 3.0f;

static void ShotFan(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (IsTick() && boss.frame == FanFrame) {
        int32_t t = boss.E_TIME;
        // Easy fires at ticks 1, 10 and 19, and t / 9 gives patterns 0, 1 and 2.
        if (Difficulty == 0 && (t == 1 || t == 10 || t == 19)) SpawnEnemyShot(boss, t / 9, 0);
        // Hard fires on the odd ticks 3..21, ten shots, and (t / 2 - 1) % 5 runs 0..4 twice: t = 3
        // gives 0, t = 13 gives 0 again, t = 21 gives 4.
        if (Difficulty == 1 && t % 2 == 1 && t >= 3 && t <= 21) SpawnEnemyShot(boss, (t / 2 - 1) % 5, 0);
    }
    // At frame 8 tick 4 a near player is met by a recoil of 3 and a chained attack 3, the lunge.
    if (At(boss, FanChainFrame, FanChainTick) && BossPlayerDistanceX(boss) < FanChainWithin) {
        FaceThePlayer(boss);
        boss.E_DX = BossForward(boss, -FanChainRecoil);
        StartBossAttackWithImages(boss, 3);
    }
}

// ---- Attack 3: the lunge ------------------------------------------------------------------------

static void Lunge(EnemyRecord& boss)
{
    BrakeBoss(boss);
    // Hard only: the boss turns at once and is pushed 8 against its new facing, and frame 3 ends
    // at tick 20.
    if (Difficulty == 1) {
        if (At(boss, 0, FirstTick)) {
            boss.facing ^= 1;
            boss.E_DX = BossForward(boss, -8.0f);
        }
        if (At(boss, 3, 20)) NextFrame(boss);
    }
    // The thrust forward; the orbit effect is given 360 times the facing, 0 or 360.
    if (At(boss, 4, FirstTick)) {
        boss.E_DX = BossForward(boss, 4.0f);
        SpawnFrontEffect(0, boss.E_X, boss.E_Y, EffectBossOrbit, 16, 360 * boss.facing, RandomInt(719));
    }
}

// ---- Attacks 4 and 5: the seals -----------------------------------------------------------------

constexpr int SealFrame = 4;
constexpr int SealPatterns = 3;

static void FireSeal(EnemyRecord& boss)
{
    // All three patterns, 0 to 2, leave on the same tick.
    for (int p = 0; p < SealPatterns; p++) SpawnEnemyShot(boss, p, 0);
}

static void Seal(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (At(boss, 1, FirstTick)) PlaySoundEffect(SoundAct07);
    // Sparks gather over frames 0 to 2, but only for their first 27 ticks.
    if (boss.frame <= 2 && boss.E_TIME < 28) HandSparks(boss);
    if (At(boss, SealFrame, FirstTick)) {
        FireSeal(boss);
        boss.E_DX = BossForward(boss, -2.0f);
    }
}

constexpr int32_t HopAt = 12;
constexpr float HopRise = -3.25f;

static void Hop(EnemyRecord& boss, float forward)
{
    boss.E_DY = HopRise;
    // Setting airborne makes SettleAfterLanding apply gravity rather than ground damping.
    boss.airborne = 1;
    boss.E_DX = BossForward(boss, forward);
}

static void SealDown(EnemyRecord& boss)
{
    // Frame 0 is the hop: braking until tick 12, the jump at 12, a fall of 0.035 over ticks 13 to
    // 27, and a forced end at 28.
    if (boss.frame == 0) {
        if (boss.E_TIME < HopAt) BrakeBoss(boss);
        if (At(boss, 0, HopAt)) Hop(boss, 1.0f);
        if (boss.E_TIME > HopAt && boss.E_TIME < 28) Gravity(boss, 0.035f);
        if (At(boss, 0, 28)) NextFrame(boss);
        return;
    }
    // Frames 1 to 3 only slow both speeds, so the boss drifts in the air while it charges.
    if (boss.frame <= 3) {
        boss.E_DX = Damped(boss.E_DX, 0.97f);
        boss.E_DY = Damped(boss.E_DY, 0.94f);
        if (boss.frame <= 2 && boss.E_TIME < 28) HandSparks(boss);
        if (At(boss, 1, FirstTick)) PlaySoundEffect(SoundAct07);
        return;
    }
    // Firing kicks the boss up by 1.5 and back by 1.25; from here the fall runs in
    // SettleAfterLanding.
    if (At(boss, SealFrame, FirstTick)) {
        FireSeal(boss);
        boss.E_DX = BossForward(boss, -1.25f);
        boss.E_DY = -1.5f;
    }
    SettleAfterLanding(boss, 0.035f);
}

// ---- Attacks 6 to 8: the bursting shots ---------------------------------------------------------

constexpr int BurstFrame = 4;

// Attacks 6 and 7 share this ground burst.
static void Burst(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (At(boss, BurstFrame, FirstTick)) {
        SpawnEnemyShot(boss, 0, 0);
        boss.E_DX = BossForward(boss, -2.0f);
    }
}

// Like SealDown, but a lower hop; frames 1 to 3 fall at 0.025 and frame 4 onwards at 0.035.
static void BurstDown(EnemyRecord& boss)
{
    if (boss.frame == 0) {
        if (boss.E_TIME < HopAt) BrakeBoss(boss);
        if (At(boss, 0, HopAt)) Hop(boss, 0.75f);
        if (boss.E_TIME > HopAt && boss.E_TIME < 24) Gravity(boss, 0.03f);
        if (At(boss, 0, 24)) NextFrame(boss);
        return;
    }
    if (At(boss, BurstFrame, FirstTick)) {
        SpawnEnemyShot(boss, 0, 0);
        boss.E_DX = BossForward(boss, -1.25f);
        boss.E_DY = -1.5f;
    }
    SettleAfterLanding(boss, boss.frame < BurstFrame ? 0.025f : 0.035f);
}

// ---- Attack 9: the beam -------------------------------------------------------------------------

constexpr int BeamGlows = 12;

static void Beam(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (At(boss, 0, FirstTick)) PlaySoundEffect(SoundAct07);
    // Twelve glows run ahead along the facing, at 100, 228, and so on to 1508 px, while the fourth
    // argument falls by 8 a glow, from 110 to 22.
    if (At(boss, 2, FirstTick))
        for (int k = 0; k < BeamGlows; k++)
            SpawnGlowEffect(boss.E_X + (float)((1 - 2 * boss.facing) * (100 + 128 * k)), boss.E_Y - 28, 110,
                            110 - 8 * k, 0);
    // The beam charges longer than the seals: sparks until tick 90 of frames 0 to 2.
    if (boss.frame <= 2 && boss.E_TIME < 90) HandSparks(boss);
    if (At(boss, 4, FirstTick)) {
        SpawnEnemyShot(boss, 0, 0);
        SpawnFrontEffect(0, boss.E_X + 32 - 64 * boss.facing, boss.E_Y - 28, EffectMipAttackGlow, 48, boss.facing, 0);
        Flash(4, 4);
    }
}

// ---- Attack 11: the entry into the last group and the widened arena -----------------------------

constexpr int32_t WideChips = 9999999;
constexpr int EntryFrame = 6, WidenFrame = 12;
constexpr int32_t WidenTick = 127;
constexpr float WidenedFloor = 448.0f;
constexpr float ChaseStartX = 800.0f, CirclingStartX = 1000000.0f;
constexpr float ChaseBossAhead = 420.0f, ChaseBossY = 280.0f, CirclingBossAhead = 480.0f, CirclingBossY = 436.0f;
constexpr int WidenSlowMotion = 120, WidenScreenTimer = 100, WidenFlashTimer = 30;
constexpr int ChaseTalk = 37, CirclingTalk = 39;
constexpr int CirclingRow = 5;

// The area is made wider than any map so that the chase and the circling never meet its end; every
// reader of the area keeps its chip columns within the grid.
static void WidenArena()
{
    // Without a current area only the map globals are widened.
    if (AreaRecord* area = CurrentArea()) {
        area->SizeX = WideChips;
        // 9999999 chips times 32 gives 319999968, still within a 32-bit int.
        area->lines[0].X2 = WideChips * 32;
    }
    MapWidth = WideChips;
    // Integer division gives 4999999.
    MapHalfWidth = WideChips / 2;
    ArenaWidened = 1;
}

static void EnterWidenedRow(EnemyRecord& boss)
{
    // The player is stopped, turned to face 0 and freed of its landing and script flags before
    // being moved.
    Player.dx = Player.dy = 0;
    Player.facing = 0;
    Player.k_landf = 0;
    Player.scriptedFlag = 0;
    WidenArena();
    // Only pause input is routed while the widened row begins.
    InputRoutingMode = RoutingPauseOnly;
    boss.state = EnemyStateAir;
    boss.E_TIME = 0;
    boss.facing = 1;
    ClearAllShots();
    SlowMotion = WidenSlowMotion;
    CameraY = 0;
    // Jump kind 6 has no take-off and no gravity, so the boss stays aloft in the air state.
    boss.param = MipJumpFlying;
    // EnterGroupRow ran at frame 6, well before this tick, so the row is already the new one.
    if (BossRowOfGroup(boss, BossMipFrame) == CirclingRow) {
        Player.x = CirclingStartX;
        Player.y = WidenedFloor;
        Player.lockOnBlocked = 1;
        boss.hidden = 1;
        // The hidden boss starts 480 px ahead of the player, at 1000480.
        boss.E_X = Player.x + CirclingBossAhead;
        boss.E_Y = CirclingBossY;
        SpawnScreenEffect(boss.E_X, boss.E_Y, 3, WidenScreenTimer);
        SpawnScreenEffect(boss.E_X, boss.E_Y, 4, WidenScreenTimer);
        SpawnScreenEffect(boss.E_X, boss.E_Y, 6, WidenFlashTimer);
        // The draw is made in every mode, so that a replay meets the same numbers.
        BossTalkLine(CirclingTalk + RandomInt(1), NoOnceFlag);
    } else {
        Player.x = ChaseStartX;
        Player.y = WidenedFloor;
        boss.E_X = Player.x + ChaseBossAhead;
        boss.E_Y = ChaseBossY;
        // With the player facing 0 this places the camera at 800 + 32 - 300 = 532.
        CameraX = ChaseStartX + 32 - 64 * Player.facing - 300;
        SpawnScreenEffect(boss.E_X, boss.E_Y, 2, WidenScreenTimer);
        SpawnScreenEffect(boss.E_X, boss.E_Y, 6, WidenFlashTimer);
        BossTalkLine(ChaseTalk, NoOnceFlag);
    }
}

static void LastGroupEntry(EnemyRecord& boss)
{
    // Set on every call for the whole entry.
    boss.guardFlash = 2;
    BrakeBoss(boss);
    if (At(boss, 1, FirstTick)) PlaySoundEffect(SoundAct07);
    if (boss.frame <= 2 && boss.E_TIME < 168) ChargeSparks(boss.E_X, boss.E_Y - 28);
    // The boss keeps turning to the player through frame 5, then holds its facing.
    if (boss.frame <= 5) FaceThePlayer(boss);
    if (At(boss, EntryFrame, FirstTick)) {
        EnterGroupRow(boss, BossMipFrame);
        // Clearing subPattern makes the next jump kind 4 leave six satellites first; param 0 is
        // the jump kind that never takes off.
        boss.param = 0;
        boss.subPattern = 0;
    }
    if (boss.frame != WidenFrame || !IsTick()) return;
    if (boss.E_TIME == FirstTick) {
        PlaySoundEffect(SoundAct04);
        SpawnScreenEffect(boss.E_X, boss.E_Y, 5, 160);
        Flash(4, 4);
    }
    // A flash every fourth tick, 1, 5, 9 and so on, at the body's hit height.
    if (boss.E_TIME % 4 == 1)
        SpawnFrontEffect(0, boss.E_X, boss.E_Y + (float)EnemyTypeTable[boss.typeId].hitOffsetY, EffectMipFlash, 16,
                         RandomInt(719), 0);
    // At tick 127 of frame 12 the arena widens and the row begins.
    if (boss.E_TIME == WidenTick) EnterWidenedRow(boss);
}

// ---- Attack 13: the chase's dash shot -----------------------------------------------------------

constexpr int DashShotFrame = 4, DashShotLead = 462;

static void DashShot(EnemyRecord& boss)
{
    // Set on every call of the dash shot.
    boss.jumpStarted = 1;
    // For example, a player at 1000 gives a target of 1462; a boss at 1400 closes at 62 / 60,
    // about 1.03, or 62 / 160 when slowed.
    if (boss.frame < DashShotFrame) KeepAheadOfPlayer(boss, DashShotLead);
    if (At(boss, DashShotFrame, FirstTick)) {
        SpawnEnemyShot(boss, 0, 0);
        // A fixed +5, not turned by facing, slowed by 0.98 on every later call.
        boss.E_DX = 5.0f;
    }
    if (boss.frame >= DashShotFrame) boss.E_DX = Damped(boss.E_DX, 0.98f);
}

// ---- Attack 14: the teleport strike -------------------------------------------------------------

constexpr int32_t VanishAt = 16, ReappearAt = 24;
constexpr int16_t VanishedFlash = 32;
constexpr float StrikeBeside = 38.0f, StrikeY = 340.0f, StrikeYHard = 380.0f;

static void Vanish(EnemyRecord& boss)
{
    float oldX = boss.E_X, oldY = boss.E_Y;
    // The facing flips first, so the mote's arguments and the side of the strike use the new
    // facing.
    boss.facing ^= 1;
    SpawnMovingBackEffect(110 + 140 * boss.facing, oldX, oldY, 2.0f, EffectMipFallingMote, 32, 1, boss.facing, 0);
    boss.airborne = 1;
    boss.hidden = 1;
    // Facing 1 puts the boss 38 px to the player's right, facing 0 to the left.
    boss.E_X = Player.x + (boss.facing ? StrikeBeside : -StrikeBeside);
    boss.E_Y = Difficulty == 1 ? StrikeYHard : StrikeY;
    boss.E_DX = boss.E_DY = 0;
    boss.guardFlash = VanishedFlash;
}

static void TeleportStrike(EnemyRecord& boss)
{
    // Frame 0: braking until tick 16, the vanish at 16, the flash held over ticks 17 to 23, and
    // frame 1 at tick 24.
    if (boss.frame == 0) {
        if (boss.E_TIME < VanishAt) BrakeBoss(boss);
        if (At(boss, 0, VanishAt)) Vanish(boss);
        if (boss.E_TIME > VanishAt && boss.E_TIME < ReappearAt) boss.guardFlash = VanishedFlash;
        if (At(boss, 0, ReappearAt)) NextFrame(boss);
        return;
    }
    if (At(boss, 1, FirstTick)) {
        // The boss shows again with guardFlash -2.
        boss.guardFlash = -2;
        boss.hidden = 0;
    }
    // Hard cuts frame 1 short at tick 8.
    if (Difficulty == 1 && At(boss, 1, 8)) NextFrame(boss);
    if (At(boss, 4, FirstTick)) PlaySoundEffect(SoundShot06);
    // Through frame 4 it barely falls, at 0.0015, then drops at 0.035.
    SettleAfterLanding(boss, boss.frame <= 4 ? 0.0015f : 0.035f);
}

void BossMipAttack(EnemyRecord& boss)
{
    // BossAttackGuard runs before every attack, and attacks 10 and 12 do nothing more.
    BossAttackGuard(boss, 0);
    switch (boss.attackNumber) {
    case 0: RunPhaseChangeAttack(boss, BossMipFrame, PhaseChangeEntryFrame, FirstTick); break;
    case 1:
    case 2: ShotFan(boss); break;
    case 3: Lunge(boss); break;
    case 4: Seal(boss); break;
    case 5: SealDown(boss); break;
    case 6:
    case 7: Burst(boss); break;
    case 8: BurstDown(boss); break;
    case 9: Beam(boss); break;
    case 11: LastGroupEntry(boss); break;
    case 13: DashShot(boss); break;
    case 14: TeleportStrike(boss); break;
    case 15:
        // A held story pose: the frame comes from param through ClampStoryPose, and E_TIME is
        // pinned at 1 on every call.
        boss.frame = (uint8_t)ClampStoryPose(boss, boss.param);
        boss.E_TIME = 1;
        break;
    default: break;
    }
}
