// Each attack object kind's own answer to a hit: throws, lasting and ending objects, sounds and
// hints, the switch bonus and the knock-back variant.
#include "tests/player/attack_hit_fixture.h"

namespace {

using AttackReactions = AttackHitTest;

// An enemy struck where the common steps have left it, then the kind's reaction alone.
static void React(ShotRecord& o, EnemyRecord& e)
{
    // The enemy is handed in directly; the tests that need the object to find its enemy by
    // position and hit flags call RunPlayerAttackObjectHits instead.
    HitPlayerAttackObject(o, e);
}

TEST_F(AttackReactions, AFarBD1ThrowWrapsItsAngleIntoTheTable)
{
    // 400 px away with param 0: 180 - (32 + 200) = -52, taken as 668.
    Player.x = 100;
    // The enemy sits 400 px right of the player and the object on the enemy, so the throw angle
    // comes from that distance with the object's param left at 0.
    EnemyRecord& e = Enemy(1, 500, 300, 100);
    ShotRecord& o = Object(0, AttackKindBD1, 500, 300);
    React(o, e);
    // Index -52 would fall before the start of CosTable, so the expectation reads the wrapped
    // index 668 at a throw speed of 2.5.
    EXPECT_FLOAT_EQ(e.E_DX, 2.5f * CosTable[668]);
    EXPECT_FLOAT_EQ(e.E_DY, 2.5f * NegSinTable[668]);
    EXPECT_EQ(e.bounced, 1);
}

TEST_F(AttackReactions, AGuardedHitKeepsTheEnemysVelocityButStillSparksAndFreezes)
{
    const int kinds[] = {AttackKindA3, AttackKindAD2, AttackKindJA2, AttackKindA3_2C, AttackKindAF1C,
                         AttackKindJAD1C, AttackKindJAD2C, AttackKindBD1, AttackKindJBD1, AttackKindS1, AttackKindS2,
                         AttackKindS3, AttackKindS5, AttackKindS8, AttackKindSweep, AttackKindJAD1CFollowUp,
                         AttackKindLandingImpact, AttackKindS4Shard, AttackKindS5Shot, AttackKindSkill65,
                         AttackKindS8Strike, AttackKindS11Drop, AttackKindS11Impact};
    // SetUp runs again for each kind so that effects, hit stop and the enemy's state from the
    // previous kind do not carry over into the counts below.
    for (int kind : kinds) {
        SetUp();
        Row(kind, 10, 0, 20);
        EnemyRecord& e = Enemy(1, 200, 300, 1000);
        // A negative guard flash and an armor of 10000 are what this test uses for a guarding
        // enemy.
        e.guardFlash = -2;
        e.E_AMOR = 10000;
        e.E_DX = 0.7f;
        e.E_DY = -0.3f;
        ShotRecord& o = Object(0, kind, 200, 300);
        // A nonzero work and an angle of 200 mean that a kind which threw the enemy along its
        // angle would visibly change E_DX and E_DY.
        o.work = 1;
        o.angle = 200;
        RunPlayerAttackObjectHits(o);
        // The velocity set above must be exactly what remains after the hit.
        EXPECT_FLOAT_EQ(e.E_DX, 0.7f) << "kind " << kind;
        EXPECT_FLOAT_EQ(e.E_DY, -0.3f) << "kind " << kind;
        // The state is left unchanged, yet the spark and the nonzero hit stop show that the hit
        // still landed.
        EXPECT_EQ(e.state, EnemyStateGround) << "kind " << kind;
        EXPECT_GE(CountEffects(EffectHitSpark), 1) << "kind " << kind;
        EXPECT_NE(e.hitStop, 0) << "kind " << kind;
    }
}

TEST_F(AttackReactions, S10LeavesTheEnemyUntouchableForItsFlash)
{
    Row(AttackKindS10, 10);
    Row(AttackKindA1, 10);
    EnemyRecord& e = Enemy(1, 200, 300, 1000);
    RunPlayerAttackObjectHits(Object(0, AttackKindS10, 200, 300));
    EXPECT_EQ(e.guardFlash, 64);
    // Record 1 holds an A1 object on the same spot. Its flag for enemy 1 staying 0 shows that the
    // flash of 64 keeps the enemy from being hit.
    ShotRecord& next = Object(1, AttackKindA1, 200, 300);
    RunPlayerAttackObjectHits(next);
    EXPECT_EQ(next.hitFlags[1], 0);
}

TEST_F(AttackReactions, ObjectsThatEndAtTheirFirstHitReachOneEnemyOnly)
{
    struct Case {
        int kind;
        int damage;
        // The value 3 marks a homing shot that has lost its target and must search again.
        int active;     // the object's after the hit
        bool second;    // the enemy behind was hit too
    };
    const Case cases[] = {
        {AttackKindSkill51, 10, 0, false}, {AttackKindSkill55, 10, 0, false}, {AttackKindSkill60, 10, 0, false},
        {AttackKindSkill61, 10, 0, false}, {AttackKindSkill62, 10, 0, false},
        {AttackKindSkill56, 10, 1, true},     // the homing shot lives on and may hit again
        {AttackKindSkill56, 200, 3, false},   // its target down, it looks for the next one
        {AttackKindSkill57, 10, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Row(c.kind, c.damage);
        // Enemy 1, with 100 life, is struck first. A damage of 200 finishes it, and only the skill
        // 56 case uses that much.
        Enemy(1, 200, 300, 100);
        EnemyRecord& behind = Enemy(2, 200, 300, 1000);
        ShotRecord& o = Object(0, c.kind, 200, 300);
        RunPlayerAttackObjectHits(o);
        EXPECT_EQ(o.active, c.active) << "kind " << c.kind;
        // Enemy 2 shares the spot. Its life-drop timer reading 48 is the sign that the object went
        // on to hit it after enemy 1.
        EXPECT_EQ(behind.lifeDropTimer == 48, c.second) << "kind " << c.kind;
    }
}

TEST_F(AttackReactions, LastingKindsMayHitTheSameEnemyAgain)
{
    const int kinds[] = {AttackKindA1,      AttackKindA2C,     AttackKindS7,      AttackKindSkill56,
                         AttackKindSkill66, AttackKindSkill67, AttackKindSkill68, AttackKindB2};
    for (int kind : kinds) {
        SetUp();
        Row(kind, 1);
        Enemy(1, 200, 300, 1000);
        ShotRecord& o = Object(0, kind, 200, 300);
        // A param of 1 puts skill 66 in its burst state, so the other pass through this kind's
        // reaction is what gets checked.
        o.param = 1;
        RunPlayerAttackObjectHits(o);
        // These kinds leave enemy 1's hit flag clear so that a later frame may strike it again. A1
        // and B2 set the flag to 1.
        bool repeats = kind == AttackKindA2C || kind == AttackKindS7 || kind == AttackKindSkill56 ||
                       kind == AttackKindSkill66 || kind == AttackKindSkill67 || kind == AttackKindSkill68;
        EXPECT_EQ(o.hitFlags[1], repeats ? 0 : 1) << "kind " << kind;
    }
}

TEST_F(AttackReactions, TheExplodingSkillBurstsAtItsFirstHitOnly)
{
    Row(AttackKindSkill66, 10);
    EnemyRecord& e = Enemy(1, 200, 300, 1000);
    // The object starts 16 wide, so the width of 128 checked below comes from the burst and not
    // from the setup.
    ShotRecord& o = Object(0, AttackKindSkill66, 200, 300, 16, 16);
    o.vx = 3.0f;
    RunPlayerAttackObjectHits(o);
    EXPECT_EQ(o.param, 1);
    EXPECT_EQ(o.width, 128);
    EXPECT_EQ(o.pointHit, 1);
    EXPECT_FLOAT_EQ(o.vx, 0.0f);
    EXPECT_EQ(CountEffects(EffectAttackFlare), 1);
    // Clearing the hit stop lets the second pass strike. Because param is already 1, the blast
    // makes no second flare, while the enemy's life still drops.
    e.hitStop = 0;
    RunPlayerAttackObjectHits(o);
    EXPECT_EQ(CountEffects(EffectAttackFlare), 1) << "the blast does not burst again";
    EXPECT_LT(e.E_LIFE, 990) << "but it hits again";
}

TEST_F(AttackReactions, AFinishedEnemysFallIsCutShort)
{
    struct Case {
        int kind;
        bool phaseBoss;
        int life;
        int time;
    };
    // E_TIME becomes 48 only for skill 57 or the bamboo spears striking an enemy that is out of
    // life and not a phase boss. In every other case it keeps its 5.
    const Case cases[] = {
        {AttackKindSkill57, false, 0, 48}, {AttackKindBambooSpears, false, 0, 48}, {AttackKindSkill57, true, 0, 5},
        {AttackKindSkill57, false, 10, 5}, {AttackKindA1, false, 0, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        EnemyRecord& e = Enemy(1, 200, 300, c.life);
        e.state = EnemyStateDefeat;
        e.phaseActive = c.phaseBoss;
        e.E_TIME = 5;
        React(Object(0, c.kind, 200, 300), e);
        EXPECT_EQ(e.E_TIME, c.time) << "kind " << c.kind << " boss " << c.phaseBoss << " life " << c.life;
    }
}

TEST_F(AttackReactions, FinishingThrowsByKind)
{
    struct Case {
        const char* name;
        int kind;
        uint8_t facing;   // the object's
        float dx;
        float dy;
        int knockback;
    };
    // The enemy, out of life, faces the object's origin (1 for an object facing right).
    const Case cases[] = {
        {"B1 launches back over", AttackKindB1, 0, 2.0f, -2.0f, 7},
        {"B2 launches", AttackKindB2, 1, -2.0f, -2.0f, 7},
        {"skill 64 throws", AttackKindSkill64, 0, 1.0f, -2.0f, 7},
        {"S7 throws higher", AttackKindS7, 0, 1.0f, -3.0f, 7},
        {"skill 66 throws", AttackKindSkill66, 1, -1.0f, -2.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        EnemyRecord& e = Enemy(1, 200, 300, 0);
        // The enemy faces the other way from the object's facing value, so it looks back at the
        // object's origin.
        e.facing = c.facing == 0 ? 1 : 0;
        ShotRecord& o = Object(0, c.kind, 200, 300);
        o.facing = c.facing;
        o.param = 1;
        React(o, e);
        EXPECT_EQ(e.state, EnemyStateDefeat) << c.name;
        EXPECT_EQ(e.airborne, 1) << c.name;
        // The sign of dx follows the object's facing: B1 at facing 0 throws toward +2, and B2 at
        // facing 1 throws toward -2.
        EXPECT_FLOAT_EQ(e.E_DX, c.dx) << c.name;
        EXPECT_FLOAT_EQ(e.E_DY, c.dy) << c.name;
        // Four of the kinds set knock-back kind 7. Skill 66 leaves it at 0.
        EXPECT_EQ(e.knockbackKind, c.knockback) << c.name;
    }
}

TEST_F(AttackReactions, HitSoundsByKind)
{
    struct Case {
        int kind;
        int sounds[2];
    };
    // A value of -1 pads the cases that have only one sound and matches no sound in the list.
    const Case cases[] = {
        {AttackKindA1, {SoundHit00, -1}},      {AttackKindB1, {SoundHit03, -1}},
        {AttackKindS8, {SoundHit03, SoundHit05}}, {AttackKindB3_2, {SoundHit05, -1}},
        {AttackKindS10, {SoundHit03, SoundHit01}}, {AttackKindA4, {SoundHit01, -1}},
        {AttackKindSkill52, {SoundHit04, -1}}, {AttackKindSkill67, {SoundHit04, -1}},
        {AttackKindSkill62, {SoundHit00, -1}},
        {AttackKindMagma, {SoundDamage, SoundHit00}},
    };
    const int hitSounds[] = {SoundDamage, SoundHit00, SoundHit01, SoundHit03, SoundHit04, SoundHit05};
    for (const Case& c : cases) {
        SetUp();
        EnemyRecord& e = Enemy(1, 200, 300, 100);
        React(Object(0, c.kind, 200, 300), e);
        // Every listed sound is checked both ways: those named in the case must play, and all the
        // others must stay unplayed.
        for (int sound : hitSounds) {
            bool expected = sound == c.sounds[0] || sound == c.sounds[1];
            EXPECT_EQ(SoundEffectPlayedFlags[sound] != 0, expected) << "kind " << c.kind << " sound " << sound;
        }
    }
}

TEST_F(AttackReactions, TheOpeningAreaHintsTheFirstSkillAndPlainHitsOnce)
{
    struct Case {
        const char* name;
        int stage;
        int area;
        int kind;
        float playerX;
        int hint;   // -1 none
    };
    // Hint 11 comes from a skill hit only while the player's x is under 3000, and hint 12 from a
    // plain hit only past it. Neither comes from A4 or from outside stage 0, area 0.
    const Case cases[] = {
        {"a skill hit before x 3000", 0, 0, AttackKindSkill52, 2000, 11},
        {"a skill hit past x 3000", 0, 0, AttackKindSkill52, 3500, -1},
        {"a plain hit past x 3000", 0, 0, AttackKindA1, 3500, 12},
        {"a plain hit before x 3000", 0, 0, AttackKindA1, 2000, -1},
        {"a hit of the louder sounds", 0, 0, AttackKindA4, 3500, -1},
        {"another area", 0, 1, AttackKindSkill52, 2000, -1},
        {"another stage", 1, 0, AttackKindA1, 3500, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        AreaNumber = c.area;
        Player.x = c.playerX;
        EnemyRecord& e = Enemy(1, 200, 300, 100);
        React(Object(0, c.kind, 200, 300), e);
        EXPECT_EQ(HintPending, c.hint >= 0 ? 1 : 0) << c.name;
        if (c.hint >= 0) {
            EXPECT_EQ(HintNumber, c.hint) << c.name;
        }
        // Clearing the pending flag makes sure that the second hit, from record 1, would have to
        // raise it again by itself.
        HintPending = 0;
        React(Object(1, c.kind, 200, 300), e);
        EXPECT_EQ(HintPending, 0) << c.name << ": once per stage";
    }
}

TEST_F(AttackReactions, SwitchBonusHitsCountOnceAndFlash)
{
    struct Case {
        uint8_t moves;
        int sparks;
    };
    // An object with moves 0 throws 8 flying sparks per hit; one with moves 1 throws 1.
    const Case cases[] = {{0, 8}, {1, 1}};
    for (const Case& c : cases) {
        SetUp();
        Player.switchBonusTime = 50;
        EnemyRecord& e = Enemy(1, 200, 300, 100);
        ShotRecord& o = Object(0, AttackKindA1, 200, 300);
        o.moves = c.moves;
        React(o, e);
        // The same object strikes twice. The window count stays at 1, while each hit adds a flash
        // and its sparks, for example 2 times 8, or 16, with moves 0.
        React(o, e);
        EXPECT_EQ(WindowHitCount, 1);
        EXPECT_EQ(Player.switchBonusUsed, 1);
        EXPECT_EQ(CountEffects(EffectHitFlash), 2);
        EXPECT_EQ(CountEffects(EffectFlyingSpark), 2 * c.sparks) << "moves " << (int)c.moves;
    }
    // Without switch bonus time, a hit counts nothing toward the window and makes no flash.
    SetUp();
    EnemyRecord& e = Enemy(1, 200, 300, 100);
    React(Object(0, AttackKindA1, 200, 300), e);
    EXPECT_EQ(WindowHitCount, 0);
    EXPECT_EQ(CountEffects(EffectHitFlash), 0);
}

TEST_F(AttackReactions, TheKnockBackVariantFollowsTheKind)
{
    struct Case {
        int kind;
        int objectParam;
        uint8_t state;
        int life;
        int param;
    };
    // In knock-back, A1 sets param to 1 and A2 sets it to 0. B3 sets 0 or 1 for object params 1
    // and 2, and S2 sets 1 or 0 for object params 3 and 4. A defeated enemy with life left gets 0.
    const Case cases[] = {
        {AttackKindA1, 0, EnemyStateKnockback, 100, 1}, {AttackKindA2, 0, EnemyStateKnockback, 100, 0},
        {AttackKindB3, 1, EnemyStateKnockback, 100, 0}, {AttackKindB3, 2, EnemyStateKnockback, 100, 1},
        {AttackKindS2, 3, EnemyStateKnockback, 100, 1}, {AttackKindS2, 4, EnemyStateKnockback, 100, 0},
        {AttackKindA1, 0, EnemyStateDefeat, 100, 0},    {AttackKindA1, 0, EnemyStateDefeat, 0, 5},
        {AttackKindA1, 0, EnemyStateGround, 100, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        EnemyRecord& e = Enemy(1, 200, 300, c.life);
        e.state = c.state;
        // Param starts at 5, so the cases that leave it alone show 5: the ground enemy and the
        // defeated one out of life.
        e.param = 5;
        ShotRecord& o = Object(0, c.kind, 200, 300);
        o.param = (int16_t)c.objectParam;
        React(o, e);
        EXPECT_EQ(e.param, c.param) << "kind " << c.kind << " param " << c.objectParam << " state " << (int)c.state;
    }
}

TEST_F(AttackReactions, AGimmickThrowOpensTheGimmickThatThrewIt)
{
    struct Case {
        int param;
        bool opened;
    };
    // Only an index inside the table opens gimmick 3. GimmickCapacity and -1 lie outside it and
    // must leave its state and timer as set.
    const Case cases[] = {{3, true}, {GimmickCapacity, false}, {-1, false}};
    for (const Case& c : cases) {
        SetUp();
        // Clearing the table lets gimmick 3 be the only live entry that a throw could change.
        memset(GimmickTable, 0, sizeof GimmickTable);
        GimmickTable[3].state = 1;
        GimmickTable[3].timer = 40;
        EnemyRecord& e = Enemy(1, 200, 300, 0);
        e.state = EnemyStateDefeat;
        ShotRecord& o = Object(0, AttackKindMagma, 210, 300);
        o.param = (int16_t)c.param;
        React(o, e);
        EXPECT_EQ(GimmickTable[3].state, c.opened ? 2 : 1) << c.param;
        EXPECT_EQ(GimmickTable[3].timer, c.opened ? 0 : 40) << c.param;
        // The throw itself is the same in every case: 24 frames without terrain and a rise of 2.5,
        // whether or not the gimmick opened.
        EXPECT_EQ(e.noTerrainTimer, 24) << c.param;
        EXPECT_FLOAT_EQ(e.E_DY, -2.5f) << c.param;
        // The object stands at x 210, to the right of the enemy at 200.
        EXPECT_EQ(e.facing, 1) << c.param << ": faces the object on its right";
    }
}

TEST_F(AttackReactions, ThePlayerFollowsUpItsLaunchers)
{
    struct Case {
        const char* name;
        int kind;
        int tmp1;
        int tmp2;
        float playerDy;
    };
    const Case cases[] = {
        {"S4 names the enemy", AttackKindS4, 1, 0, 0.5f},
        {"S8 names it and follows", AttackKindS8, 1, 1, 0.5f},
        {"S11 names it and follows", AttackKindS11, 1, 1, 0.5f},
        {"S5 drives the player down with it", AttackKindS5, 0, 0, 6.0f},
        {"JBD1 slams down with the player", AttackKindJBD1, 1, 0, 8.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        // A player dy of 0.5 and a lock on enemy 1 are the starting values. A case that leaves
        // them alone shows 0.5, while S5 and JBD1 drive dy to 6 and 8.
        Player.dy = 0.5f;
        LockedEnemy = 1;
        EnemyRecord& e = Enemy(1, 200, 300, 100);
        React(Object(0, c.kind, 200, 300), e);
        // A tmp1 of 1 names the locked enemy for the follow-up, and tmp2 marks that the player
        // follows it; S5 sets neither.
        EXPECT_EQ(Player.tmp1, c.tmp1) << c.name;
        EXPECT_EQ(Player.tmp2, c.tmp2) << c.name;
        EXPECT_FLOAT_EQ(Player.dy, c.playerDy) << c.name;
    }
}

}  // namespace
