// The player's attack objects against enemies: which records a hit reaches, armour and guard
// break, damage, gauge and points, knock-back, freezes, defeat rewards and the end of a boss phase.
#include "tests/player/attack_hit_fixture.h"

namespace {

using AttackHits = AttackHitTest;

// Each case builds the same sure overlap (enemy record 1 and a 32 x 32 object both at (200, 300))
// and then changes one thing, so a missing hit can only come from that change. A hit is shown two
// ways: hitFlags[1] becomes newly set, since the object's flag index is the enemy's record index,
// and the enemy's lifeDropTimer reads 48.
TEST_F(AttackHits, RecordsOutOfPlayInvulnerableOrBetweenPhasesAreNotHit)
{
    // The setup members are lambdas with no captures, so they convert to plain function pointers
    // and can sit in a constant table. They may change globals as well as the two records they are
    // given.
    struct Case {
        const char* name;
        void (*setup)(EnemyRecord&, ShotRecord&);
        bool hit;
    };
    // The knocked-back case still hits, so a juggled enemy can be struck again. The free, spawned
    // and inert states cannot be struck, and neither can a positive guardFlash.
    const Case cases[] = {
        {"standing", [](EnemyRecord&, ShotRecord&) {}, true},
        {"knocked back", [](EnemyRecord& e, ShotRecord&) { e.state = EnemyStateKnockback; }, true},
        {"free", [](EnemyRecord& e, ShotRecord&) { e.state = EnemyStateFree; }, false},
        {"spawned", [](EnemyRecord& e, ShotRecord&) { e.state = EnemyStateSpawned; }, false},
        {"inert", [](EnemyRecord& e, ShotRecord&) { e.state = EnemyStateInert; }, false},
        {"invulnerable", [](EnemyRecord& e, ShotRecord&) { e.guardFlash = 5; }, false},
        {"already hit by the object", [](EnemyRecord&, ShotRecord& o) { o.hitFlags[1] = 1; }, false},
        {"phase boss between phases", [](EnemyRecord& e, ShotRecord&) { e.phaseActive = 1; }, false},
        {"phase boss in the no-damage modes",
         [](EnemyRecord& e, ShotRecord&) {
             e.phaseActive = 1;
             // NoDamageMode is global. The SetUp call at the top of the next case sets it back to
             // 0, and the same call restores Player.LIFE to 500 after the lifeless-player case.
             NoDamageMode = 1;
         },
         true},
        {"player without life", [](EnemyRecord&, ShotRecord&) { Player.LIFE = 0; }, false},
        {"object not hitting", [](EnemyRecord&, ShotRecord& o) { o.active = 2; }, false},
    };
    for (const Case& c : cases) {
        // SetUp runs again for every case, because the previous case may have left Player,
        // NoDamageMode or the enemy and shot arrays changed. The shown fixture SetUp clears each
        // of these.
        SetUp();
        Row(AttackKindA1, 10);
        // The life is 100 against a row of 10, so no case defeats the enemy. The expected
        // lifeDropTimer of 48 therefore comes from a plain hit and not from a defeat.
        EnemyRecord& e = Enemy(1, 200, 300, 100);
        ShotRecord& o = Object(0, AttackKindA1, 200, 300);
        c.setup(e, o);
        // The "already hit" case sets the flag before the call. Comparing with the value taken
        // before the run keeps that preset flag from counting as a new hit.
        uint8_t flagBefore = o.hitFlags[1];
        RunPlayerAttackObjectHits(o);
        EXPECT_EQ(o.hitFlags[1] && !flagBefore, c.hit) << c.name;
        // Every case that does not hit must also leave the timer at 0, so a refused record is not
        // partly damaged.
        EXPECT_EQ(e.lifeDropTimer == 48, c.hit) << c.name;
    }
}

// Worked numbers for a right-facing enemy at x 200: the hit centre is at 220, and the boxes
// overlap while the gap between centres is under 10 + 10. So 239 (a gap of 19) hits and 240 (a gap
// of 20) only touches. Facing left mirrors the centre to 180, which 161 reaches and 239 does not.
// With pointHit the test is a radius, and it is also strict at 20.
TEST_F(AttackHits, HitShapesFollowTheTypeBoxMirroredByFacing)
{
    // Type row: hit centre 20 px ahead of the enemy, a 20 x 20 box; the object is 20 x 20.
    struct Case {
        const char* name;
        int type;
        uint8_t facing;
        uint8_t pointHit;
        float objectX;
        bool hit;
    };
    const Case cases[] = {
        {"box overlaps the centre ahead (220)", EnemyTypeWhiteFuzzball, 0, 0, 239, true},
        {"box edges touching do not hit", EnemyTypeWhiteFuzzball, 0, 0, 240, false},
        {"mirrored centre (180) is out of reach", EnemyTypeWhiteFuzzball, 1, 0, 239, false},
        {"mirrored centre reached on the left", EnemyTypeWhiteFuzzball, 1, 0, 161, true},
        {"radius 10 + 10 strictly inside", EnemyTypeWhiteFuzzball, 0, 1, 239, true},
        {"radius 10 + 10 at the rim", EnemyTypeWhiteFuzzball, 0, 1, 240, false},
        // The serpent's reach is its frame / 2 + width / 2 = 20 + 10 from its centre (200).
        {"serpent segment inside its frame radius", EnemyTypeBossKavSummon, 0, 0, 229, true},
        {"serpent segment at the rim", EnemyTypeBossKavSummon, 0, 0, 230, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // The positional initializer writes the type row the case comment describes: a centre 20
        // px ahead and a 20 x 20 box. SetUp copies EnemyTypeTableInitial back before each case, so
        // this edit never leaks into the next case.
        EnemyTypeTable[EnemyTypeWhiteFuzzball] = {100, 0, 0, 20, 0, 10, 10};
        // The serpent summon's reach does not come from this row's small box. It comes from the
        // frame set on the enemy below: 40 / 2 = 20, plus the object's half width of 10, measured
        // from x 200. So 229 is inside and 230 is on the rim.
        EnemyTypeTable[EnemyTypeBossKavSummon] = {100, 0, 0, 0, 0, 4, 4};
        Row(AttackKindA1, 1);
        EnemyRecord& e = Enemy(1, 200, 300, 100, c.type);
        e.facing = c.facing;
        // This frame value only matters for the serpent cases. The fuzzball's results follow from
        // its type row alone.
        e.frame = 40;
        // The object is placed on the enemy's y, so only the x distance decides each case.
        ShotRecord& o = Object(0, AttackKindA1, c.objectX, 300, 20, 20);
        o.pointHit = c.pointHit;
        RunPlayerAttackObjectHits(o);
        EXPECT_EQ(o.hitFlags[1] == 1, c.hit) << c.name;
    }
}

TEST_F(AttackHits, OneObjectHitsTwoEnemiesInIndexOrderAndCountsTheMoveOnce)
{
    // Records 2 and 5 stand on the same spot, so one call of the object reaches both. They are
    // reached in index order, which is why record 5, the last one hit, ends up in LockedEnemy.
    Row(AttackKindA1, 10);
    Player.move = PlayerMoveA1;
    EnemyRecord& first = Enemy(2, 200, 300, 100);
    EnemyRecord& second = Enemy(5, 200, 300, 100);
    ShotRecord& o = Object(0, AttackKindA1, 200, 300);
    RunPlayerAttackObjectHits(o);
    EXPECT_EQ(first.E_LIFE, 90);
    EXPECT_EQ(second.E_LIFE, 90);
    // Two enemies were struck, yet the move's use counter only rises by 1, because only the first
    // hit of the move counts. EDAMAGE_SUM adds both blows: 10 + 10 = 20.
    EXPECT_EQ(ActionUseCounts[PlayerMoveA1], 1);
    EXPECT_EQ(LockedEnemy, 5) << "the last enemy hit is locked";
    EXPECT_EQ(Player.moveHit, 1);
    EXPECT_EQ(EDAMAGE_SUM, 20);
}

TEST_F(AttackHits, TheFirstHitOfAMoveCountsItsUse)
{
    struct Case {
        const char* name;
        uint8_t move;
        int kind;
        int counter;   // ActionUseCounts entry, -1 none
    };
    const Case cases[] = {
        {"an A move", PlayerMoveA3, 10, PlayerMoveA3},
        {"a B move", PlayerMoveB1, AttackKindB1, PlayerMoveB1},
        {"a spell counts on its slot", PlayerMoveS3, 39, SpellUseCountFirst + 2},
        {"C1 is not counted", PlayerMoveC1, AttackKindC1, -1},
        {"skill shots are not counted", PlayerMoveA1, AttackKindSkill52, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        Row(c.kind, 1);
        Player.move = c.move;
        // Slot 2 picks the spell counter at SpellUseCountFirst + 2 in the spell case. The other
        // cases show that the slot does not move their counters.
        Player.slot = 2;
        Enemy(1, 200, 300, 100);
        RunPlayerAttackObjectHits(Object(0, c.kind, 200, 300));
        // The whole counter array is checked, so a hit that bumps the wrong entry, or bumps a
        // second one, fails as well as a missing count.
        for (int k = 0; k < ActionUseCountSize; k++)
            EXPECT_EQ(ActionUseCounts[k], k == c.counter ? 1 : 0) << c.name << " entry " << k;
        // A second hit of the same move adds nothing.
        Enemy(2, 200, 300, 100);
        // This is a new enemy (record 2) and a new object (slot 1), but Player.move is unchanged
        // and SetUp is not run again. The counter must therefore stay at 1.
        RunPlayerAttackObjectHits(Object(1, c.kind, 200, 300));
        if (c.counter >= 0) {
            EXPECT_EQ(ActionUseCounts[c.counter], 1) << c.name;
        }
    }
}

// Copies SpellTable when constructed and writes it back when destroyed. This is needed because the
// armour test edits armourPercent in the shared spell table, and the fixture's TearDown restores
// only the enemy types and the mode globals.
struct SpellTableBackup {
    SpellRow saved[SpellCount];
    SpellTableBackup() { memcpy(saved, SpellTable, sizeof saved); }
    ~SpellTableBackup() { memcpy(SpellTable, saved, sizeof saved); }
};

// The table shows how much armour each kind of blow wears away, starting from a row damage of 10
// unless noted. An A move takes 12, so armour of 10 is broken at 0. A B move takes 3. S1 takes 10
// x 150 % = 15, leaving 5. Kind 58 takes 10 x 50 % = 5, leaving 15. Kind 84 takes 10 x 0.4 = 4,
// leaving 16. C1 takes the full 10. In SpecialKindBossMip the A move takes 12 x 1.25 = 15, leaving
// 5.
TEST_F(AttackHits, ArmourWearsByTheKindOfBlow)
{
    SpellTableBackup backup;
    struct Case {
        const char* name;
        int kind;
        int damage;
        int armour;
        int specialState;   // -1 none
        int armourAfter;
    };
    const Case cases[] = {
        {"A move of 10 on 10 loses 12 and breaks", AttackKindA1, 10, 10, -1, 0},
        {"B move of 10 removes 3", AttackKindB1, 10, 10, -1, 7},
        {"spell S1 at 150 %", AttackKindS1, 10, 20, -1, 5},
        {"kind 58 by spell 4 at 50 %", 58, 10, 20, -1, 15},
        {"skill 52's shot at its armour percent, 85", AttackKindSkill52, 100, 1000, -1, 915},
        {"kind 84 at 0.4", 84, 10, 20, -1, 16},
        {"C1 at full damage", AttackKindC1, 10, 20, -1, 10},
        {"A move in a boss special state: 12 x 1.25", AttackKindA1, 10, 20, SpecialKindBossMip, 5},
        {"A move in another special state", AttackKindA1, 10, 20, SpecialKindWhiteFuzzball, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        // The S1 case reads row 0 and the kind-58 case reads row 4, as the case names say. These
        // values are written again inside the loop because SetUp does not touch SpellTable.
        SpellTable[0].armourPercent = 150;
        SpellTable[4].armourPercent = 50;
        if (c.specialState >= 0) {
            SpecialState.active = 1;
            SpecialState.type = (uint8_t)c.specialState;
        }
        Row(c.kind, c.damage);
        // Life 10000 keeps even the skill shot's damage of 100 from defeating the enemy. That way
        // only the change in armour is measured.
        EnemyRecord& e = Enemy(1, 200, 300, 10000);
        // A guardFlash of -2 is the guarding state used across these tests. Breaking the armour
        // sets it to 0, and a blow that leaves armour keeps it at -2, which the second check ties
        // to an armour of 0.
        e.guardFlash = -2;
        e.E_AMOR = e.amorMax = (int16_t)c.armour;
        RunPlayerAttackObjectHits(Object(0, c.kind, 200, 300));
        EXPECT_EQ(e.E_AMOR, c.armourAfter) << c.name;
        EXPECT_EQ(e.guardFlash == 0, c.armourAfter == 0) << c.name;
    }
}

// Worked values for a row of 30. Normal halves it to 15. Hard takes 30 x 0.4 = 12, then x 0.8 =
// 9.6, which truncates to 9. A guarded blow of 1 would be 0.5, and it is raised to 1. A
// reaction-13 blow sets PhaseTimeFreeze to 4 instead of 20.
TEST_F(AttackHits, GuardedHitsTakeHalfDamageAndFreezeThePhaseClock)
{
    struct Case {
        const char* name;
        int difficulty;
        int damage;
        int reaction;
        int lifeLost;
        int phaseFreeze;
    };
    const Case cases[] = {
        {"half on normal", 0, 30, 0, 15, 20},
        {"0.4 on hard, then x 0.8", 1, 30, 0, 9, 20},
        {"a guarded 1 is raised to 1", 0, 1, 0, 1, 20},
        {"a reaction-13 blow freezes the clock briefly", 0, 30, 13, 15, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        Difficulty = (uint8_t)c.difficulty;
        Row(AttackKindA1, c.damage, c.reaction);
        EnemyRecord& e = Enemy(1, 200, 300, 1000);
        e.guardFlash = -2;
        // Armour of 1000 cannot be broken by one blow, so every case stays guarded.
        e.E_AMOR = 1000;
        // A set E_DX shows that a guarded blow leaves the enemy's velocity alone. Without it, a
        // knock-back that happened to write 0 would go unseen.
        e.E_DX = 0.5f;
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
        EXPECT_EQ(e.E_LIFE, 1000 - c.lifeLost) << c.name;
        EXPECT_EQ(EDAMAGE_SUM, c.lifeLost) << c.name;
        EXPECT_EQ(PhaseTimeFreeze, c.phaseFreeze) << c.name;
        EXPECT_EQ(e.state, EnemyStateGround) << c.name << ": a guarding enemy is not knocked back";
        EXPECT_FLOAT_EQ(e.E_DX, 0.5f) << c.name;
        EXPECT_EQ(e.guardFlash, -2) << c.name;
    }
}

// With guardPiercing set, an ordinary enemy takes the full 10 and keeps all 1000 armour. During a
// boss battle (BOSS_BATTLETIME non-zero), and on a breakable rock, the piercing is ignored: the
// blow is guarded at 10 / 2 = 5 and wears the A move's 12 off the armour, leaving 988.
TEST_F(AttackHits, AGuardPiercingObjectOpensTheGuardOutsideBossBattlesButNotARock)
{
    struct Case {
        const char* name;
        int type;
        int battle;
        bool opened;
    };
    const Case cases[] = {
        {"an ordinary enemy", EnemyTypeWhiteFuzzball, 0, true},
        {"in a boss battle", EnemyTypeWhiteFuzzball, 100, false},
        {"a breakable rock", EnemyTypeBreakableRock, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        BOSS_BATTLETIME = c.battle;
        Row(AttackKindA1, 10);
        EnemyRecord& e = Enemy(1, 200, 300, 1000, c.type);
        e.guardFlash = -2;
        e.E_AMOR = 1000;
        ShotRecord& o = Object(0, AttackKindA1, 200, 300);
        o.guardPiercing = 1;
        RunPlayerAttackObjectHits(o);
        EXPECT_EQ(e.E_LIFE, c.opened ? 990 : 995) << c.name;
        EXPECT_EQ(e.E_AMOR, c.opened ? 1000 : 988) << c.name;
    }
}

// Armour of 5 is less than the A move's wear of 12, so each case breaks the guard. The window
// length depends on the stage, on the boss's phase row and on the mode. Stages 6 and 9 keep
// whatever window was there before, which the "before" value of 77 shows.
TEST_F(AttackHits, AGuardBreakOpensAWindowByStageAndMarksTheEnemy)
{
    struct Case {
        const char* name;
        int stage;
        uint8_t mode;
        int phaseRow;
        int windowBefore;
        int window;
    };
    const Case cases[] = {
        {"stage 0", 0, ExtraModeNone, 0, 0, 360},
        {"stage 4", 4, ExtraModeNone, 0, 0, 360},
        {"stage 3 while the boss runs row 4", 3, ExtraModeNone, 4, 0, 180},
        {"stage 3 on another row", 3, ExtraModeNone, 2, 0, 360},
        {"stage 5 in the score attack", 5, ExtraModeScoreAttack, 0, 0, 900},
        {"stage 5 in the story", 5, ExtraModeNone, 0, 0, 360},
        {"stage 6 keeps the window it has", 6, ExtraModeNone, 0, 77, 77},
        {"the prologue keeps its window too", 9, ExtraModeNone, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        ExtraMode = c.mode;
        GaugeSlots[GaugeSlotBossPhase].row = (uint8_t)c.phaseRow;
        // The earlier value is visible only in the stages that keep their window, where it passes
        // straight through to all three results.
        GuardBreakWindow = c.windowBefore;
        // Preset to 5, the value the line test below finds a quiet break leaving in ScenarioPart.
        ScenarioPart = 5;
        // The break clears markUsed to 0 here. The special-state test below shows the case where
        // it is not cleared.
        Player.markUsed = 1;
        Row(AttackKindA1, 10);
        EnemyRecord& e = Enemy(3, 200, 300, 1000);
        e.guardFlash = -2;
        e.E_AMOR = 5;
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
        EXPECT_EQ(GuardBreakWindow, c.window) << c.name;
        EXPECT_EQ(GuardBreakWindowLength, c.window) << c.name;
        EXPECT_EQ(Player.markTime, c.window) << c.name;
        EXPECT_EQ(Player.markedEnemy, 3) << c.name;
        EXPECT_EQ(Player.markShowTime, 53) << c.name;
        EXPECT_EQ(Player.markUsed, 0) << c.name;
        EXPECT_EQ(GuardBreakBanner, 64) << c.name;
        EXPECT_EQ(GlobalHitStop, 24) << c.name;
        EXPECT_EQ(ScreenShakeCounter, 56) << c.name;
        EXPECT_EQ(CountEffects(EffectAttackSpin), 48) << c.name;
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundAmuletBreak]) << c.name;
        // The broken guard lets the whole blow through, doubled on the freshly marked enemy.
        EXPECT_EQ(e.E_LIFE, c.window ? 980 : 990) << c.name;
        EXPECT_EQ(e.state, EnemyStateKnockback) << c.name;
    }
}

// While a special state is running, the break still marks the enemy, but it leaves markUsed as it
// was.
TEST_F(AttackHits, TheGuardBreakKeepsTheMarkUnusedStateOfARunningSpecialState)
{
    SpecialState.active = 1;
    SpecialState.type = SpecialKindRedGhost;
    Player.markUsed = 1;
    Row(AttackKindA1, 10);
    EnemyRecord& e = Enemy(1, 200, 300, 1000);
    e.guardFlash = -2;
    e.E_AMOR = 5;
    RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
    EXPECT_EQ(Player.markUsed, 1);
    EXPECT_EQ(Player.markedEnemy, 1);
}

TEST_F(AttackHits, TheFirstGuardBreakOfStageZeroAsksForItsHintOnce)
{
    StageNumber = 0;
    ScenarioPart = 5;
    Row(AttackKindA1, 10);
    // SetUp is not run between the rounds, so the first break's effects are still present when the
    // second break happens. HintPending is cleared before each round, so the second round's 0
    // shows the hint was not asked for a second time.
    for (int round = 0; round < 2; round++) {
        HintPending = 0;
        // Each round uses a fresh enemy record and a fresh object slot, so the second break is a
        // new hit rather than a repeat hit refused by hitFlags.
        EnemyRecord& e = Enemy(1 + round, 200, 300, 1000);
        e.guardFlash = -2;
        e.E_AMOR = 5;
        RunPlayerAttackObjectHits(Object(round, AttackKindA1, 200, 300));
        EXPECT_EQ(HintPending, round == 0 ? 1 : 0) << "break " << round;
        if (round == 0) {
            EXPECT_EQ(HintNumber, 22);
        }
    }
}

TEST_F(AttackHits, AGuardBreakLineWithNoRowsStartsNothingButKeepsItsDraw)
{
    // The same break with a talk already running makes no draw for the line.
    auto drawsOfBreak = [this](int scenarioPart) {
        SetUp();
        StageNumber = 1;
        ScenarioPart = scenarioPart;
        // With no rows for the feat situation, there is no line to start. The counting then shows
        // whether the code still makes its draw.
        SituationLineCount[SituationFeat] = 0;
        // 77 stands for whatever talk block is running. It must survive, because nothing is
        // available to start in its place.
        CurrentTalkBlock = 77;
        Row(AttackKindA1, 10);
        EnemyRecord& e = Enemy(1, 200, 300, 1000);
        e.guardFlash = -2;
        e.E_AMOR = 5;
        int64_t before = TestCountRandomDraws();
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
        return TestCountRandomDraws() - before;
    };
    int64_t talking = drawsOfBreak(3);
    int64_t quiet = drawsOfBreak(0);
    // The quiet break (part 0) makes exactly one more draw than the break during a talk (part 3).
    // So the line's draw happens even though no row exists, and skipping it would shift every
    // later random value.
    EXPECT_EQ(quiet, talking + 1);
    // These two checks read the state left by the second call, the quiet one, because the lambda
    // runs SetUp again each time.
    EXPECT_EQ(ScenarioPart, 5) << "the moment is taken even without a line";
    EXPECT_EQ(CurrentTalkBlock, 77) << "no talk block starts";
}

TEST_F(AttackHits, AGuardedBlowOnTheSerpentHurtsTheBossAndHoldsItAtOneLife)
{
    struct Case {
        const char* name;
        int bossLife;
        int row;
        int bossLifeAfter;
        int talk;
    };
    const Case cases[] = {
        {"half the guarded damage", 100, 2, 90, -1},
        {"held at one life, with the boss's cry", 8, 2, 1, 29},
        {"on row 4 the summon takes it and turns", 100, 4, 100, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        // These presets let the boss's cry show up as talk block 29 and let the other cases show
        // that no talk starts (-1).
        ScenarioPart = 0;
        CurrentTalkBlock = -1;
        EnemyRecord& boss = PhaseBoss(EnemyTypeBossKav, c.bossLife, c.row, 3);
        // Row damage 40 on the guarded summon gives 20. The boss takes half of that, 10: 100
        // becomes 90. A boss with 8 life would drop below 1, so it is held at 1 and cries.
        Row(AttackKindA1, 40);
        EnemyRecord& summon = Enemy(4, 200, 300, 50, EnemyTypeBossKavSummon);
        summon.frame = 40;
        summon.guardFlash = -2;
        summon.E_AMOR = 1000;
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
        EXPECT_EQ(boss.E_LIFE, c.bossLifeAfter) << c.name;
        // Only on row 4 does the summon take the guarded 20 itself (50 becomes 30) and switch to
        // subPattern 8. On the other rows the part ends at its type row's life with no
        // lifeDropTimer, so the blow reaches only the boss.
        if (c.row == 4) {
            EXPECT_EQ(summon.subPattern, 8) << c.name;
            EXPECT_EQ(summon.E_LIFE, 30) << c.name;
        } else {
            EXPECT_EQ(summon.E_LIFE, EnemyTypeTable[EnemyTypeBossKavSummon].life) << c.name;
            EXPECT_EQ(summon.lifeDropTimer, 0) << c.name;
        }
        EXPECT_EQ(CurrentTalkBlock, c.talk) << c.name;
    }
}

// ScalePlayerAttackDamage is called directly with enemy index 4, the marked enemy, so the object's
// position does not matter. Worked first case: 100 x 2 for the mark x 2.25 for a skill in special
// kind 0 x 0.8 on hard = 360. Aura and switch bonus give 100 x 1.25 x 1.25 = 156.25, which
// truncates to 156.
TEST_F(AttackHits, DamageScalesByMarkAurasSpecialStateAndDifficulty)
{
    struct Case {
        const char* name;
        int kind;
        int rowDamage;
        int damage;
        int markTime;
        int aura;
        int switchBonus;
        int special;   // -1 none
        int difficulty;
        int expected;
    };
    const Case cases[] = {
        {"skill on the marked enemy in kind 0 on hard: 100 x 2 x 2.25 x 0.8", AttackKindSkill52, 100, 100, 10, 0, 0, 0, 1, 360},
        {"a mark without time left counts nothing", AttackKindA1, 100, 100, 0, 0, 0, -1, 0, 100},
        {"a zero raised to 1 for a row with damage", AttackKindA1, 1, 0, 0, 0, 0, -1, 0, 1},
        {"a row without damage stays 0", AttackKindA1, 0, 0, 0, 0, 0, -1, 0, 0},
        {"aura and switch bonus x 1.25 each", AttackKindA1, 100, 100, 0, 1, 1, -1, 0, 156},
        {"B move in kind 2", AttackKindB1, 100, 100, 0, 0, 0, SpecialKindRedFuzzball, 0, 150},
        {"A move in kind 2 unchanged", AttackKindA1, 100, 100, 0, 0, 0, SpecialKindRedFuzzball, 0, 100},
        {"A move in kind 5", AttackKindA1, 100, 100, 0, 0, 0, SpecialKindGreenFairy, 0, 150},
        {"A move in kind 21", AttackKindA1, 100, 100, 0, 0, 0, SpecialKindBossZor, 0, 150},
        {"skill in kind 8", AttackKindSkill52, 100, 100, 0, 0, 0, SpecialKindBlackFuzzball, 0, 225},
        {"skill in kind 14", AttackKindSkill52, 100, 100, 0, 0, 0, SpecialKindYinYangOrb, 0, 225},
        {"any other kind in kind 14", AttackKindC1, 100, 100, 0, 0, 0, SpecialKindYinYangOrb, 0, 150},
        {"charged 27 in kind 19", 27, 100, 100, 0, 0, 0, SpecialKindBossBep, 0, 150},
        {"charged 28 in kind 19 unchanged", 28, 100, 100, 0, 0, 0, SpecialKindBossBep, 0, 100},
        {"B move in kind 18", AttackKindB1, 100, 100, 0, 0, 0, SpecialKindBossGol, 0, 150},
        {"hard keeps at least 1", AttackKindA1, 1, 1, 0, 0, 0, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Row(c.kind, c.rowDamage);
        Player.markedEnemy = 4;
        Player.markTime = (int16_t)c.markTime;
        Player.guardAuraTime = (uint16_t)c.aura;
        Player.switchBonusTime = (int16_t)c.switchBonus;
        if (c.special >= 0) {
            SpecialState.active = 1;
            SpecialState.type = (uint8_t)c.special;
        }
        Difficulty = (uint8_t)c.difficulty;
        ShotRecord& o = Object(0, c.kind, 0, 0);
        // The shot is placed at (0, 0) because only its kind is read for scaling.
        EXPECT_EQ(ScalePlayerAttackDamage(c.damage, 4, o), c.expected) << c.name;
    }
}

// The case comment gives the rule through these numbers: a blow of 300 that would leave less than
// 80 takes the rest too, while a blow of 269 does not count as heavy.
TEST_F(AttackHits, AHeavyBlowThatWouldLeaveASliverTakesItToo)
{
    struct Case {
        int life;
        int damage;
        int lifeAfter;
    };
    // 300 on 350 would leave 50: it takes 380. 300 on 380 leaves 80 (not below 80); 269 is
    // below the heavy-blow threshold.
    const Case cases[] = {{350, 300, 0}, {380, 300, 80}, {300, 269, 31}, {300, 300, 0}};
    for (const Case& c : cases) {
        SetUp();
        Row(AttackKindA1, c.damage);
        EnemyRecord& e = Enemy(1, 200, 300, c.life);
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
        EXPECT_EQ(e.E_LIFE, c.lifeAfter) << c.life << " " << c.damage;
        // The extra life taken by a heavy blow is not added to EDAMAGE_SUM. Only the row's 300 or
        // 269 is counted.
        EXPECT_EQ(EDAMAGE_SUM, c.damage) << "the bonus is not counted as damage dealt";
    }
}

TEST_F(AttackHits, ComboDamageSaturates)
{
    // 32000 + 1000 would overflow a 16-bit signed sum, so the total stops at 32767. The enemy's
    // 20000 life keeps the blow from also being a defeat.
    ComboDamage = 32000;
    Row(AttackKindA1, 1000);
    Enemy(1, 200, 300, 20000);
    RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
    EXPECT_EQ(ComboDamage, 32767);
}

// Worked with a hitGain of 10: normal adds 20 to the gauge and pays 20 points, and hard adds and
// pays 50. The switch bonus doubles only the points, to 40. A gauge of 4495 is capped at 4500, yet
// it still pays the full 20. A gauge already full pays nothing.
TEST_F(AttackHits, EveryHitFillsTheGaugeAndPaysPointsBelowAFullGauge)
{
    struct Case {
        const char* name;
        int difficulty;
        uint8_t mode;
        int gauge;
        int switchBonus;
        int gain;
        int points;
        int gaugeAfter;
    };
    const Case cases[] = {
        {"x 2 on normal", 0, ExtraModeNone, 0, 0, 10, 20, 20},
        {"x 5 on hard", 1, ExtraModeNone, 0, 0, 10, 50, 50},
        {"points doubled in the switch bonus", 0, ExtraModeNone, 0, 1, 10, 40, 20},
        {"a 0-gain row pays 1 point in the switch bonus", 0, ExtraModeNone, 0, 1, 0, 1, 0},
        {"a full gauge pays no points", 0, ExtraModeNone, 4500, 0, 10, 0, 4500},
        {"capped at 4500", 0, ExtraModeNone, 4495, 0, 10, 20, 4500},
        {"no points in the extra modes", 0, ExtraModeBossRush, 0, 0, 10, 0, 20},
    };
    for (const Case& c : cases) {
        SetUp();
        Difficulty = (uint8_t)c.difficulty;
        ExtraMode = c.mode;
        SkillGauge = (uint16_t)c.gauge;
        Player.switchBonusTime = (int16_t)c.switchBonus;
        // The row damage of 1 against 1000 life keeps the enemy alive, so only the gain drives
        // gauge and points.
        Row(AttackKindA1, 1, 0, 0, 0, c.gain);
        Enemy(1, 200, 300, 1000);
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
        EXPECT_EQ(PointTotal, c.points) << c.name;
        EXPECT_EQ(SkillGauge, c.gaugeAfter) << c.name;
    }
}

TEST_F(AttackHits, KnockBackFollowsTheRowsHitReaction)
{
    // Same is a sentinel for "E_DY unchanged". The check compares with the case's starting dy
    // instead of with 99.
    constexpr float Same = 99.0f;   // velocity left as it was (E_DY starts at dy)
    struct Case {
        const char* name;
        int reaction;
        bool dies;
        bool inAir;
        float dy;
        uint8_t facing;   // the object's
        int window;
        uint8_t state;
        int kind;         // knockbackKind after
        float dxAfter;
        float dyAfter;
    };
    const Case cases[] = {
        {"0 alive on the ground", 0, false, false, 0.5f, 0, 0, EnemyStateKnockback, 0, 1.5f, Same},
        {"1 alive in the air", 1, false, true, -0.5f, 0, 0, EnemyStateKnockback, 1, 0.25f, -1.375f},
        {"2 alive in the air keeps a faster rise", 2, false, true, -3.0f, 1, 0, EnemyStateKnockback, 2, -0.25f, -3.0f},
        {"12 at zero on the ground", 12, true, false, 0.0f, 1, 0, EnemyStateDefeat, 12, -1.5f, -1.875f},
        {"15 at zero in the air", 15, true, true, 0.0f, 0, 0, EnemyStateDefeat, 15, 0.25f, -1.375f},
        {"13 outside a guard-break window does nothing", 13, false, false, 0.5f, 0, 0, EnemyStateGround, 0, 0.0f, Same},
        {"13 in the window pushes softly", 13, false, false, 0.5f, 0, 100, EnemyStateKnockback, 13, 0.225f, Same},
        {"13 in the window in the air", 13, false, true, 0.0f, 0, 100, EnemyStateKnockback, 13, 0.0375f, -0.20625f},
        {"3", 3, false, false, 0.0f, 1, 0, EnemyStateDefeat, 3, -4.0f, -1.25f},
        {"4 launches", 4, false, false, 0.0f, 0, 0, EnemyStateDefeat, 4, 0.0f, -2.875f},
        {"14 launches too", 14, false, false, 0.0f, 0, 0, EnemyStateDefeat, 14, 0.0f, -2.875f},
        {"5", 5, false, false, 0.0f, 0, 0, EnemyStateDefeat, 5, 0.05f, -1.5f},
        {"6 slams down", 6, false, false, 0.0f, 1, 0, EnemyStateDefeat, 6, -0.0125f, 4.5f},
        {"7 flies back over (the enemy turned to face left)", 7, false, false, 0.0f, 0, 0, EnemyStateDefeat, 7, 2.0f, -2.0f},
        {"8", 8, false, false, 0.0f, 0, 0, EnemyStateDefeat, 8, 0.375f, -0.15f},
        {"10 does nothing", 10, false, false, 0.5f, 0, 0, EnemyStateGround, 0, 0.0f, Same},
        {"16 does nothing", 16, false, false, 0.5f, 0, 0, EnemyStateGround, 0, 0.0f, Same},
    };
    for (const Case& c : cases) {
        SetUp();
        GuardBreakWindow = c.window;
        Row(AttackKindA1, 10, c.reaction);
        // Life 10 against a row of 10 reaches 0 exactly, for the cases marked as dying. The others
        // keep 90.
        EnemyRecord& e = Enemy(1, 200, 300, c.dies ? 10 : 100);
        e.airborne = c.inAir;
        e.E_DY = c.dy;
        // E_TIME 30 and jumpStarted 1 are preset so the checks can show which results clear them.
        // E_TIME resets to 0 whenever the state changes. jumpStarted is cleared in every case,
        // including reactions 10 and 16, which do nothing else.
        e.E_TIME = 30;
        e.jumpStarted = 1;
        ShotRecord& o = Object(0, AttackKindA1, 200, 300);
        o.facing = c.facing;
        RunPlayerAttackObjectHits(o);
        EXPECT_EQ(e.state, c.state) << c.name;
        EXPECT_EQ(e.knockbackKind, c.kind) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.dxAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_DY, c.dyAfter == Same ? c.dy : c.dyAfter) << c.name;
        EXPECT_EQ(e.E_TIME, c.state == EnemyStateGround ? 30 : 0) << c.name;
        EXPECT_EQ(e.jumpStarted, 0) << c.name;
        // The expected action follows the state: 4 for EnemyStateDefeat, 3 for knock-back, and 0
        // when the enemy stays on the ground. Reactions 3 to 8 and 14 put even a living enemy into
        // EnemyStateDefeat.
        EXPECT_EQ(e.action, c.state == EnemyStateDefeat ? 4 : c.state == EnemyStateKnockback ? 3 : 0) << c.name;
        if (c.state == EnemyStateDefeat) {
            EXPECT_EQ(e.airborne, 1) << c.name;
            EXPECT_EQ(e.onGroundLine, 0) << c.name;
        }
        // Only reactions 4 and 14 mark the player's launchHit. Only reaction 4 starts a juggle
        // count in ExtraRunStats.
        EXPECT_EQ(Player.launchHit, c.reaction == 4 || c.reaction == 14) << c.name;
        EXPECT_EQ(ExtraRunStats.juggleFrames, c.reaction == 4 ? 1 : 0) << c.name;
    }
}

TEST_F(AttackHits, ReactionNineThrowsAlongADrawnAngle)
{
    // Reaction 9 draws its angle at random. The fixed seed (7) in SetUp makes the draw repeatable,
    // and the range checks accept anything from 170 to 190.
    Row(AttackKindA1, 10, 9);
    EnemyRecord& e = Enemy(1, 200, 300, 100);
    RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
    ASSERT_GE(e.angle, 170);
    ASSERT_LE(e.angle, 190);
    EXPECT_EQ(e.state, EnemyStateDefeat);
    EXPECT_EQ(e.knockbackKind, 9);
    // The speed of 12 is split along the drawn angle through the cosine and negative-sine tables,
    // so each component is checked against the table entry for the same angle.
    EXPECT_FLOAT_EQ(e.E_DX, 12.0f * CosTable[e.angle]);
    EXPECT_FLOAT_EQ(e.E_DY, 12.0f * NegSinTable[e.angle]);
}

TEST_F(AttackHits, AKnockedOutEnemyWithLifeStaysKnockedOut)
{
    Row(AttackKindA1, 10, 0);
    EnemyRecord& e = Enemy(1, 200, 300, 100);
    // This enemy has 100 life but is already in EnemyStateDefeat. It stays there, and its E_TIME
    // of 30 is kept, yet E_DX still takes reaction 0's 1.5.
    e.state = EnemyStateDefeat;
    e.E_TIME = 30;
    RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
    EXPECT_EQ(e.state, EnemyStateDefeat);
    EXPECT_EQ(e.E_TIME, 30);
    EXPECT_FLOAT_EQ(e.E_DX, 1.5f);
}

TEST_F(AttackHits, BothSidesFreezeByTheRowsHitStop)
{
    struct Case {
        const char* name;
        uint8_t moves;
        uint8_t noAttackerStop;
        int playerStun;
        int globalStop;
    };
    // hitStopTime 30: h = 15, the world freezes 10 for an object riding on the player.
    const Case cases[] = {
        {"riding object", 0, 0, 15, 10},
        {"flying object leaves the world running", 1, 0, 15, 0},
        {"no attacker stop", 0, 1, 0, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        // Row hitStopTime 30 gives an enemy hitStop of 15, and the row's hitStun of 40 becomes the
        // enemy's stunTime. Player.muteki is 1 + 2 x the player's stun: 31 when stunned, 1 with
        // noAttackerStop.
        ActionRow& row = Row(AttackKindA1, 1, 0, 30, 40);
        row.noAttackerStop = c.noAttackerStop;
        EnemyRecord& e = Enemy(1, 200, 300, 100);
        // Preset so the check can show that a hit clears it.
        e.bounced = 1;
        ShotRecord& o = Object(0, AttackKindA1, 200, 300);
        // moves 0 is an object riding on the player, which also freezes the world for 10. With
        // moves 1 the world keeps running.
        o.moves = c.moves;
        RunPlayerAttackObjectHits(o);
        EXPECT_EQ(Player.stun, c.playerStun) << c.name;
        EXPECT_EQ(Player.muteki, 1 + 2 * c.playerStun) << c.name;
        EXPECT_EQ(GlobalHitStop, c.globalStop) << c.name;
        EXPECT_EQ(e.hitStop, 15) << c.name;
        EXPECT_EQ(e.stunTime, 40) << c.name;
        EXPECT_EQ(e.bounced, 0) << c.name;
        EXPECT_EQ(ComboHitShowTime, 40) << c.name;
        EXPECT_EQ(ScreenShakeCounter, 60) << c.name;
    }
}

// A blow on a part of the sixth boss's serpent freezes the boss and the serpent's head (record 16)
// in its place, and the part itself runs on; on row 4 (its single gun) the part keeps its freeze.
TEST_F(AttackHits, AHitOnTheSerpentFreezesTheBossAndTheHeadInstead)
{
    // The part in record 4 is struck, while the serpent's head in record 16 stands at x 1200, out
    // of the object's reach. Any freeze the head gets therefore comes from the blow on the part,
    // not from being struck itself.
    struct Case {
        const char* name;
        int row;
        int partStop, bossStop, headStop;
    };
    // hitStopTime 30: h = 15, as for any struck enemy.
    const Case cases[] = {
        {"a body segment on row 2", 2, 0, 15, 15},
        {"the gun on row 4", 4, 15, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        EnemyRecord& boss = PhaseBoss(EnemyTypeBossKav, 5000, c.row, 3);
        Row(AttackKindA1, 1, 0, 30, 40);
        EnemyRecord& part = Enemy(4, 200, 300, 50, EnemyTypeBossKavSummon);
        part.frame = 40;
        EnemyRecord& head = Enemy(16, 1200, 300, 50, EnemyTypeBossKavSummon);
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
        EXPECT_EQ(part.hitStop, c.partStop) << c.name;
        EXPECT_EQ(boss.hitStop, c.bossStop) << c.name;
        EXPECT_EQ(head.hitStop, c.headStop) << c.name;
    }
}

TEST_F(AttackHits, AnAirborneRidingHitHalvesThePlayersVelocity)
{
    struct Case {
        int reaction;
        uint8_t moves;
        float dx;
    };
    const Case cases[] = {{0, 0, 1.0f}, {12, 0, 2.0f}, {15, 0, 2.0f}, {0, 1, 2.0f}};
    for (const Case& c : cases) {
        SetUp();
        Player.jumpf = 1;
        Player.dx = 2.0f;
        Player.dy = -4.0f;
        Row(AttackKindA1, 1, c.reaction);
        Enemy(1, 200, 300, 100);
        ShotRecord& o = Object(0, AttackKindA1, 200, 300);
        o.moves = c.moves;
        RunPlayerAttackObjectHits(o);
        EXPECT_FLOAT_EQ(Player.dx, c.dx) << "reaction " << c.reaction << " moves " << (int)c.moves;
        // The dy check is written through the dx column: -2 x 1 = -2 when halved, -2 x 2 = -4 when
        // kept.
        EXPECT_FLOAT_EQ(Player.dy, c.dx * -2.0f);
    }
}

TEST_F(AttackHits, APhaseBossLaunchedAtZeroIsHeldAtOneLife)
{
    // PhaseBoss puts the boss in record 0 at (400, 300), so the object is placed there. A
    // reaction-14 launch of 50 on 10 life is held at 1 instead of ending the phase. The blow still
    // opens the 360-frame guard-break window.
    EnemyRecord& boss = PhaseBoss(EnemyTypeBossMip, 10, 1, 3);
    Row(AttackKindA1, 50, 14);
    RunPlayerAttackObjectHits(Object(0, AttackKindA1, 400, 300));
    EXPECT_EQ(boss.E_LIFE, 1);
    EXPECT_EQ(GuardBreakWindow, 360);
    EXPECT_EQ(GuardBreakWindowLength, 360);
    EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].active, 1) << "the phase goes on";
    EXPECT_EQ(boss.phaseGroup, 3);
}

TEST_F(AttackHits, DefeatedTypesLeaveTheirOrbs)
{
    struct Case {
        const char* name;
        int type;
        bool rabbitState;
        int lifeBefore;
        int orbs;
    };
    const Case cases[] = {
        {"white fuzzball", EnemyTypeWhiteFuzzball, false, 10, 1},
        {"ufo", EnemyTypeUfo, false, 10, 3},
        {"plain fairy", EnemyTypePlainFairy, false, 10, 8},
        {"tengu", EnemyTypeTengu, false, 10, 12},
        {"oni", EnemyTypeOni, false, 10, 16},
        {"white fuzzball in the rabbit's state: at least 2", EnemyTypeWhiteFuzzball, true, 10, 2},
        {"plain fairy in the rabbit's state: x 1.5", EnemyTypePlainFairy, true, 10, 12},
        {"an enemy already without life gives nothing", EnemyTypePlainFairy, false, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.rabbitState) {
            SpecialState.active = 1;
            SpecialState.type = SpecialKindYoukaiRabbit;
        }
        Row(AttackKindA1, 10);
        EnemyRecord& e = Enemy(1, 200, 300, c.lifeBefore, c.type);
        // The enemy without life is put in the defeat state so it can still be struck. The
        // zero-orb result then shows that a second defeat pays nothing, and the shake check shows
        // there is no defeat shake below 16.
        if (c.lifeBefore == 0) e.state = EnemyStateDefeat;
        ShotRecord& o = Object(0, AttackKindA1, 200, 300);
        o.moves = 1;   // a riding object would drop one more orb in the rabbit's state
        RunPlayerAttackObjectHits(o);
        EXPECT_EQ(CountOrbs(), c.orbs) << c.name;
        EXPECT_EQ(e.E_LIFE, 0) << c.name;
        // A defeat that drops orbs also sets ScreenShakeCounter to at least 16, so the two results
        // go together.
        EXPECT_EQ(ScreenShakeCounter >= 16, c.orbs > 0) << c.name;
    }
}

// In the rabbit's state a riding hit drops one orb even though the enemy survives (100 life, 1
// damage). This is why the orb table above uses a flying object.
TEST_F(AttackHits, ARidingHitInTheRabbitsStateDropsAnOrb)
{
    SpecialState.active = 1;
    SpecialState.type = SpecialKindYoukaiRabbit;
    Row(AttackKindA1, 1);
    Enemy(1, 200, 300, 100);
    RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
    EXPECT_EQ(CountOrbs(), 1);
}

TEST_F(AttackHits, ABrokenRockTakesTheLinesOfItsGroupAndScattersDebris)
{
    struct Case {
        const char* name;
        int group;
        int debris;
    };
    const Case cases[] = {
        {"odd group: 32 + 16 pieces", 3, 48},
        {"even group: 48 + 24 pieces", 2, 72},
        {"no group switches no line", 0, 72},
    };
    for (const Case& c : cases) {
        SetUp();
        // Line returns an index into area 0's lines, which the group edits below use.
        int mine = Line(LineTop, 0, 400, 300, 400);
        int other = Line(LineTop, 300, 400, 600, 400);
        int ungrouped = Line(LineTop, 600, 400, 900, 400);
        // The group-0 case gives this line group 7, so a rock whose param is 0 matches no line and
        // the line stays LineTop.
        AreaTable[0].lines[mine].group = (uint8_t)(c.group ? c.group : 7);
        AreaTable[0].lines[other].group = 4;
        AreaTable[0].lines[ungrouped].group = 0;
        Row(AttackKindA1, 50);
        EnemyRecord& rock = Enemy(1, 200, 300, 10, EnemyTypeBreakableRock);
        rock.param = (int16_t)c.group;
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
        EXPECT_EQ(rock.state, EnemyStateFree) << c.name;
        // A hit usually leaves the struck enemy in LockedEnemy, as in the two-enemy test. The
        // broken rock does not: the value reads 999 rather than 1.
        EXPECT_EQ(LockedEnemy, 999) << c.name;
        EXPECT_EQ(AreaTable[0].lines[mine].TYPE, c.group ? LineNone : LineTop) << c.name;
        EXPECT_EQ(AreaTable[0].lines[other].TYPE, LineTop) << c.name;
        EXPECT_EQ(AreaTable[0].lines[ungrouped].TYPE, LineTop) << c.name;
        // Debris follows the parity of the group: the odd group 3 makes 48 pieces, and the even
        // group 2 makes 72. Group 0 counts as even and also makes 72.
        EXPECT_EQ(CountEffects(EffectAttackArcChip), c.debris) << c.name;
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundShot04]) << c.name;
        EXPECT_EQ(CountOrbs(), 1) << c.name;
    }
}

TEST_F(AttackHits, ADefeatedSummonFreesItsCarrierAndLowersTheBossCount)
{
    struct Case {
        const char* name;
        int carrier;
        uint8_t carrierShooter;
        bool carrierFreed;
    };
    const Case cases[] = {
        {"its carrying shot", 300, EnemyTypeBossGol, true},
        {"a shot of another shooter stays", 300, EnemyTypeWhiteFuzzball, false},
        {"no carrier", 999, EnemyTypeBossGol, false},
        {"a broken index names nothing", 5000, EnemyTypeBossGol, false},
        {"a negative index names nothing", -3, EnemyTypeBossGol, false},
    };
    for (const Case& c : cases) {
        SetUp();
        ScenarioPart = 0;
        CurrentTalkBlock = -1;
        // The one-shot flags are cleared on each pass so every case can say the summon's line
        // again. SetUp does not clear them.
        memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
        // Slot 300 is an enemy-owned shot. It counts as the carrier only when param points to it
        // and its shooterType is the summon's boss.
        ShotArray[300].active = 1;
        ShotArray[300].owner = ShotOwnerEnemy;
        ShotArray[300].shooterType = c.carrierShooter;
        // Record 0's param holds the count the defeat lowers: from 2 to 1 in every case, whatever
        // happens to the carrier.
        EnemyRecords[0].param = 2;
        Row(AttackKindA1, 50);
        EnemyRecord& summon = Enemy(3, 200, 300, 10, EnemyTypeBossGolSummon);
        // 999, 5000 and -3 match no carrier. The defeat must still free the summon and lower the
        // count without touching slot 300.
        summon.param = (int16_t)c.carrier;
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
        EXPECT_EQ(summon.state, EnemyStateFree) << c.name;
        EXPECT_EQ(ShotArray[300].active, c.carrierFreed ? 0 : 1) << c.name;
        EXPECT_EQ(EnemyRecords[0].param, 1) << c.name;
        EXPECT_EQ(CurrentTalkBlock, 30) << c.name;
        EXPECT_EQ(OneShotLineFlags[1], 1) << c.name;
    }
}

TEST_F(AttackHits, TheSummonsLineIsSaidOnceAndNeverInTheScoredModes)
{
    memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
    // In the score attack the line is marked as said (flag 1), but no talk block starts. SetUp is
    // not run again, so the flag it leaves blocks the line in story mode afterwards too.
    ExtraMode = ExtraModeScoreAttack;
    CurrentTalkBlock = -1;
    Row(AttackKindA1, 50);
    Enemy(3, 200, 300, 10, EnemyTypeBossGolSummon).param = 999;
    RunPlayerAttackObjectHits(Object(0, AttackKindA1, 200, 300));
    EXPECT_EQ(CurrentTalkBlock, -1);
    EXPECT_EQ(OneShotLineFlags[1], 1);
    ExtraMode = ExtraModeNone;
    Enemy(4, 200, 300, 10, EnemyTypeBossGolSummon).param = 999;
    RunPlayerAttackObjectHits(Object(1, AttackKindA1, 200, 300));
    EXPECT_EQ(CurrentTalkBlock, -1);
}

TEST_F(AttackHits, DefeatVolleysByType)
{
    struct Case {
        const char* name;
        int type;
        int kind;
        int time;
        int action;
        int flashes;
    };
    // Reaction 10 leaves the state and its clock alone, so E_TIME is the attack's.
    const Case cases[] = {
        {"red fuzzball early in its attack bursts", EnemyTypeRedFuzzball, AttackKindA1, 47, 7, 0},
        {"red fuzzball later does not", EnemyTypeRedFuzzball, AttackKindA1, 48, 0, 0},
        {"earth spirit answers an A move", EnemyTypeEarthSpiritOne, AttackKindA1, 0, 7, 1},
        {"earth spirit struck by a B move stays quiet", EnemyTypeEarthSpiritOne, AttackKindB1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Row(c.kind, 50, 10);
        EnemyRecord& e = Enemy(1, 200, 300, 10, c.type);
        // Reaction 10 leaves the state alone, so E_TIME keeps the value set here. The red
        // fuzzball's limit lies between 47 (bursts, action 7) and 48 (does not).
        e.E_TIME = c.time;
        // The player's position is restated so the expected flash angle points from the enemy at
        // (200, 300) to the player at (100, 300).
        Player.x = 100;
        Player.y = 300;
        RunPlayerAttackObjectHits(Object(0, c.kind, 200, 300));
        EXPECT_EQ(e.action, c.action) << c.name;
        EXPECT_EQ(CountEffects(EffectSkillFlash), c.flashes) << c.name;
        if (c.flashes) {
            EXPECT_EQ(e.angle, AngleToPoint(200, 300, 100, 300)) << c.name;
        }
    }
}

// Kept at namespace scope so the phase-end table below can be a plain array of aggregates.
struct PhaseEndCase {
    const char* name;
    uint8_t mode;
    uint8_t rowKind;
    int bonus;
    int hitsTaken;
    int grade;
    int perfect;
    int orbs;          // the phase's orbs plus the one of the boss's own defeat
    int points;
};

TEST_F(AttackHits, APhaseEndsWithItsBonusOrbsAndGrade)
{
    // A timed row with a bonus drops 10 orbs. A row without a bonus drops 12. The boss's own
    // defeat adds 1 in every case. The grade is 2 with no hits taken, 1 after two or three hits on
    // a timed row or two on a plain row, and 0 after three on a plain row.
    const PhaseEndCase cases[] = {
        {"timed, bonus and no hit taken", ExtraModeNone, PhaseKindTimed, 1000, 0, 2, 1, 10 + 1, 1000},
        {"timed, bonus and hits taken", ExtraModeNone, PhaseKindTimed, 1000, 3, 1, 0, 10 + 1, 1000},
        {"timed without bonus", ExtraModeNone, PhaseKindLastTimed, 0, 0, 0, 0, 12 + 1, 0},
        {"plain without a hit taken", ExtraModeNone, PhaseKindPlain, 0, 0, 2, 0, 12 + 1, 0},
        {"plain with two hits taken", ExtraModeNone, PhaseKindPlain, 0, 2, 1, 0, 12 + 1, 0},
        {"plain with three hits taken", ExtraModeNone, PhaseKindPlain, 0, 3, 0, 0, 12 + 1, 0},
        {"boss rush pays its score, orbs by a tenth", ExtraModeBossRush, PhaseKindTimed, 10000, 0, 2, 1, 10 + 1, 0},
    };
    for (const PhaseEndCase& c : cases) {
        SetUp();
        ExtraMode = c.mode;
        BossPhaseTable[1].kind = c.rowKind;
        PhaseHitCount = c.hitsTaken;
        // The boss's 10 life against a row of 50 ends phase group 3, which is why every case
        // expects group 2 afterwards.
        EnemyRecord& boss = PhaseBoss(EnemyTypeBossMip, 10, 1, 3);
        // The hidden flag, the guard window, the mark and the hex time are set beforehand so the
        // checks can show that ending the phase clears each of them.
        boss.hidden = 1;
        GaugeSlots[GaugeSlotBossPhase].bonusLeft = c.bonus;
        GuardBreakWindow = 100;
        Player.markTime = 50;
        Player.hexTime = 9;
        // The phase end copies this value back from EnemyTypeTableInitial, which the hitOffsetY
        // check compares against.
        EnemyTypeTable[EnemyTypeBossMip].hitOffsetY = 20;
        Row(AttackKindA1, 50);
        RunPlayerAttackObjectHits(Object(0, AttackKindA1, 400, 300));
        EXPECT_EQ(boss.phaseGroup, 2) << c.name;
        EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].active, 0) << c.name;
        EXPECT_EQ(GuardBreakWindow, 0) << c.name;
        EXPECT_EQ(Player.markTime, 0) << c.name;
        EXPECT_EQ(Player.hexTime, 0) << c.name;
        EXPECT_EQ(boss.hidden, 0) << c.name;
        EXPECT_EQ(CountOrbs(), c.orbs) << c.name;
        EXPECT_EQ(PointTotal, c.points) << c.name;
        // In boss rush the bonus goes into rushScore[0] instead of PointTotal, which stays at 0.
        EXPECT_EQ(ExtraRunRecord.rushScore[0], c.mode == ExtraModeBossRush ? (uint32_t)c.bonus : 0u) << c.name;
        EXPECT_EQ(BonusShowTime, c.bonus ? 180 : 0) << c.name;
        EXPECT_EQ(BonusShown, c.bonus) << c.name;
        EXPECT_EQ(PhaseGrade, c.grade) << c.name;
        EXPECT_EQ(PerfectPhaseCount, c.perfect) << c.name;
        EXPECT_EQ(ExtraRunRecord.rushPerfectPhases[0], c.mode == ExtraModeBossRush && c.grade == 2 ? 1 : 0) << c.name;
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundSpell01]) << c.name;
        EXPECT_EQ(EnemyTypeTable[EnemyTypeBossMip].hitOffsetY, EnemyTypeTableInitial[EnemyTypeBossMip].hitOffsetY)
            << c.name;
        EXPECT_EQ(GlobalHitStop, 42) << c.name;
        EXPECT_EQ(SlowMotion, 128) << c.name;
        EXPECT_EQ(BossTalkTimer, 96) << c.name;
        EXPECT_EQ(ZoomFocusMode, 1) << c.name;
        EXPECT_EQ(ZoomFocusEnemy, 0) << c.name;
        EXPECT_EQ(ZoomBlurMode, 2) << c.name;
        EXPECT_EQ(ZoomBlurStrength, 128) << c.name;
        EXPECT_EQ(ZoomBlurDuration, 24) << c.name;
    }
}

TEST_F(AttackHits, TheLastPhaseBlursLongerAndASpellFinishCountsInTheRush)
{
    // The hard boss rush records its perfect phases at index 1 rather than index 0, as the last
    // check shows.
    ExtraMode = ExtraModeBossRushHard;
    Difficulty = 1;
    // With the spell slot active when the phase ends, phasesInSpell counts 1.
    GaugeSlots[GaugeSlotSpell].active = 1;
    // Group 1 is the last group: ending it leaves group 0, and the blur runs 224 strong for 48
    // frames instead of 128 for 24.
    EnemyRecord& boss = PhaseBoss(EnemyTypeBossMip, 10, 3, 1);
    Row(AttackKindA1, 50);
    RunPlayerAttackObjectHits(Object(0, AttackKindA1, 400, 300));
    EXPECT_EQ(boss.phaseGroup, 0);
    EXPECT_EQ(ZoomBlurStrength, 224);
    EXPECT_EQ(ZoomBlurDuration, 48);
    EXPECT_EQ(ExtraRunStats.phasesInSpell, 1);
    EXPECT_EQ(ExtraRunRecord.rushPerfectPhases[1], 1) << "a plain row without a hit taken";
}

TEST_F(AttackHits, APhaseOfTheSixthBossTakesItsLimbsDown)
{
    EnemyRecord& boss = PhaseBoss(EnemyTypeBossKav, 10, 1, 3);
    // Records 1 to 3 are inert serpent parts far from the object. They are freed by the phase end,
    // not by the blow. Record 23, a fuzzball, must stay on the ground.
    for (int i = 1; i <= 3; i++) Enemy(i, 1000, 100, 50, EnemyTypeBossKavSummon).state = EnemyStateInert;
    Enemy(23, 1000, 100, 50, EnemyTypeWhiteFuzzball);
    LockedEnemy = 2;
    Row(AttackKindA1, 50);
    ShotRecord& o = Object(0, AttackKindA1, 400, 300);
    RunPlayerAttackObjectHits(o);
    EXPECT_EQ(boss.phaseGroup, 2);
    for (int i = 1; i <= 3; i++) {
        EXPECT_EQ(EnemyRecords[i].state, EnemyStateFree) << i;
    }
    EXPECT_EQ(EnemyRecords[23].state, EnemyStateGround);
}

TEST_F(AttackHits, ABrokenPhaseRowIsGradedAsAPlainRow)
{
    // Row 200 is a row number that names no row in use. The phase still ends, and with no hit
    // taken it is graded 2, as a plain row would be.
    EnemyRecord& boss = PhaseBoss(EnemyTypeBossMip, 10, 200, 3);
    GaugeSlots[GaugeSlotBossPhase].bonusLeft = 0;
    Row(AttackKindA1, 50);
    RunPlayerAttackObjectHits(Object(0, AttackKindA1, 400, 300));
    EXPECT_EQ(boss.phaseGroup, 2);
    EXPECT_EQ(PhaseGrade, 2);
}

TEST_F(AttackHits, RunStatisticsByMode)
{
    struct Case {
        const char* name;
        uint8_t mode;
        int kind;
        // setup runs after the fixture's enemy and row are made, so a case can edit the row or
        // enemy record 1. check reads the globals afterwards. Both are captureless lambdas.
        void (*setup)();
        bool (*check)();
    };
    // Every hit deals 10.
    const Case cases[] = {
        {"story: the HUD's last hit and running counts", ExtraModeNone, AttackKindA1, [] { ComboHits = 2; },
         [] {
             // The story case counts the hit as the third in the combo (2 + 1) and starts the
             // running count from 1.
             return ExtraRunStats.lastHitDamage == 10 && ExtraRunStats.runningComboHits == 1 && ComboHits == 3 &&
                    ComboDamage == 10;
         }},
        {"score attack: hit count and damage sums", ExtraModeScoreAttack, AttackKindA1,
         [] { ExtraRunStats.noSpellDamage = ExtraRunStats.groundDamage = ExtraRunStats.plainHitDamage = 5; },
         [] {
             const ExtraRunStatsRecord& s = ExtraRunStats;
             // Each score-attack sum starts at 5 and gains the hit's 10, giving 15. The A move
             // counts in moveGroupHits[1].
             return ExtraRunRecord.scoreAttackHits == 1 && s.noSpellDamage == 15 && s.groundDamage == 15 &&
                    s.plainHitDamage == 15 && s.juggleDamage == 0 && s.chainDashDamage == 0 &&
                    s.dashCancelDamage == 0 && s.moveGroupHits[1] == 1 && s.moveGroupHits[0] == 0;
         }},
        {"score attack: a spell, the air and a launcher reset their sums", ExtraModeScoreAttack, AttackKindA1,
         [] {
             // A running spell, an airborne player and a launcher (reaction 4) each send these
             // sums back to 0 instead of adding the hit.
             ExtraRunStats.noSpellDamage = ExtraRunStats.groundDamage = ExtraRunStats.plainHitDamage = 5;
             GaugeSlots[GaugeSlotSpell].active = 1;
             Player.jumpf = 1;
             Player.PlayerActionTable[AttackKindA1].hitReaction = 4;
         },
         [] {
             const ExtraRunStatsRecord& s = ExtraRunStats;
             return s.noSpellDamage == 0 && s.groundDamage == 0 && s.plainHitDamage == 0;
         }},
        {"score attack: juggles, chained dashes and super jumps", ExtraModeScoreAttack, AttackKindSkill52,
         [] {
             // With a juggle running, a chained dash and a super jump, the skill shot's 10 lands
             // in the juggle, chain-dash and dash-cancel sums, and it counts in moveGroupHits[0].
             ExtraRunStats.juggleFrames = 3;
             ExtraRunStats.chainDashRun = 1;
             Player.superJump = 1;
         },
         [] {
             const ExtraRunStatsRecord& s = ExtraRunStats;
             return s.juggleDamage == 10 && s.chainDashDamage == 10 && s.dashCancelDamage == 10 &&
                    s.moveGroupHits[0] == 1;
         }},
        {"score attack: charged, B move and spell flags", ExtraModeScoreAttack, 20, [] {},
         [] { return ExtraRunStats.moveGroupHits[2] == 1 && ExtraRunStats.moveGroupHits[3] == 0; }},
        {"practice: the move the player performs", ExtraModeBossPractice, AttackKindA1,
         [] {
             // While the player is attacking, the hit is credited to Player.move (B2). Once the
             // player is in the air state, it goes to the entry belonging to the object's own
             // kind.
             Player.state = PlayerStateAttack;
             Player.move = PlayerMoveB2;
         },
         [] { return ExtraModes.practiceMoveHits[PlayerMoveB2] == 1 && ExtraModes.practiceMoveHits[0] == 0; }},
        {"practice: else the object's own move", ExtraModeBossPractice, 12, [] { Player.state = PlayerStateAir; },
         [] { return ExtraModes.practiceMoveHits[4] == 1; }},
        {"practice: a hit cuts a chatty line short", ExtraModeBossPractice, AttackKindA1,
         [] {
             ScenarioPart = 5;
             CurrentTalkBlock = 9;
             // The chatty block 9 is cut to one of blocks 1 to 4. The interrupt counter, preset at
             // 100, still reads 100 afterwards.
             ExtraModes.practiceTalkInterrupts = 100;
         },
         [] {
             return CurrentTalkBlock >= 1 && CurrentTalkBlock <= 4 && ExtraModes.practiceTalkInterrupts == 100;
         }},
        {"practice: a cry is not cut", ExtraModeBossPractice, AttackKindA1,
         [] {
             ScenarioPart = 5;
             // Block 3 is kept, and the counter stays at 0.
             CurrentTalkBlock = 3;
         },
         [] { return CurrentTalkBlock == 3 && ExtraModes.practiceTalkInterrupts == 0; }},
        {"boss rush: a skill shot is noted", ExtraModeBossRush, AttackKindSkill52, [] {},
         [] { return ExtraRunStats.skillHit == 1 && ExtraRunStats.PARAM2 == 0; }},
        {"hard boss rush: a B move counts", ExtraModeBossRushHard, AttackKindB1, [] {},
         [] { return ExtraRunStats.skillHit == 0 && ExtraRunStats.PARAM2 == 1; }},
        {"boss rush: a guarded B move counts too", ExtraModeBossRush, AttackKindB1,
         [] {
             // Enemy record 1 already exists when setup runs, so it can be put on guard. The
             // guarded B move still counts PARAM2, but it adds nothing to the running combo.
             EnemyRecords[1].guardFlash = -2;
             EnemyRecords[1].E_AMOR = 1000;
         },
         [] { return ExtraRunStats.PARAM2 == 1 && ExtraRunStats.runningComboHits == 0; }},
    };
    for (const Case& c : cases) {
        SetUp();
        ExtraMode = c.mode;
        Row(c.kind, 10);
        Enemy(1, 200, 300, 1000);
        c.setup();
        RunPlayerAttackObjectHits(Object(0, c.kind, 200, 300));
        EXPECT_TRUE(c.check()) << c.name;
    }
}

// The object starts 60 px right of the player, past a wall from y 200 down to 400 at x 150.
struct SpawnCase {
    const char* name;
    int kind;
    float vx;
    float aimY;
    int wallType;
    bool kept;
};

TEST_F(AttackHits, AnObjectSpawnedInsideAWallIsFreedUnlessThrownOverALowWall)
{
    const SpawnCase cases[] = {
        {"thrown right through a wall below the aim", AttackKindA1, 2.0f, 150, LineLeft, true},
        {"a wall reaching above the aim", AttackKindA1, 2.0f, 250, LineLeft, false},
        {"the homing skill never passes", 69, 2.0f, 150, LineLeft, false},
        {"a standing object is freed", AttackKindA1, 0.0f, 150, LineLeft, false},
    };
    for (const SpawnCase& c : cases) {
        SetUp();
        Player.x = 100;
        Player.y = 300;
        // The wall spans y 200 to 400 at x 150. An aim at y 150 is above its top, so a moving
        // object may pass. An aim at y 250 is inside the wall's span, so the object is freed.
        Player.aimY = c.aimY;
        Line(c.wallType, 150, 200, 150, 400);
        // shotHitsTerrain on the row makes the object test terrain at all. noTerrain is cleared on
        // the object as well.
        Row(c.kind, 10).shotHitsTerrain = 1;
        ShotRecord& o = Object(0, c.kind, 160, 300, 8, 8);
        // An age of 0 marks a freshly spawned object. The fixture's default of 5 would skip the
        // spawn check.
        o.age = 0;
        o.vx = c.vx;
        o.noTerrain = 0;
        RunPlayerAttackObjectHits(o);
        EXPECT_EQ(o.active != 0, c.kept) << c.name;
        if (c.kept) {
            // A kept object stays where it started, at x 160, and is not pulled back to the wall.
            EXPECT_FLOAT_EQ(o.x, 160.0f) << c.name << ": put back where it was";
        }
    }
}

TEST_F(AttackHits, TerrainEndsObjectsByKind)
{
    struct Case {
        const char* name;
        int kind;
        int active;
        bool goesOn;
    };
    const Case cases[] = {
        {"a plain object ends", AttackKindA1, 0, false},
        {"the homing skill flies through", 64, 1, true},
        {"JAD2C lands and stays", 28, 9, false},
        {"spell S1 lies on the ground", AttackKindS1, 2, false},
        {"the exploding skill bursts", 74, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // The floor lies at y 310. The object is now at 320 but its history says 280, so it
        // crossed the line since its last update.
        Line(LineTop, 0, 310, 800, 310);
        Row(c.kind, 10).shotHitsTerrain = 1;
        ShotRecord& o = Object(0, c.kind, 100, 320, 8, 8);
        for (int16_t& y : o.yHistory) y = 280;
        // The return value reports whether the object goes on after its terrain check. Only the
        // homing skill returns true.
        bool goesOn = RunPlayerAttackObjectHits(o);
        EXPECT_EQ(o.active, c.active) << c.name;
        EXPECT_EQ(goesOn, c.goesOn) << c.name;
        // S1 is the only kind whose age moves on, to 6. The exploding skill is reset to 0 as it
        // turns into its 128-wide burst. Every other kind keeps 5.
        EXPECT_EQ(o.age, c.kind == AttackKindS1 ? 6 : c.kind == 74 ? 0 : 5) << c.name;
        if (c.kind == 74) {
            EXPECT_EQ(o.width, 128);
            EXPECT_EQ(o.param, 1);
            EXPECT_EQ(o.pointHit, 1);
            EXPECT_EQ(o.noTerrain, 1);
            EXPECT_EQ(CountEffects(EffectAttackRing), 1);
            EXPECT_EQ(CountEffects(EffectAttackFlare), 1);
            EXPECT_GE(ScreenShakeCounter, 16);
        }
    }
}

TEST_F(AttackHits, ObjectsAboveTheTerrainOrIgnoringItFlyOn)
{
    Line(LineTop, 0, 310, 800, 310);
    Row(AttackKindA1, 10).shotHitsTerrain = 1;
    ShotRecord& ignoring = Object(0, AttackKindA1, 100, 320, 8, 8);
    // noTerrain set on the object lets it cross the floor even though the row says it hits
    // terrain.
    ignoring.noTerrain = 1;
    for (int16_t& y : ignoring.yHistory) y = 280;
    EXPECT_TRUE(RunPlayerAttackObjectHits(ignoring));
    EXPECT_EQ(ignoring.active, 1);
    // This object's history is left at its own y of 250, so it never reaches the floor at 310 and
    // flies on.
    ShotRecord& above = Object(1, AttackKindA1, 100, 250, 8, 8);
    EXPECT_TRUE(RunPlayerAttackObjectHits(above));
    EXPECT_EQ(above.active, 1);
}

}  // namespace
