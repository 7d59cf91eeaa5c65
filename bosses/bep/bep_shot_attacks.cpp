// The stage-3 boss's attacks that fire its own shots: the charged orb, the falling bolts, the
// column beacons, the spell that opens and fills the last row, and the row-4 finisher.
#include "bosses/bep/bep_attack_steps.h"
#include "platform/random.h"
#include "player/move_effects.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

constexpr int32_t FirstTick = 1;

// A row counts as running while the boss-phase gauge slot is active.
static bool RowRuns()
{
    return GaugeSlots[GaugeSlotBossPhase].active != 0;
}

// ---- Attack 7: the charged orb ------------------------------------------------------------------

constexpr int OrbPatterns = 100;   // the orb's pattern: 100 + the loop's variant
constexpr int32_t HardChargeFrom = 24;

void BepOrb(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (BepAt(boss, 0, FirstTick)) PlaySoundEffect(SoundAct07);
    // On hard the clock jumps to 24, the tick the spark waits for on frame 1, which cuts the
    // charge short.
    if (Difficulty == 1 && (BepAt(boss, 1, FirstTick) || BepAt(boss, 5, FirstTick))) boss.E_TIME = HardChargeFrom;
    if (BepAt(boss, 1, 24)) BepSpark(boss);
    if (BepAt(boss, 2, FirstTick)) {
        // Patterns 100, 101 and 102 follow row 1's loop variant.
        SpawnEnemyShot(boss, OrbPatterns + boss.subPattern % 3, 0);
        FireShotAsIf(boss, BepActionRingStrike, 0);
        RaiseScreenShake(28);
    }
}

// ---- Attack 8: the falling bolts ----------------------------------------------------------------

constexpr int BoltsEasy = 3, BoltsHard = 8;

void BepBolts(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (BepAt(boss, 1, 24)) BepSpark(boss);
    if (!BepAt(boss, 2, FirstTick)) return;
    // Stage event 29 starts the same show with no row running: no bolts fall then.
    if (RowRuns()) {
        // Any difficulty other than 0 or 1 gets no bolts. Each bolt's index is passed as its
        // pattern.
        int count = Difficulty == 0 ? BoltsEasy : Difficulty == 1 ? BoltsHard : 0;
        for (int k = 0; k < count; k++) SpawnEnemyShot(boss, k, 0);
    }
    RaiseScreenShake(32);
    PlaySoundEffect(SoundShot04);
}

// ---- Attack 9: the column beacons ---------------------------------------------------------------

constexpr int GlowLife = 72;
// The first glow spawned lasts longest: 72, then 56, then 40.
static const int GlowLifeTotals[BepColumnCount] = {72, 56, 40};   // in the order they are spawned

// The column of the n-th glow or beacon: left to right facing right, right to left facing left.
static int ColumnInOrder(const EnemyRecord& boss, int n)
{
    // Facing 1 reverses the order, so n = 0 gives the last column.
    return boss.facing ? BepColumnCount - 1 - n : n;
}

void BepBeacons(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (BepAt(boss, 0, FirstTick)) PlaySoundEffect(SoundAct07);
    if (BepAt(boss, 2, FirstTick))
        for (int n = 0; n < BepColumnCount; n++) {
            int column = ColumnInOrder(boss, n);
            // Columns 0, 1 and 2 stand at the centre minus the spacing, the centre, and the centre
            // plus the spacing.
            float x = (float)(MapHalfWidth - BepColumnSpacing + BepColumnSpacing * column);
            SpawnGlowEffect(x, boss.E_Y - 28, GlowLife, GlowLifeTotals[n], 0);
        }
    // Frames 4, 5 and 6 each fire one beacon, in the same column order as the glows.
    for (int frame = 4; frame <= 6; frame++)
        if (BepAt(boss, frame, FirstTick)) SpawnEnemyShot(boss, ColumnInOrder(boss, frame - 4), 0);
}

// ---- Attack 10: the spell -----------------------------------------------------------------------

constexpr int32_t RowChargeTicks = 48, EntryChargeTicks = 360, GatherUntil = 288;
constexpr int32_t BlastTick = 150;
constexpr uint8_t BlastFrame = 5;
constexpr int LastRow = 5;
constexpr int RumbleCap = 16;
constexpr int SpellGlows = 5, SpellGlowStep = 90, SpellGlowRadius = 112, SpellGlowLife = 180;
constexpr int VolleyEasy = 8, VolleyHard = 12;

static void FlareAt(const EnemyRecord& boss, int base, bool upward)
{
    int parameter = base + RandomInt(40);
    // Upward angles count up from 30, and downward ones count down from 330.
    int angle = upward ? 30 + RandomInt(90) : 330 - RandomInt(90);
    SpawnFrontEffect(0, boss.E_X, boss.E_Y - 12, EffectBepAttackGlow, 64, parameter, angle);
}

// The entry spell's charge: flares and a rumble that grows.
static void EntryCharge(EnemyRecord& boss)
{
    boss.guardFlash = 2;
    if (boss.frame != 1 || !IsTick()) return;
    int32_t t = boss.E_TIME;
    if (t == 180 || t == 240) FlareAt(boss, 80, true);
    if (t == 210) FlareAt(boss, 80, false);
    if (t == 270) {
        FlareAt(boss, 100, false);
        FlareAt(boss, 100, true);
    }
    // The rumble is only raised, never lowered. For example, t 181 gives 12, and from t 240 on the
    // value reaches the cap of 16.
    if (t % 4 == 1) {
        int v = t / 16 + 1;
        if (ScreenShakeCounter < v) ScreenShakeCounter = v < RumbleCap ? v : RumbleCap;
    }
}

static void SpellFlash(const EnemyRecord& boss)
{
    int parameter = RandomInt(2);
    SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectBepAttackFlash, 12, parameter, RandomInt(719));
}

static void Volley(const EnemyRecord& boss)
{
    int count = Difficulty == 0 ? VolleyEasy : Difficulty == 1 ? VolleyHard : 0;
    // Each volley gets its own run of indices. For example, on hard with param 5 the shots take 12
    // to 23.
    for (int k = 0; k < count; k++) FireShotAsIf(boss, BepActionVolley, count * (boss.param / 4) + k);
    MoveZoomBlur(boss.E_X, boss.E_Y + 12);
    RaiseScreenShake(12);
    // Volleys come on param 1, 5, 9 and so on, so this sound plays on every fourth volley.
    if (boss.param % 16 == 1) PlaySoundEffect(SoundAct17);
}

static void Blast(EnemyRecord& boss)
{
    SpawnEnemyShot(boss, 0, 0);
    Flash(8, 8);
    SlowMotion = 32;
    RaiseScreenShake(20);
    PlaySoundEffect(SoundAct18);
    for (int i = 0; i < 8; i++) SpellFlash(boss);
}

void BepSpell(EnemyRecord& boss)
{
    // In a row, frame 1 ends at tick 48, so the entry's switch to row 5 at tick 360 is only
    // reached when no row runs.
    bool inRow = RowRuns();
    if (!inRow) EntryCharge(boss);
    if (inRow && BepAt(boss, 1, 24)) BepSpark(boss);
    BrakeBoss(boss);
    if (BepAt(boss, 0, FirstTick)) PlaySoundEffect(SoundAct07);
    if (boss.frame <= 1 && boss.E_TIME < GatherUntil && IsTick() && G_TIME % 3 == 1) {
        int parameter = 30 + RandomInt(80);
        SpawnBackEffect(0, boss.E_X, boss.E_Y - 28, EffectBossAttackGlow, 24, parameter, RandomInt(719));
    }
    if (inRow && BepAt(boss, 1, RowChargeTicks)) {
        boss.frame = 2;
        boss.E_TIME = 0;
    }
    if (BepAt(boss, 1, EntryChargeTicks)) EnterBoss(boss, LastRow);
    if (BepAt(boss, 2, FirstTick))
        for (int i = 0; i < SpellGlows; i++) {
            int a = SpellGlowStep * i;
            SpawnGlowEffect(boss.E_X + SpellGlowRadius * CosTable[a], boss.E_Y + 12 + SpellGlowRadius * NegSinTable[a],
                            SpellGlowLife, SpellGlowLife, 0);
        }
    // param counts ticks from frame 2 on. It paces the volleys (every 4) and the flashes (every 3)
    // until the blast on frame 5 at tick 150.
    if (boss.frame >= 2 && IsTick()) boss.param++;
    if (boss.frame <= BlastFrame && boss.E_TIME <= BlastTick && IsTick()) {
        if (boss.param % 4 == 1) Volley(boss);
        if (boss.param % 3 == 1) SpellFlash(boss);
    }
    if (BepAt(boss, BlastFrame, BlastTick)) Blast(boss);
}

// ---- Attack 16: the row-4 finisher --------------------------------------------------------------

constexpr int32_t FinisherAt = 48;
constexpr int EmitterPatterns = 100, Emitters = 3;
constexpr float FieldY = 800.0f, FieldAside = 80.0f;
constexpr int FieldLife = 1000;

void BepFinisher(EnemyRecord& boss)
{
    if (!IsTick() || boss.E_TIME != FinisherAt) return;
    for (int p = EmitterPatterns; p < EmitterPatterns + Emitters; p++) SpawnEnemyShot(boss, p, 0);
    // Facing 0 places the field 80 px right of the centre, and facing 1 places it 80 px left.
    // EffectBepFieldUpdate keeps it alive while the boss fights, and its drawing fades above 940.
    float x = (float)MapHalfWidth + FieldAside - 2 * FieldAside * boss.facing;
    SpawnBackEffect(0, x, FieldY, EffectBepField, FieldLife, boss.facing, 0);
    RaiseScreenShake(32);
    boss.subPattern = 0;
}
