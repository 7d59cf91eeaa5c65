// The stage-4 boss's two summon attacks: the chain of sixteen summons it rides through the arena
// (attack 0, the play of row 0) and the formation of twenty-two it directs from above the arena
// centre (attack 5, the play of row 2). Neither ends by itself; the phase end takes the boss out.
// The summons are read and commanded only while their records hold live summons.
#include <cmath>
#include <initializer_list>
#include "bosses/kav/kav_attacks.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

// Runs two summon attacks, each driven once per step through the boss's clock E_TIME, with its
// param naming the current variant or step. KavSummonChain starts a cycle on tick 1 by filling the
// chain. It picks a variant on tick 2 and has the boss ride the lead from tick 60. Each variant's
// schedule then fires shots and restarts the cycle at its own end time. KavFormation first runs
// Approach, which calls up the formation and settles the boss. It then loops through patrol,
// strike, gather/pillar and sweep/slam steps, giving the arms orders through their subPattern. In
// both attacks, a held summon stops the clock by counting E_TIME back down each tick.
constexpr int32_t FirstTick = 1;

// Only raises the counter, never shortens it: with SlowMotion at 30, a call for 24 leaves it at
// 30.
static void RaiseSlowMotion(int32_t atLeast)
{
    if (SlowMotion < atLeast) SlowMotion = atLeast;
}

// True on every other tick, the ones with an odd boss clock; this halves the rate of the bolts
// gated by it.
static bool OddTick(const EnemyRecord& boss)
{
    return IsTick() && boss.E_TIME % 2 == 1;
}

// Within 128 px of the summon sideways: the player stands by it.
constexpr float BesideWithin = 128.0f;

// Compares x only, so height is ignored; false when the record holds no live summon.
static bool PlayerBeside(int record)
{
    const EnemyRecord* summon = KavSummonAt(record);
    return summon && std::fabs(Player.x - summon->E_X) < BesideWithin;
}

// ---- Attack 0: riding the chain ------------------------------------------------------------------

enum ChainVariant : int16_t { ChainWave = 0, ChainCircle = 1, ChainRise = 2, ChainTwoEnds = 3 };
// Outside the variant range 0..3, so ChooseVariant reads it as a cycle that just entered the row
// and always opens with the wave.
constexpr int16_t ChainAfterEntry = 9;          // the param of a cycle that entered the row
constexpr int32_t ChainPlacedAt = 2, ChainRideFrom = 60;
// Below y 500 the boss flashes whether or not a row runs; above it, it flashes only while no row
// is active.
constexpr float ChainUnderFloorFrom = 500.0f;   // below this the boss is out of reach: it flashes
constexpr int ChainBodyAction = KavActionChainBody, ChainOpeningPattern = 1;
constexpr int ChainTalk = 31, ChainTalkFlag = 0;

// Sixteen summons into the free records of 1..16: the summon of param p lands in record 16 - p.
static void FillChain()
{
    // k runs 1..KavChainLength, so the params count down from KavChainLength - 1 to 0.
    for (int k = 1; k <= KavChainLength; k++) KavSummonInto(k, 300, 399, 900, 50, (int16_t)(KavChainLength - k));
}

// While no row runs, a cycle's start enters the row (the first one does; the slot is on after).
static bool EnterChainRow(EnemyRecord& boss)
{
    // Once a row is active, nothing is entered and param is left for the caller to set.
    if (KavSlotActive()) return false;
    EnterBoss(boss, 4 - boss.phaseGroup);
    boss.param = ChainAfterEntry;
    return true;
}

static void StartChainCycle(EnemyRecord& boss)
{
    // When a row already runs, param becomes 2 plus RandomInt(1); on tick 2 ChooseVariant reads it
    // as the variant just finished and picks the next one from it.
    if (!EnterChainRow(boss)) boss.param = (int16_t)(2 + RandomInt(1));
    boss.subPattern = 0;
    FillChain();
}

// The cycle starts again: the chain is refilled and the row entered again while none runs, but
// the variant the cycle ends with picks the next one.
static void RestartChainCycle(EnemyRecord& boss)
{
    // The clock goes back to the first tick, so placement on tick 2 and the schedules run again.
    // Param keeps the finished variant, so ChooseVariant picks its successor from it.
    boss.E_TIME = FirstTick;
    EnterChainRow(boss);
    boss.subPattern = 0;
    FillChain();
}

static void PlaceSummon(int record, float x, float y)
{
    // Does nothing if the record no longer holds a live summon.
    EnemyRecord* summon = KavSummonAt(record);
    if (!summon) return;
    summon->E_X = x;
    summon->E_Y = y;
}

static void PlaceWave(EnemyRecord& boss, bool fromRight)
{
    boss.param = ChainWave;
    boss.facing = fromRight ? 1 : 0;
    PlaceSummon(KavChainLead, fromRight ? (float)(MapWidth - 250) : 250.0f, (float)MapHeight);
}

static void PlaceCircle(EnemyRecord& boss)
{
    boss.param = ChainCircle;
    // Enters from the side away from the player: with the player on the left half, the lead starts
    // 100 px beyond the right wall at y 200.
    bool fromRight = Player.x <= (float)MapHalfWidth;
    boss.facing = fromRight ? 1 : 0;
    PlaceSummon(KavChainLead, fromRight ? (float)(MapWidth + 100) : -100.0f, 200.0f);
}

static void PlaceRise(EnemyRecord& boss)
{
    boss.param = ChainRise;
    // Facing is left as it was; only the lead's x follows the player.
    PlaceSummon(KavChainLead, Player.x, (float)MapHeight);
}

// Both ends come up from below at opposite walls, margin px in from the near one.
static void PlaceTwoEnds(EnemyRecord& boss, float margin)
{
    boss.param = ChainTwoEnds;
    // With the player on the right half, the tail comes up margin px from the left wall and the
    // lead 50 px from the right wall, both 100 px below the map.
    bool fromRight = Player.x >= (float)MapHalfWidth;
    boss.facing = fromRight ? 1 : 0;
    float near = margin, far = (float)(MapWidth - 50), y = (float)(MapHeight + 100);
    PlaceSummon(KavChainTail, fromRight ? near : far, y);
    PlaceSummon(KavChainLead, fromRight ? far : near, y);
}

// The next variant follows from the param the cycle came in with.
static void ChooseVariant(EnemyRecord& boss)
{
    // The order runs: after entry a wave from the boss's half, wave to circle, circle to rise or
    // two-ends at 30, rise to two-ends at 50 or a wave, two-ends to a wave or rise. Any other
    // param places nothing.
    bool playerLeft = Player.x <= (float)MapHalfWidth;
    switch (boss.param) {
    case ChainAfterEntry: PlaceWave(boss, boss.E_X >= (float)MapHalfWidth); break;
    case ChainWave: PlaceCircle(boss); break;
    case ChainCircle:
        if (RandomInt(1) == 0) PlaceRise(boss);
        else PlaceTwoEnds(boss, 30);
        break;
    case ChainRise:
        if (RandomInt(1) == 0) PlaceTwoEnds(boss, 50);
        else PlaceWave(boss, playerLeft);
        break;
    case ChainTwoEnds:
        if (RandomInt(1) == 0) PlaceWave(boss, playerLeft);
        else PlaceRise(boss);
        break;
    default: break;
    }
}

// The boss sits on the lead: on its back in the wave, else 64 px along its heading turned back.
static void RideTheLead(EnemyRecord& boss)
{
    // Hidden was set on tick 2; clearing it on every ride step shows the boss from tick 60 on.
    boss.hidden = 0;
    const EnemyRecord* lead = KavSummonAt(KavChainLead);
    if (!lead) return;
    if (boss.param == ChainWave) {
        // With facing 0 the boss sits 32 px right of the lead, with facing 1 32 px left, always 52
        // px above it.
        boss.E_X = lead->E_X + 32 - 64 * boss.facing;
        boss.E_Y = lead->E_Y - 52;
        return;
    }
    // The heading read unsigned, as the chain itself swims by it.
    int a = WrapHalfDegree((int)(uint16_t)lead->angle - 360 * boss.facing + 900);
    // Indexes the trig tables with the wrapped heading to sit 64 px out from the lead.
    boss.E_X = lead->E_X + 64 * CosTable[a];
    boss.E_Y = lead->E_Y + 64 * NegSinTable[a];
}

static void Travel(EnemyRecord& boss)
{
    // SubPattern was zeroed on tick 2, so while travelling it counts the travel ticks since then;
    // Wait leaves it.
    boss.speedParam = 1.0f;
    if (IsTick()) boss.subPattern++;
}

static void Wait(EnemyRecord& boss)
{
    boss.speedParam = 0.0f;
}

// The tail's height gates the hard difficulty's bolts: only while it is between the bounds.
static bool TailBetween(float above, float below)
{
    // False when no tail record is live, which stops the bolts.
    const EnemyRecord* tail = KavSummonAt(KavChainTail);
    return tail && tail->E_Y > above && tail->E_Y < below;
}

static void HardBolts(EnemyRecord& boss, float above, float below)
{
    // Hard difficulty only: a pattern 100 shot from the boss on every other tick, and only while
    // the tail is inside the band.
    if (Difficulty == 1 && OddTick(boss) && TailBetween(above, below)) SpawnEnemyShot(boss, 100, 0);
}

static void Curse(EnemyRecord& boss, int pattern)
{
    FireShotAsIf(boss, KavActionCurseMark, pattern);
    RaiseScreenShake(12);
}

static void WaveSchedule(EnemyRecord& boss)
{
    // The wave travels to tick 121 and waits from 122 to 301. Mark 1 fires at 152. Easy gets one
    // curse at 200; hard gets five at 200, 212, 224, 236 and 248, with patterns 100 to 104. The
    // wave then travels again with bolts.
    int32_t t = boss.E_TIME;
    if (t <= 121) {
        Travel(boss);
    } else if (t <= 301) {
        Wait(boss);
        if (KavTickAt(boss, 152)) FireShotAsIf(boss, KavActionCurseMark, 1);
        if (Difficulty == 0 && KavTickAt(boss, 200)) Curse(boss, 0);
        if (Difficulty == 1 && IsTick() && t >= 200 && t <= 248 && (t - 200) % 12 == 0) Curse(boss, 100 + (t - 200) / 12);
    } else {
        Travel(boss);
        HardBolts(boss, 0, 480);
    }
    if (t >= 540) RestartChainCycle(boss);
}

static void Spray(EnemyRecord& boss)
{
    // Twenty-eight shots, patterns 2 through 29, in one step.
    for (int p = 2; p <= 29; p++) SpawnEnemyShot(boss, p, 0);
}

static void CircleSchedule(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    if (t <= 369) {
        Travel(boss);
        // From tick 71, a pattern 0 shot every other tick, but only while the boss is above y 480.
        if (t >= 71 && OddTick(boss) && boss.E_Y < 480) SpawnEnemyShot(boss, 0, 0);
        if (Difficulty == 0 && KavTickAt(boss, 170)) Spray(boss);
        if (Difficulty == 1 && t >= 71) {
            const EnemyRecord* tail = KavSummonAt(KavChainTail);
            if (OddTick(boss) && tail && tail->E_Y < 640) SpawnEnemyShot(boss, 100, 0);
            // Hard adds a full spray on every fourth tick (t % 4 == 1) and bolts while the tail is
            // above y 640.
            if (IsTick() && t % 4 == 1) Spray(boss);
        }
        // Not to a player already knocked about.
        if (KavTickAt(boss, 210) && Player.state < PlayerStateHurt) BossTalkLine(ChainTalk, ChainTalkFlag);
    } else {
        Wait(boss);
    }
    // Travel ends at 369, so the circle waits 30 ticks before it restarts at 400.
    if (t >= 400) RestartChainCycle(boss);
}

constexpr float RiseMarkFloorY = 524.0f, RiseMarkSkyY = 160.0f;

static void RiseSchedule(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    if (t <= 107) {
        Wait(boss);
        // At 60 the lead is moved under the player, and the glow pair marks that spot on the
        // floor.
        if (KavTickAt(boss, 60)) {
            if (EnemyRecord* lead = KavSummonAt(KavChainLead)) lead->E_X = Player.x;
            KavGlowPair(Player.x, RiseMarkFloorY);
        }
        // Keyed to the global clock and not to ticks, so this shake keeps its rhythm while a held
        // summon freezes the boss's clock.
        if (t >= 60 && G_TIME % 8 == 1) RaiseScreenShake(6);
    } else if (t <= 257) {
        Travel(boss);
        if (KavTickAt(boss, 108)) {
            // At 108, fifteen chain-body shots, patterns 2 through 16.
            for (int p = 2; p <= 16; p++) FireShotAsIf(boss, ChainBodyAction, p);
        }
        HardBolts(boss, -120, 550);
    } else if (t <= 317) {
        Wait(boss);
        if (KavTickAt(boss, 288)) {
            // At 288 the lead is put 200 px above the top, over the player; the glow marks the sky
            // point below it.
            PlaceSummon(KavChainLead, Player.x, -200);
            KavGlowPair(Player.x, RiseMarkSkyY);
        }
    } else {
        Travel(boss);
        HardBolts(boss, 0, 640);
    }
    if (t >= 588) RestartChainCycle(boss);
}

static void TwoEndsSchedule(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    // Travels before tick 90 and from 360 on, waits in between, and restarts at 450.
    if (t <= 89 || t >= 360) {
        Travel(boss);
    } else {
        Wait(boss);
        const EnemyRecord* tail = KavSummonAt(KavChainTail);
        // On hard, a flash appears 80 px above the tail at 140, and the curse with pattern 300
        // follows 24 ticks later at 164.
        if (Difficulty == 1 && KavTickAt(boss, 140) && tail) {
            int angle = RandomInt(719);
            SpawnFrontEffect(0, tail->E_X, tail->E_Y - 80, EffectKavFlash, 16, 0, angle);
        }
        if (Difficulty == 1 && KavTickAt(boss, 164)) Curse(boss, 300);
        // Pattern 0 shots on every other tick from 121 to 329, on any difficulty.
        if (t >= 121 && t <= 329 && OddTick(boss)) SpawnEnemyShot(boss, 0, 0);
    }
    if (t >= 450) RestartChainCycle(boss);
}

static void ChainSchedule(EnemyRecord& boss)
{
    switch (boss.param) {
    case ChainWave: WaveSchedule(boss); break;
    case ChainCircle: CircleSchedule(boss); break;
    case ChainRise: RiseSchedule(boss); break;
    case ChainTwoEnds: TwoEndsSchedule(boss); break;
    default: break;
    }
}

void KavSummonChain(EnemyRecord& boss)
{
    if (boss.E_Y > ChainUnderFloorFrom) boss.guardFlash = 2;
    else boss.guardFlash = KavSlotActive() ? -2 : 2;
    BrakeBoss(boss);
    boss.frame = 0;
    boss.noTerrainTimer = 4;
    if (KavTickAt(boss, FirstTick)) StartChainCycle(boss);
    // A struck summon stops the whole chain, the boss's clock with it.
    if (boss.E_TIME >= ChainPlacedAt && KavSummonsHeld(KavChainLength)) {
        if (IsTick()) boss.E_TIME--;
        return;
    }
    // Tick 2 stops the boss, hides it and picks the variant, which sets param and places the ends
    // before the opening body shot.
    if (KavTickAt(boss, ChainPlacedAt)) {
        boss.E_DX = boss.E_DY = 0;
        boss.subPattern = 0;
        boss.hidden = 1;
        ChooseVariant(boss);
        FireShotAsIf(boss, ChainBodyAction, ChainOpeningPattern);
    }
    // The shakes from tick 21 to 59 mark the chain rising; the circle enters from off-screen at y
    // 200 and has none.
    if (boss.param != ChainCircle && boss.E_TIME > 20 && boss.E_TIME < ChainRideFrom && G_TIME % 8 == 1)
        RaiseScreenShake(6);
    if (boss.E_TIME >= ChainRideFrom) RideTheLead(boss);
    ChainSchedule(boss);
}

// ---- Attack 5: directing the formation -----------------------------------------------------------

constexpr int FormationBase = 1, FormationLeftArm = 16, FormationRightArm = 22;
// Record numbers of the two posts the strikes land by; the arms are 16 and 22 and the base is 1.
constexpr int FormationLeftPost = 5, FormationRightPost = 10;
// Orders written into an arm's subPattern; 0 there means idle.
constexpr int16_t Barrage = 1, HeavyOrb = 200;
// FormationHeld goes into the boss's and the base's subPattern; the leans are written at a
// strike's first tick.
constexpr int16_t FormationHeld = 100, LeanRight = 75, LeanLeft = 125;
constexpr float HoverY = 96.0f, SettleY = 222.0f, StrikeY = 252.0f, SweepY = 64.0f, SlamY = 160.0f;
enum FormationStep : int16_t { PatrolIn = 0, PatrolA = 1, PatrolB = 2, StrikeLeft = 3, StrikeRight = 4,
                               Gather = 5, Pillar = 6, Sweep = 7, Slam = 8 };
// The patrol loops every 240 ticks: the turn sets the clock to 14, the check runs at 134 and the
// turn again at 254. Param switches between A and B at 14, 134 and 254.
constexpr int32_t PatrolLoop = 14, PatrolResume = 134;

static void Command(int record, int16_t order)
{
    // With no live summon, neither the order nor the sound is given.
    EnemyRecord* summon = KavSummonAt(record);
    if (!summon) return;
    summon->subPattern = order;
    PlaySoundEffect(SoundAct07);
}

// SummonIdle and SummonBusy are both false for a record with no live summon, so they are not each
// other's negation.
static bool SummonIdle(int record)
{
    const EnemyRecord* summon = KavSummonAt(record);
    return summon && summon->subPattern == 0;
}

static bool SummonBusy(int record)
{
    const EnemyRecord* summon = KavSummonAt(record);
    return summon && summon->subPattern != 0;
}

static void SetBaseOrder(int16_t order)
{
    if (EnemyRecord* base = KavSummonAt(FormationBase)) base->subPattern = order;
}

static void Switch(EnemyRecord& boss, int16_t step)
{
    boss.param = step;
    boss.E_TIME = 0;
}

// Sets the shake counter and slow motion outright instead of raising them.
static void Settle(EnemyRecord& boss)
{
    boss.E_DY = 0;
    boss.E_Y = SettleY;
    ScreenShakeCounter = 20;
    SlowMotion = 36;
    boss.subPattern = FormationHeld;
    SetBaseOrder(FormationHeld);
    PlaySoundEffect(SoundAct10);
}

static void Approach(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    if (t < 240) {
        // Before tick 240 the boss eases toward y 96 by 1/80 of the gap per step; after that it
        // falls faster each quarter step.
        boss.E_DY = (HoverY - boss.E_Y) / 80;
        if (IsTick() && t >= 61 && t <= 149) {
            if (t % 8 == 1) RaiseScreenShake(12);
            if (t % 16 == 1) PlaySoundEffect(SoundAct25);
        }
    } else if (boss.E_Y < SettleY) {
        boss.E_DY += 0.03f * BossQuarterSteps();
    } else if (boss.E_DY > 0) {
        // Settle zeroes E_DY, so this branch fires once, on the first step the falling boss
        // reaches y 222.
        Settle(boss);
    }
    if (KavTickAt(boss, 24)) {
        SpawnAmbientEffect(AmbientKavField, boss.index);
        PlaySoundEffect(SoundAct07);
    }
    if (KavTickAt(boss, 48)) {
        // At 48 the row is entered if none runs, param is set to PatrolIn, and summon k gets param
        // k - 1, all placed 500 px left of centre.
        if (!KavSlotActive()) EnterBoss(boss, 4 - boss.phaseGroup);
        boss.param = 0;
        boss.subPattern = 0;
        for (int k = 1; k <= KavFormationSize; k++)
            KavSummonInto(k, (float)(MapHalfWidth - 500), 999, 900, 50, (int16_t)(k - 1));
    }
}

static bool PlayerOverCentre(float within)
{
    // Within the given px of the centre horizontally, and above y 224.
    return std::fabs(Player.x - (float)MapHalfWidth) < within && Player.y < 224;
}

static void PatrolCheck(EnemyRecord& boss)
{
    // The centre check comes first; only then does an idle arm beside the player get a barrage.
    if (PlayerOverCentre(500)) {
        Switch(boss, Gather);
    } else if (PlayerBeside(FormationLeftArm) && SummonIdle(FormationLeftArm)) {
        Command(FormationLeftArm, Barrage);
    } else if (PlayerBeside(FormationRightArm) && SummonIdle(FormationRightArm)) {
        Command(FormationRightArm, Barrage);
    }
}

// The patrol's full turn: strike at the post the player stands by, or set the arms on it.
static void PatrolTurn(EnemyRecord& boss)
{
    // The clock is reset before any Switch, so a Switch made below sets it to 0 again.
    boss.E_TIME = PatrolLoop;
    if (PlayerOverCentre(400)) {
        Switch(boss, Gather);
    } else if (PlayerBeside(FormationLeftPost)) {
        Switch(boss, StrikeLeft);
        if (SummonIdle(FormationRightArm)) Command(FormationRightArm, HeavyOrb);
    } else if (PlayerBeside(FormationRightPost)) {
        Switch(boss, StrikeRight);
        if (SummonIdle(FormationLeftArm)) Command(FormationLeftArm, HeavyOrb);
    }
    // Gathering, or either arm busy, ends the turn here with no further orders.
    if (boss.param == Gather || SummonBusy(FormationLeftArm) || SummonBusy(FormationRightArm)) return;
    if (PlayerBeside(FormationLeftArm)) Command(FormationLeftArm, Barrage);
    else if (PlayerBeside(FormationRightArm)) Command(FormationRightArm, Barrage);
    // Near a wall, the heavy orb comes from the arm on the opposite side.
    if (Player.x < 300 && SummonIdle(FormationRightArm)) {
        Command(FormationRightArm, HeavyOrb);
    } else if (Player.x > (float)(MapWidth - 300) && SummonIdle(FormationLeftArm)) {
        Command(FormationLeftArm, HeavyOrb);
    } else if (std::fabs(Player.x - (float)MapHalfWidth) < BesideWithin) {
        // Near the centre: close in height brings the gather, below half life the sweep, else a
        // heavy orb from the arm on the side away from the player.
        if (std::fabs(Player.y - boss.E_Y) < 96) Switch(boss, Gather);
        else if (boss.E_LIFE < 0.5f * (float)boss.lifeMax) Switch(boss, Sweep);
        else Command(Player.x <= (float)MapHalfWidth ? FormationRightArm : FormationLeftArm, HeavyOrb);
    }
}

// 224 squared, compared with the squared distance so no root is taken.
constexpr int32_t CloseSquared = 50176;   // 224 px

static void Patrol(EnemyRecord& boss)
{
    boss.subPattern = FormationHeld;
    SetBaseOrder(FormationHeld);
    // Bobs the boss up and down on a cosine of three times its clock, 0.1 px per step at most.
    boss.E_DY = -0.1f * CosTable[(3 * boss.E_TIME + 180) % HalfDegreeTurn];
    if (!IsTick()) return;
    int32_t t = boss.E_TIME;
    if (t == 1 || t % 120 == 14) boss.param = boss.param == PatrolA ? PatrolB : PatrolA;
    // On hard at tick 160, a player within 224 px sees a flash and an emitter glow at the boss;
    // nothing is fired here.
    if (Difficulty == 1 && t == 160) {
        float dx = Player.x - boss.E_X, dy = Player.y - boss.E_Y;
        if (dx * dx + dy * dy < (float)CloseSquared) {
            int parameter = RandomInt(6);
            SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectBossAttackFlash, 16, parameter, RandomInt(719));
            SpawnFrontEffect(0, boss.E_X, boss.E_Y - 12, EffectKavShotEmitter, 40, 0, 0);
        }
    }
    if (t == PatrolResume) PatrolCheck(boss);
    if (t == 254) PatrolTurn(boss);
}

static void Strike(EnemyRecord& boss)
{
    bool left = boss.param == StrikeLeft;
    EnemyRecord* post = KavSummonAt(left ? FormationLeftPost : FormationRightPost);
    if (KavTickAt(boss, FirstTick)) {
        boss.E_DY = 0;
        // A missing post gives d = 0, so no lean is set.
        float d = post ? Player.x - post->E_X : 0.0f;
        if (post && std::fabs(d) >= 40) {
            // Only with the player at least 40 px from the post. The left strike leans the boss
            // itself, the right one leans the base.
            if (left) boss.subPattern = d > 0 ? LeanRight : LeanLeft;
            else if (EnemyRecord* base = KavSummonAt(FormationBase)) base->subPattern = d > 0 ? LeanLeft : LeanRight;
        }
    }
    if (KavTickAt(boss, 60)) {
        // The strike shot takes param, 3 or 4, as its pattern, and the boss drops at 0.9 px per
        // step.
        FireShotAsIf(boss, KavActionSummonStrike, boss.param);
        boss.E_DY = 0.9f;
    }
    if (KavTickAt(boss, 68)) {
        // At 68 the boss is pinned at y 252, and debris falls 80 px below the post.
        boss.E_Y = StrikeY;
        boss.E_DY = 0;
        RaiseScreenShake(24);
        if (post) KavDebris(post->E_X, post->E_Y + 80, 0.025f, 72);
        PlaySoundEffect(SoundAct10);
    }
    if (KavTickAt(boss, 128)) {
        boss.param = PatrolA;
        // Going back at 134 makes the next patrol tick run the check, not the full turn.
        boss.E_TIME = PatrolResume;
    }
}

static void GatherStep(EnemyRecord& boss)
{
    // Eases toward y 252 by 1/120 of the gap per step. At 80, glows appear down the centre at y
    // 128, 256, 384 and 512.
    boss.E_DY = (StrikeY - boss.E_Y) / 120;
    if (KavTickAt(boss, 80)) {
        for (int k = 1; k <= 4; k++) SpawnGlowEffect((float)MapHalfWidth, 128.0f * k, 48, 0, 0);
    }
    if (KavTickAt(boss, 120)) Switch(boss, Pillar);
}

static void HardSpray(EnemyRecord& boss, int first, float flashY)
{
    if (Difficulty != 1) return;
    // Hard only: 128 shots with patterns first through first + 127.
    for (int p = first; p < first + 128; p++) FireShotAsIf(boss, KavActionChainRide, p);
    SpawnFrontEffect(0, boss.E_X, flashY, EffectKavShotEmitter, 15, 0, 0);
}

static void PillarStep(EnemyRecord& boss)
{
    boss.E_Y = StrikeY;
    boss.E_DY = 0;
    if (KavTickAt(boss, FirstTick)) {
        // At the first tick, two guards with patterns 15 and 21, then the centre pillar at 9; the
        // hard spray takes patterns 200 to 327.
        FireShotAsIf(boss, KavActionPillarGuard, 15);
        FireShotAsIf(boss, KavActionPillarGuard, 21);
    }
    if (KavTickAt(boss, 9)) {
        FireShotAsIf(boss, KavActionCentrePillar, 0);
        SpawnBackEffect(0, boss.E_X, boss.E_Y - 28, EffectKavAttackFlash, 12, 0, 0);
        RaiseScreenShake(24);
        RaiseSlowMotion(24);
        HardSpray(boss, 200, boss.E_Y - 12);
    }
    if (KavTickAt(boss, 128)) {
        boss.param = PatrolA;
        boss.E_TIME = PatrolResume;
    }
}

static void SweepStep(EnemyRecord& boss)
{
    // Eases up toward y 64; at 80, ten glows appear along y 512 at x 0 to 1152.
    boss.E_DY = (SweepY - boss.E_Y) / 120;
    if (KavTickAt(boss, FirstTick)) {
        RaiseScreenShake(16);
        PlaySoundEffect(SoundAct10);
    }
    if (KavTickAt(boss, 80)) {
        for (int i = 0; i < 10; i++) SpawnGlowEffect(128.0f * i, 512.0f, 48, 0, 0);
    }
    if (KavTickAt(boss, 120)) Switch(boss, Slam);
}

// The slam's dust runs both ways along the floor from the centre; chips fly up all across it.
static void SlamDust()
{
    // k = 0 puts one puff at the centre and each later k one on each side 32 px out, so 29 puffs
    // reach 448 px either way.
    for (int k = 0; k <= 14; k++) {
        for (int side : {1, -1}) {
            if (k == 0 && side < 0) continue;
            int angle = 175 + RandomInt(10);
            float speed = 0.5f + 0.025f * (float)RandomInt(8);
            int parameter = 48 + RandomInt(24);
            SpawnMovingBackEffect(angle, (float)(MapHalfWidth + 32 * k * side), 524, speed, EffectPuff, 24, 1, parameter, 0);
        }
    }
    // Twenty chips, one in each 60 px band, spread randomly across its first 50 px.
    for (int i = 0; i < 20; i++) {
        int angle = 120 + RandomInt(120);
        int parameter = RandomInt(3);
        float speed = 0.25f + 0.025f * (float)RandomInt(48);
        float x = 60.0f * i + (float)RandomInt(50);
        SpawnMovingBackEffect(angle, x, 532, speed, EffectArcChipLarge, 48, 1, parameter, 0);
    }
}

static void SlamStep(EnemyRecord& boss)
{
    // Falls at 3 px per step from tick 1 and is pinned at y 160 on tick 9, where the slam fires
    // its shot and the hard spray with patterns 400 to 527.
    if (KavTickAt(boss, FirstTick)) boss.E_DY = 3.0f;
    if (KavTickAt(boss, 9)) {
        boss.E_DY = 0;
        boss.E_Y = SlamY;
        SpawnEnemyShot(boss, 0, 0);
        SlamDust();
        RaiseScreenShake(28);
        RaiseSlowMotion(48);
        HardSpray(boss, 400, 580);
    }
    // Set once at 104: from 160 the rate is 62/96, about 0.65 px per step, and at 128 the boss is
    // snapped to exactly 222.
    if (KavTickAt(boss, 104)) boss.E_DY = (SettleY - boss.E_Y) / 96;
    if (KavTickAt(boss, 128)) {
        boss.E_Y = SettleY;
        boss.param = PatrolB;
        boss.E_DY = 0;
        // Back at tick 14 with param B, so the next check comes 120 ticks later.
        boss.E_TIME = PatrolLoop;
        RaiseScreenShake(16);
        PlaySoundEffect(SoundAct10);
    }
}

void KavFormation(EnemyRecord& boss)
{
    // The freeze applies only while a row is active; without one the boss flashes and the steps
    // run on.
    if (KavSlotActive()) {
        boss.guardFlash = -2;
        if (KavSummonsHeld(KavFormationSize)) {
            if (IsTick()) boss.E_TIME--;
            return;
        }
    } else {
        boss.guardFlash = 2;
    }
    KavBrakeX(boss);
    // While frame is 0, only the approach runs, whatever param holds.
    if (boss.frame == 0) {
        Approach(boss);
        return;
    }
    switch (boss.param) {
    case PatrolIn:
    case PatrolA:
    case PatrolB: Patrol(boss); break;
    case StrikeLeft:
    case StrikeRight: Strike(boss); break;
    case Gather: GatherStep(boss); break;
    case Pillar: PillarStep(boss); break;
    case Sweep: SweepStep(boss); break;
    case Slam: SlamStep(boss); break;
    default: break;
    }
}
