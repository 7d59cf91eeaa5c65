// The final form's first row as it plays through the real frames: the loop ticks on which the hunt
// fires its volleys and its marker, on which the centre sends its sweeps (more of them in its later
// loops), and on which the charge loop charges.
#include <string>
#include <vector>
#include "bosses/final/final.h"
#include "bosses/final/final_shots.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

struct BossFinalTimelineTest : BossFightTest {
    static void KeepPlayerClear()
    {
        Player.LIFE = 9999;
        Player.muteki = 60;
        PlacePlayer(300, 200);
    }
    // Shots of the kind and phase fired on this frame (not yet aged).
    static int FiredNow(int kind, int active)
    {
        int n = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& s = ShotArray[i];
            if (s.active == active && s.kind == kind && s.age == 0) n++;
        }
        return n;
    }
};

TEST_F(BossFinalTimelineTest, RowZeroFiresOnItsLoopTicks)
{
    StartFight(6, 0);
    for (int f = 0; f < 400 && !(PhaseSlot().active && PhaseSlot().row == 0); f++) RunFight(1);
    ASSERT_TRUE(PhaseSlot().active);
    ASSERT_EQ(PhaseSlot().row, 0);
    enum Fires { Volley, Marker, Sweep, Charge };
    struct Case {
        const char* name;
        int16_t param, subPattern;
        int from, frames;
        Fires fires;
        std::vector<int> ticks;   // the loop ticks it fired on
    } cases[] = {
        // from tick 60 on, a volley of twelve on every tick with L mod 8 = 1
        {"hunt volleys", FinalHunt, 0, 55, 30, Volley, {65, 73, 81}},
        // the last at 473, none at 481 or 489; the loop turns after 679 and tick 1 fires the next
        // round's marker
        {"hunt's volleys end", FinalHunt, 0, 460, 30, Volley, {465, 473}},
        {"hunt's next marker", FinalHunt, 0, 660, 30, Marker, {1}},
        // one sweep at 240 in the first loops, a second at 270 from the fifth, three from the ninth
        {"centre, first loops", FinalCentre, 0, 230, 60, Sweep, {240}},
        {"centre, later loops", FinalCentre, 5, 230, 60, Sweep, {240, 270}},
        {"centre, last loops", FinalCentre, 9, 230, 60, Sweep, {240, 260, 280}},
        {"charge loop", FinalChargeLoop, 0, 20, 20, Charge, {30}},
    };
    for (const Case& c : cases) {
        EnemyRecord& b = Boss();
        b.state = EnemyStateGround;
        b.param = c.param;
        b.subPattern = c.subPattern;
        b.E_X = 700;
        b.E_Y = 300;
        b.E_DX = b.E_DY = 0;
        b.E_LIFE = b.lifeMax;
        b.hitStop = 0;
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        PhaseSlot().declarationCountdown = 0;
        ClearShots();
        BossLoopTime() = (uint16_t)c.from;
        std::vector<int> ticks;
        for (int f = 0; f < c.frames; f++) {
            KeepPlayerClear();
            uint8_t stateBefore = Boss().state;
            RunFight(1);
            int fired = 0;
            switch (c.fires) {
            case Volley: fired = FiredNow(FinalActionVolley, ActiveHitting); break;
            case Marker: fired = FiredNow(FinalActionVolley, 2); break;
            case Sweep: fired = FiredNow(FinalActionSweep, FinalSweepFlying); break;
            case Charge: fired = stateBefore != EnemyStateAttack && Boss().state == EnemyStateAttack; break;
            }
            if (fired == 0) continue;
            ticks.push_back(BossLoopTime());
            if (c.fires == Marker) {
                // From 660 the loop runs through 680 (its 20th frame) before it turns.
                EXPECT_EQ(f + 1, 21) << c.name << ": the frame of the marker";
            }
            if (c.fires == Volley) {
                EXPECT_EQ(fired, 12) << c.name << " at " << BossLoopTime();
            }
            if (c.fires == Charge) {
                EXPECT_EQ(Boss().attackNumber, FinalAttackCharge) << c.name;
                EXPECT_EQ(Boss().param, FinalChargeLoop) << c.name << ": its sub-state kept";
            }
        }
        EXPECT_EQ(ticks, c.ticks) << c.name;
    }
}

}  // namespace
