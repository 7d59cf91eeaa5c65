// The stage-5 boss's Act: the battle start, the pauses of stage event 85 between rows, its
// stance, its leaps and flights (the story's as well as the fight's), its motion and its aura.
#include "bosses/zor/zor.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"

// Runs the stage-5 boss's step each frame. BossZorAct first lets the phase section pick a row
// script from the boss's phase group, or start the phase change or the pause event when the phase
// gauge slot is off. It then sets the action from the state and drives jumps and glides, moves the
// boss by velocity times BossQuarterSteps, collides it with terrain unless noTerrainTimer is set,
// and burns the aura. A leap has two stages: while in the air state but grounded the boss
// crouches, TakeOff sets its velocity from param on tick 16, and Fly steers it afterwards. The
// phase slot's active flag switches between fight behaviour and story behaviour.
enum : int16_t { Guarding = -2, DeclarationFlash = 2 };
constexpr int BossPauseEvent = 85;
constexpr float ActiveGroundDamping = 0.95f, PauseGroundDamping = 0.5f, CrouchDamping = 0.95f;
constexpr int32_t TakeOffTick = 16;
constexpr int PrologueStage = 9;
// Take-offs: dy, then dx for a boss facing right.
constexpr float LeapDY = -2.5f, LeapDX = 1.8f, PrologueLeapDY = -4.0f, PrologueLeapDX = 2.8f;
constexpr float CentreLeapDY = -3.5f, CentreLeapTicks = 120.0f;
constexpr float MarkLeapDY = -3.0f, MarkAhead = 220.0f, MarkLeapTicks = 168.0f;
// Flights: gravity per quarter step and fall cap.
constexpr float LeapGravity = 0.035f, LeapCap = 2.0f, MarkCap = 3.0f, CentreGravity = 0.03f;
constexpr int32_t CentreAttackTick = 42;
constexpr float DodgeDragX = 0.987f, DodgeDragY = 0.97f;
constexpr int32_t DodgeFallTick = 64;
// The story's glides (kinds 1 and 2): to 150 px from a wall at height 512, standing from tick 49.
constexpr float StoryGlideMargin = 150.0f, GlideHeight = 512.0f;
constexpr float GlideTicksX = 60.0f, GlideTicksY = 40.0f, GlideStopBelow = 0.01f;
constexpr int32_t StoryGlideLandTick = 49;
// The aura's particles.
constexpr int AuraGlowLife = 24, AuraBurstLife = 16, AuraBurstBase = 10240;

static bool PhaseSlotActive()
{
    return GaugeSlots[GaugeSlotBossPhase].active != 0;
}

void RunZorRow(EnemyRecord& boss, BossScript script)
{
    // While the declaration countdown runs, the row's script is held back and the boss only shows
    // flash 2, so the script's first step comes after the countdown reaches zero.
    if (GaugeSlots[GaugeSlotBossPhase].declarationCountdown > 0) boss.guardFlash = DeclarationFlash;
    else script(boss);
}

void HoldZorLastRow(EnemyRecord& boss)
{
    boss.E_AMOR = ZorLastRowArmour;
    boss.guardFlash = Guarding;
    boss.airborne = 1;
}

// The pause between rows belongs to stage event 85, which starts only while no event runs.
static void StartPause()
{
    // Another running event is never overwritten, and a repeat call while event 85 runs does
    // nothing because StageEventId is then nonzero.
    if (StageEventId != 0) return;
    StageEventId = BossPauseEvent;
    EVENT_TIME = 0;
}

static void RunPhaseSection(EnemyRecord& boss)
{
    // A just-spawned boss runs no phase logic.
    if (boss.state == EnemyStateSpawned) return;
    bool active = PhaseSlotActive();
    switch (boss.phaseGroup) {
    case BossZorStartGroup:
        // The score attack leaves it guarding: its arena's entry keeps the slot off, and a second
        // battle start would hold the countdown.
        if (NoDamageMode) boss.guardFlash = Guarding;
        else if (active) RunZorRow(boss, BossZorActGroup4);
        else if (BOSS_BATTLETIME > 0 && boss.E_LIFE > 0) {
            FaceThePlayer(boss);
            StartEnemyAttack(boss, ZorAttackPhaseChange);
        }
        break;
    case 3:
    case 2:
        if (active) RunZorRow(boss, boss.phaseGroup == 3 ? BossZorActGroup3 : BossZorActGroup2);
        else if (boss.E_LIFE <= 0) StartPause();
        break;
    case 1:
        if (active) RunZorRow(boss, HoldZorLastRow);
        else if (boss.E_LIFE <= 0 && boss.state != EnemyStateAir) StartPause();
        break;
    default: break;
    }
}

static void TakeOff(EnemyRecord& boss)
{
    boss.airborne = 1;
    boss.onGroundLine = 0;
    // E_TIME restarts here, so Fly's checks at tick 42 for kind 10 and tick 64 for the dodge count
    // from take-off.
    boss.E_TIME = 0;
    float centre = (float)MapHalfWidth;
    switch (boss.param) {
    case ZorJumpLeap: {
        bool prologue = StageNumber == PrologueStage;
        boss.E_DY = prologue ? PrologueLeapDY : LeapDY;
        boss.E_DX = BossForward(boss, prologue ? PrologueLeapDX : LeapDX);
        break;
    }
    case ZorJumpToCentre:
        boss.E_DY = CentreLeapDY;
        // The distance to the centre is spread over 120 ticks: from x 200 with a half width of
        // 440, dx is 240 / 120 = 2.0.
        boss.E_DX = (centre - boss.E_X) / CentreLeapTicks;
        break;
    // Only the three leap kinds reach TakeOff, so this case is the event mark: the boss faces
    // right and aims 220 px right of the centre over 168 ticks.
    default:
        boss.E_DY = MarkLeapDY;
        boss.facing = 1;
        boss.E_DX = (centre + MarkAhead - boss.E_X) / MarkLeapTicks;
        break;
    }
    TakeOffDust(boss);
    PlaySoundEffect(SoundJump);
}

// Jump kind 10 never carries the boss past the arena centre: it stops there and drops.
static void StopAtCentre(EnemyRecord& boss)
{
    float centre = (float)MapHalfWidth;
    // The position is predicted with the same quarter-step factor BossZorAct applies, so the clamp
    // puts the boss on the centre rather than past it.
    float to = boss.E_X + BossQuarterSteps() * boss.E_DX;
    if ((boss.E_DX > 0 && to > centre) || (boss.E_DX < 0 && to < centre)) {
        boss.E_X = centre;
        boss.E_DX = 0;
    }
}

static void Fly(EnemyRecord& boss)
{
    switch (boss.param) {
    case ZorJumpLeap: BossFall(boss, LeapGravity, LeapCap, GravityEveryStep); break;
    case ZorJumpToCentre:
        // After 42 ticks of flight, kind 10 hands over to attack 7 and skips this step's gravity.
        if (boss.E_TIME >= CentreAttackTick) {
            FaceThePlayer(boss);
            StartEnemyAttack(boss, ZorAttackLast);
            return;
        }
        boss.E_DY += CentreGravity * BossQuarterSteps();
        StopAtCentre(boss);
        break;
    case ZorJumpEventMark: BossFall(boss, LeapGravity, MarkCap, GravityEveryStep); break;
    case ZorPatternWalk:
        boss.jumpStarted = 1;
        // The dodge drifts under drag for 64 ticks, then loses its horizontal speed and falls.
        if (boss.E_TIME < DodgeFallTick) {
            boss.E_DX = Damped(boss.E_DX, DodgeDragX);
            boss.E_DY = Damped(boss.E_DY, DodgeDragY);
        } else {
            boss.E_DX = 0;
            BossFall(boss, LeapGravity, MarkCap, GravityEveryStep);
        }
        break;
    default: break;
    }
}

static float DropTiny(float v)
{
    // A velocity within plus or minus 0.01 becomes zero, so a glide settles at its target instead
    // of creeping toward it.
    return v > -GlideStopBelow && v < GlideStopBelow ? 0.0f : v;
}

void ZorGlideToward(EnemyRecord& boss, float x, float y)
{
    // Velocity is re-aimed each step as a fraction of the remaining distance: 60 px away gives dx
    // 1, shrinking as the boss nears.
    boss.E_DX = DropTiny((x - boss.E_X) / GlideTicksX);
    boss.E_DY = DropTiny((y - boss.E_Y) / GlideTicksY);
}

// The story's glides along the arena: kind 1 to the wall it faces, kind 2 to the other.
static void StoryGlide(EnemyRecord& boss)
{
    // Facing right with kind 1, toRight is true and x is MapWidth - 150; kind 2 flips the side.
    bool toRight = (boss.facing == 1) == (boss.param == ZorJumpGlideNear);
    float x = toRight ? (float)MapWidth - StoryGlideMargin : StoryGlideMargin;
    ZorGlideToward(boss, x, GlideHeight);
    // From tick 49 the glide ends in the ground state with half its speed kept, which the ground
    // damping then bleeds off.
    if (IsTick() && boss.E_TIME >= StoryGlideLandTick) {
        boss.state = EnemyStateGround;
        boss.action = ZorActionGround;
        boss.E_DX *= 0.5f;
        boss.E_DY *= 0.5f;
    }
}

static void RunAir(EnemyRecord& boss)
{
    boss.action = ZorActionAir;
    if (!boss.airborne) {
        // The crouch bleeds off horizontal speed, and the take-off test only passes on tick
        // frames, so it fires once, on tick 16.
        boss.E_DX = Damped(boss.E_DX, CrouchDamping);
        bool leaps = boss.param == ZorJumpLeap || boss.param == ZorJumpToCentre || boss.param == ZorJumpEventMark;
        if (leaps && IsTick() && boss.E_TIME == TakeOffTick) TakeOff(boss);
    } else {
        Fly(boss);
        // Fly may have started attack 7 and left the air state, and then no glide runs.
        if (boss.state != EnemyStateAir) return;
    }
    bool glides = boss.param == ZorJumpGlideNear || boss.param == ZorJumpGlideFar;
    if (glides && !PhaseSlotActive()) StoryGlide(boss);
}

static void RunStateSection(EnemyRecord& boss)
{
    switch (boss.state) {
    case EnemyStateSpawned:
        if (IsTick() && boss.E_TIME == 1) boss.action = ZorActionGround;
        break;
    case EnemyStateGround:
        boss.action = ZorActionGround;
        // A paused boss sheds speed fast (0.5 per step), while in the fight it keeps more of it
        // (0.95).
        DampBoss(boss, PhaseSlotActive() ? ActiveGroundDamping : PauseGroundDamping);
        break;
    case EnemyStateMove: boss.action = ZorActionMove; break;
    case EnemyStateAir: RunAir(boss); break;
    default: break;
    }
}

void ZorAuraParticles(const EnemyRecord& boss)
{
    if (!IsTick()) return;
    float x = boss.E_X, y = boss.E_Y - 12;
    // Both spawns happen on tick frames only: glows on odd clock values and bursts on every third
    // value.
    if (G_TIME % 2 == 1) {
        int parameter = RandomInt(719);
        SpawnBackEffect(0, x, y, EffectZorGlow, AuraGlowLife, parameter, RandomInt(719));
    }
    if (G_TIME % 3 == 0) {
        // For G_TIME 333: 33 / 10 = 3 gives 3000, plus 333 % 90 = 63, plus 10240 makes 13303.
        int parameter = (G_TIME % 60) / 10 * 1000 + G_TIME % 90 + AuraBurstBase;
        SpawnBackEffect(0, x, y, EffectZorSpreadBurst, AuraBurstLife, parameter, RandomInt(719));
    }
}

void ZorAura(const EnemyRecord& boss)
{
    // The aura burns in battle, or when the story has set param 99, but never in score attack.
    if ((BOSS_BATTLETIME > 0 || boss.param == ZorParamAura) && ExtraMode != ExtraModeScoreAttack)
        ZorAuraParticles(boss);
}

void BossZorAct(EnemyRecord& boss)
{
    RunPhaseSection(boss);
    RunStateSection(boss);
    float steps = BossQuarterSteps();
    boss.E_X += steps * boss.E_DX;
    boss.E_Y += steps * boss.E_DY;
    if (boss.noTerrainTimer == 0) CollideEnemyWithTerrain(boss);
    ZorAura(boss);
}
