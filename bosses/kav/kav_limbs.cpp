// The frame of 22 limbs the stage-4 boss wears in its limb phases: four limbs of five or six
// records each, every record flying to its entry of the pose the boss's param names, relative to
// its limb's anchor on the boss. The two arm tips (records 16 and 22) also fire.
#include "bosses/kav/kav_summon.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// Offsets from the limb's anchor per pose and slot: slots 0-4 the lower left limb, 5-9 the lower
// right, 10-15 the upper left, 16-21 the upper right (in pose 2 slots 17-21 count as upper left).
const LimbEntry SummonLimbTable[LimbPoseCount][LimbSlotCount] = {
    {   // pose 0
        {-28, 25, 2}, {-66, 64, 2}, {-114, 86, 2}, {-120, 168, 2}, {-132, 200, 2},
        {28, 25, 3}, {66, 64, 3}, {114, 86, 3}, {120, 168, 3}, {132, 200, 3},
        {-30, -11, 0}, {-82, -24, 0}, {-140, -20, 0}, {-220, -8, 0}, {-273, 22, 0}, {-311, 65, 0},
        {30, -11, 1}, {82, -24, 1}, {140, -20, 1}, {220, -8, 1}, {273, 22, 1}, {311, 65, 1},
    },
    {   // pose 1
        {-28, 25, 2}, {-82, 48, 2}, {-134, 86, 2}, {-140, 148, 2}, {-155, 176, 2},
        {28, 25, 3}, {82, 48, 3}, {134, 86, 3}, {140, 148, 3}, {155, 176, 3},
        {-30, -11, 0}, {-88, -15, 0}, {-148, -12, 0}, {-207, 12, 0}, {-255, 74, 0}, {-291, 115, 0},
        {30, -11, 1}, {88, -15, 1}, {148, -12, 1}, {207, 12, 1}, {255, 74, 1}, {291, 115, 1},
    },
    {   // pose 2
        {-28, 25, 2}, {-84, 36, 2}, {-138, 54, 2}, {-140, 98, 2}, {-155, 146, 2},
        {28, 25, 3}, {84, 36, 3}, {138, 54, 3}, {140, 98, 3}, {155, 146, 3},
        {-30, -11, 0}, {-88, -23, 0}, {-148, -30, 0}, {-207, -26, 0}, {-225, 44, 0}, {-256, 85, 0},
        {30, -11, 1}, {88, -23, 0}, {148, -30, 0}, {207, -26, 0}, {225, 44, 0}, {256, 85, 0},
    },
    {   // pose 3
        {-28, -25, 2}, {-82, -48, 2}, {-134, -66, 2}, {-140, -8, 2}, {-155, 36, 2},
        {28, 25, 3}, {82, 48, 3}, {134, 86, 3}, {140, 148, 3}, {155, 176, 3},
        {-30, -11, 0}, {-88, -15, 0}, {-148, -12, 0}, {-207, 12, 0}, {-255, 74, 0}, {-291, 115, 0},
        {30, -11, 1}, {88, -15, 1}, {148, -12, 1}, {207, 12, 1}, {255, 74, 1}, {291, 115, 1},
    },
    {   // pose 4
        {-28, 25, 2}, {-82, 48, 2}, {-134, 86, 2}, {-140, 148, 2}, {-155, 176, 2},
        {28, -25, 3}, {82, -48, 3}, {134, -66, 3}, {140, -8, 3}, {155, 36, 3},
        {-30, -11, 0}, {-88, -15, 0}, {-148, -12, 0}, {-207, 12, 0}, {-255, 74, 0}, {-291, 115, 0},
        {30, -11, 1}, {88, -15, 1}, {148, -12, 1}, {207, 12, 1}, {255, 74, 1}, {291, 115, 1},
    },
    {   // pose 5
        {-28, 25, 2}, {-84, 36, 2}, {-138, 54, 2}, {-140, 98, 2}, {-155, 146, 2},
        {28, 25, 3}, {84, 36, 3}, {138, 54, 3}, {140, 98, 3}, {155, 146, 3},
        {-30, -11, 0}, {-88, -15, 0}, {-148, -12, 0}, {-207, 12, 0}, {-270, 46, 0}, {-291, 84, 0},
        {30, -11, 1}, {88, -15, 1}, {148, -12, 1}, {207, 12, 1}, {270, 46, 1}, {291, 84, 1},
    },
    {   // pose 6
        {-28, 25, 2}, {-84, 36, 2}, {-138, 54, 2}, {-140, 98, 2}, {-155, 146, 2},
        {28, 25, 3}, {84, 36, 3}, {138, 54, 3}, {140, 98, 3}, {155, 146, 3},
        {-30, -11, 0}, {-70, -5, 0}, {-110, 8, 0}, {-108, 52, 0}, {-38, 78, 0}, {14, 84, 0},
        {30, -11, 1}, {70, -5, 1}, {110, 8, 1}, {108, 52, 1}, {38, 78, 1}, {-14, 84, 1},
    },
    {   // pose 7
        {-28, -25, 2}, {-38, -48, 2}, {-52, -66, 2}, {-36, -8, 2}, {-32, 36, 2},
        {28, -25, 3}, {38, -48, 3}, {52, -66, 3}, {36, -8, 3}, {32, 36, 3},
        {-30, -11, 0}, {-88, -23, 0}, {-148, -30, 0}, {-227, -26, 0}, {-290, -10, 0}, {-340, -10, 0},
        {30, -11, 1}, {88, -23, 1}, {148, -30, 1}, {227, -26, 1}, {290, -10, 1}, {340, -10, 1},
    },
    {   // pose 8
        {-28, 25, 2}, {-18, 76, 2}, {-18, 130, 2}, {4, 190, 2}, {0, 238, 2},
        {28, 25, 3}, {18, 76, 3}, {18, 130, 3}, {-4, 190, 3}, {0, 238, 3},
        {-30, -11, 0}, {-88, -28, 0}, {-148, -40, 0}, {-227, -56, 0}, {-290, -70, 0}, {-340, -90, 0},
        {30, -11, 1}, {88, -28, 1}, {148, -40, 1}, {227, -56, 1}, {290, -70, 1}, {340, -90, 1},
    },
};

struct LimbAnchor {
    int16_t x, y;
    uint8_t facing;
};
// By limb: 0 upper left, 1 upper right, 2 lower left, 3 lower right; left limbs face right.
static const LimbAnchor LimbAnchors[4] = {{-74, -40, 0}, {74, -40, 1}, {-48, 56, 0}, {48, 56, 1}};

constexpr int FirstTip = 16, SecondTip = 22;
constexpr int VolleyShots = 9;
constexpr int AssemblyFlight = 240, LegsAtRest = 222;

// Records 1-5 make the lower left limb, 6-10 the lower right, 11-16 the upper left, 17-22 the
// upper right; -1 for a record outside the frame.
static int LimbOfRecord(int index)
{
    if (index >= 1 && index <= 5) return 2;
    if (index >= 6 && index <= 10) return 3;
    if (index >= 11 && index <= 16) return 0;
    if (index >= 17 && index <= 22) return 1;
    return -1;
}

// Where a record's limb move starts from and aims: its offset from the anchor and the entry.
struct LimbMove {
    EnemyRecord& e;
    const EnemyRecord& boss;
    float dx, dy;     // own position minus the anchor
    int slot;
    int pose;         // the boss's param
};

// The legs stretch with the boss's stance: in poses 1..4 the lower left limb's x offsets scale
// by the boss's subPattern and the lower right's by record 1's, in whole percent.
static LimbEntry Entry(const LimbMove& m, int pose, int limbPose)
{
    LimbEntry entry = SummonLimbTable[pose][m.slot];
    entry.limb = SummonLimbTable[limbPose][m.slot].limb;
    if (m.pose >= 1 && m.pose <= 4) {
        if (entry.limb == 2) entry.x = (int16_t)(entry.x * m.boss.subPattern / 100);
        else if (entry.limb == 3) entry.x = (int16_t)(entry.x * EnemyRecords[1].subPattern / 100);
    }
    return entry;
}

static void Toward(const LimbMove& m, const LimbEntry& entry, float over, bool withBoss = true)
{
    m.e.E_DX = ((float)entry.x - m.dx) / over;
    m.e.E_DY = ((float)entry.y - m.dy) / over;
    if (withBoss) {
        m.e.E_DX += m.boss.E_DX;
        m.e.E_DY += m.boss.E_DY;
    }
}

static void SnapOnto(const LimbMove& m, const LimbEntry& entry)
{
    m.e.E_X += (float)entry.x - m.dx;
    m.e.E_Y += (float)entry.y - m.dy;
}

static int AssemblyDelay(int slot)
{
    if (slot <= 4) return 24 + 12 * slot;
    if (slot <= 9) return 12 * slot - 36;
    if (slot <= 15) return 12 * slot - 120;
    return 12 * slot - 192;
}

// Pose 0: one after another the records fly into the assembly, then settle on the standing pose;
// the legs snap into it once the boss stands at its rest height.
static bool Assemble(const LimbMove& m, int t)
{
    if (m.e.E_TIME < AssemblyDelay(m.slot)) return false;   // still where it appeared
    if (t <= AssemblyFlight) {
        Toward(m, Entry(m, 0, 0), 90, false);
    } else {
        LimbEntry standing = Entry(m, 1, 1);
        if (m.boss.E_Y == (float)LegsAtRest && (standing.limb == 2 || standing.limb == 3)) {
            SnapOnto(m, standing);
            m.e.E_DX = m.e.E_DY = 0;
        } else {
            Toward(m, standing, 90);
        }
    }
    return true;
}

// Poses 3 and 4 lift one leg: the record starts toward the raised pose, swings at 60, and snaps
// into the arms-raised pose from 68 on, moving with the boss.
static void LiftLeg(const LimbMove& m, int t)
{
    LimbEntry entry = Entry(m, t > 59 ? 2 : m.pose, m.pose);
    if (t < 60) {
        m.e.E_DX = ((float)entry.x - m.dx) / 64 + m.boss.E_DX;
        m.e.E_DY = ((float)entry.y - m.dy) / 128 + m.boss.E_DY;
    } else if (t == 60) {
        if (IsTick()) Toward(m, entry, 32, false);
    } else if (t > 67) {
        SnapOnto(m, entry);
        m.e.E_DX = m.boss.E_DX;
        m.e.E_DY = m.boss.E_DY;
    } else if (entry.limb != (m.pose == 3 ? 2 : 3)) {
        Toward(m, entry, 32);
    }
    if (m.slot == (m.pose == 3 ? 9 : 4)) m.e.E_DY = 0;
}

static void FoldArms(const LimbMove& m, int t)
{
    LimbEntry entry = Entry(m, t > 89 ? 2 : 6, 6);
    if (t == 1) {
        if (IsTick()) Toward(m, entry, 32);
    } else if (t == 9) {
        m.e.E_DX = m.boss.E_DX;
        m.e.E_DY = m.boss.E_DY;
    } else if (t >= 90) {
        Toward(m, entry, 60);
    }
}

static void StretchDown(const LimbMove& m, int t)
{
    LimbEntry entry = Entry(m, t > 103 ? 1 : 8, 8);
    if (t == 1) {
        if (IsTick()) {
            Toward(m, entry, 32, false);
            m.e.E_DY += 3;
        }
    } else if (t >= 9 && t <= 103) {
        m.e.E_DX = m.e.E_DY = 0;
    } else if (t >= 104) {
        Toward(m, entry, 32);
    }
}

// The lower limbs trail behind: the knees sag less, the feet stay down.
static void DampLegs(EnemyRecord& e, int slot)
{
    switch (slot) {
    case 3:
    case 8: e.E_DY *= 0.5f; break;
    case 2:
    case 7: e.E_DY *= 0.75f; break;
    case 4:
    case 9: e.E_DY = 0; break;
    default: break;
    }
}

void RunKavLimb(EnemyRecord& e)
{
    const EnemyRecord& boss = SummonBoss();
    if (boss.hitStop != 0 || EnemyRecords[FirstTip].hitStop != 0) return;
    int limb = LimbOfRecord(e.index);
    int slot = e.param, pose = boss.param;
    // A record outside the frame, or a slot or pose no table row has, sits this step out.
    if (limb < 0 || slot < 0 || slot >= LimbSlotCount || pose < 0 || pose >= LimbPoseCount) return;
    const LimbAnchor& anchor = LimbAnchors[limb];
    e.facing = anchor.facing;
    LimbMove m = {e, boss, e.E_X - (boss.E_X + anchor.x), e.E_Y - (boss.E_Y + anchor.y), slot, pose};
    int t = boss.E_TIME;
    switch (pose) {
    case 0:
        if (!Assemble(m, t)) return;
        break;
    case 1:
    case 2: Toward(m, Entry(m, pose, pose), 540); break;
    case 3:
    case 4: LiftLeg(m, t); break;
    case 5: Toward(m, Entry(m, 5, 5), slot <= 10 ? 540 : 60); break;
    case 6: FoldArms(m, t); break;
    case 7: Toward(m, Entry(m, 7, 7), 60); break;
    case 8: StretchDown(m, t); break;
    default: break;
    }
    if (pose == 1 || pose == 2 || pose == 5 || pose == 6) DampLegs(e, slot);
    float steps = EnemyMotionSteps();
    e.E_X += e.E_DX * steps;
    e.E_Y += e.E_DY * steps;
}

// The arm tips fire on a clock kept in subPattern while it runs: below 200 the nine-shot volley
// (and on hard the heavy shot at 194), from 200 the slower cycle of single shots up to 480.
void RunKavLimbTip(EnemyRecord& e)
{
    if ((e.index != FirstTip && e.index != SecondTip) || e.subPattern == 0 || !IsTick()) return;
    int shift = e.index == SecondTip ? 10 : 0;
    bool hard = Difficulty == 1;
    int clock = ++e.subPattern;
    if (clock <= 200) {
        // Nine shots, patterns 0..8, every 8 ticks from 81: a twelfth would take the other tip's
        // patterns, so the volley ends at 145 although the window runs to 169.
        int volleyShot = (clock - 81) / 8;
        if (clock >= 80 && clock <= 169 && clock % 8 == 1 && volleyShot < VolleyShots)
            FireSummonShot(e, 18, volleyShot + shift);
        if (hard && SummonBoss().param != 0) {
            if (clock == 170) SummonFiringMark(e.E_X, e.E_Y + 24);
            if (clock == 194) {
                FireSummonShot(e, 7, e.index == SecondTip ? 321 : 315);
                RaiseScreenShake(12);
            }
        }
        if (clock == 200) e.subPattern = 0;
        return;
    }
    if (clock == 230 || (hard && (clock == 210 || clock == 250 || clock == 270 || clock == 290)))
        FireSummonShot(e, 18, 20 + (e.index == SecondTip ? 1 : 0));
    if (clock >= 480) e.subPattern = 0;
}
