// Each attack object kind's own answer to a hit: throws, lasting and ending objects, sounds and
// hints, the switch bonus and the knock-back variant.
#include "tests/player/attack_hit_fixture.h"

namespace {

using AttackReactions = AttackHitTest;

// An enemy struck where the common steps have left it, then the kind's reaction alone.
static void React(ShotRecord& o, EnemyRecord& e)
{
    HitPlayerAttackObject(o, e);
}

TEST_F(AttackReactions, AFarKind33ThrowWrapsItsAngleIntoTheTable)
{
    // 400 px away with param 0: 180 - (32 + 200) = -52, taken as 668.
    Player.x = 100;
    EnemyRecord& e = Enemy(1, 500, 300, 100);
    ShotRecord& o = Object(0, 33, 500, 300);
    React(o, e);
    EXPECT_FLOAT_EQ(e.E_DX, 2.5f * CosTable[668]);
    EXPECT_FLOAT_EQ(e.E_DY, 2.5f * NegSinTable[668]);
    EXPECT_EQ(e.bounced, 1);
}

TEST_F(AttackReactions, AGuardedHitKeepsTheEnemysVelocityButStillSparksAndFreezes)
{
    const int kinds[] = {10, 14, 16, 22, 24, 27, 28, 33, 35, 37, 38, 39, 41, 44, 54, 55, 56, 57, 58, 73, 86, 87, 88};
    for (int kind : kinds) {
        SetUp();
        Row(kind, 10, 0, 20);
        EnemyRecord& e = Enemy(1, 200, 300, 1000);
        e.guardFlash = -2;
        e.E_AMOR = 10000;
        e.E_DX = 0.7f;
        e.E_DY = -0.3f;
        ShotRecord& o = Object(0, kind, 200, 300);
        o.work = 1;
        o.angle = 200;
        RunPlayerAttackObjectHits(o);
        EXPECT_FLOAT_EQ(e.E_DX, 0.7f) << "kind " << kind;
        EXPECT_FLOAT_EQ(e.E_DY, -0.3f) << "kind " << kind;
        EXPECT_EQ(e.state, EnemyStateGround) << "kind " << kind;
        EXPECT_GE(CountEffects(EffectHitSpark), 1) << "kind " << kind;
        EXPECT_NE(e.hitStop, 0) << "kind " << kind;
    }
}

TEST_F(AttackReactions, Kind46LeavesTheEnemyUntouchableForItsFlash)
{
    Row(46, 10);
    Row(8, 10);
    EnemyRecord& e = Enemy(1, 200, 300, 1000);
    RunPlayerAttackObjectHits(Object(0, 46, 200, 300));
    EXPECT_EQ(e.guardFlash, 64);
    ShotRecord& next = Object(1, 8, 200, 300);
    RunPlayerAttackObjectHits(next);
    EXPECT_EQ(next.hitFlags[1], 0);
}

TEST_F(AttackReactions, ObjectsThatEndAtTheirFirstHitReachOneEnemyOnly)
{
    struct Case {
        int kind;
        int damage;
        int active;     // the object's after the hit
        bool second;    // the enemy behind was hit too
    };
    const Case cases[] = {
        {59, 10, 0, false}, {63, 10, 0, false}, {68, 10, 0, false}, {69, 10, 0, false}, {70, 10, 0, false},
        {64, 10, 1, true},     // the homing shot lives on and may hit again
        {64, 200, 3, false},   // its target down, it looks for the next one
        {65, 10, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Row(c.kind, c.damage);
        Enemy(1, 200, 300, 100);
        EnemyRecord& behind = Enemy(2, 200, 300, 1000);
        ShotRecord& o = Object(0, c.kind, 200, 300);
        RunPlayerAttackObjectHits(o);
        EXPECT_EQ(o.active, c.active) << "kind " << c.kind;
        EXPECT_EQ(behind.lifeDropTimer == 48, c.second) << "kind " << c.kind;
    }
}

TEST_F(AttackReactions, LastingKindsMayHitTheSameEnemyAgain)
{
    const int kinds[] = {8, 20, 43, 64, 74, 75, 76, 30};
    for (int kind : kinds) {
        SetUp();
        Row(kind, 1);
        Enemy(1, 200, 300, 1000);
        ShotRecord& o = Object(0, kind, 200, 300);
        o.param = 1;
        RunPlayerAttackObjectHits(o);
        bool repeats = kind == 20 || kind == 43 || kind == 64 || kind == 74 || kind == 75 || kind == 76;
        EXPECT_EQ(o.hitFlags[1], repeats ? 0 : 1) << "kind " << kind;
    }
}

TEST_F(AttackReactions, TheExplodingSkillBurstsAtItsFirstHitOnly)
{
    Row(74, 10);
    EnemyRecord& e = Enemy(1, 200, 300, 1000);
    ShotRecord& o = Object(0, 74, 200, 300, 16, 16);
    o.vx = 3.0f;
    RunPlayerAttackObjectHits(o);
    EXPECT_EQ(o.param, 1);
    EXPECT_EQ(o.width, 128);
    EXPECT_EQ(o.pointHit, 1);
    EXPECT_FLOAT_EQ(o.vx, 0.0f);
    EXPECT_EQ(CountEffects(EffectAttackFlare), 1);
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
    const Case cases[] = {{65, false, 0, 48}, {81, false, 0, 48}, {65, true, 0, 5}, {65, false, 10, 5}, {8, false, 0, 5}};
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
        {"B1 launches back over", 29, 0, 2.0f, -2.0f, 7},
        {"B2 launches", 30, 1, -2.0f, -2.0f, 7},
        {"kind 72 throws", 72, 0, 1.0f, -2.0f, 7},
        {"kind 43 throws higher", 43, 0, 1.0f, -3.0f, 7},
        {"kind 74 throws", 74, 1, -1.0f, -2.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        EnemyRecord& e = Enemy(1, 200, 300, 0);
        e.facing = c.facing == 0 ? 1 : 0;
        ShotRecord& o = Object(0, c.kind, 200, 300);
        o.facing = c.facing;
        o.param = 1;
        React(o, e);
        EXPECT_EQ(e.state, EnemyStateDefeat) << c.name;
        EXPECT_EQ(e.airborne, 1) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.dx) << c.name;
        EXPECT_FLOAT_EQ(e.E_DY, c.dy) << c.name;
        EXPECT_EQ(e.knockbackKind, c.knockback) << c.name;
    }
}

TEST_F(AttackReactions, HitSoundsByKind)
{
    struct Case {
        int kind;
        int sounds[2];
    };
    const Case cases[] = {
        {8, {SoundHit00, -1}},  {29, {SoundHit03, -1}}, {44, {SoundHit03, SoundHit05}},
        {32, {SoundHit05, -1}}, {46, {SoundHit03, SoundHit01}}, {11, {SoundHit01, -1}},
        {60, {SoundHit04, -1}}, {75, {SoundHit04, -1}}, {70, {SoundHit00, -1}},
        {84, {SoundDamage, SoundHit00}},
    };
    const int hitSounds[] = {SoundDamage, SoundHit00, SoundHit01, SoundHit03, SoundHit04, SoundHit05};
    for (const Case& c : cases) {
        SetUp();
        EnemyRecord& e = Enemy(1, 200, 300, 100);
        React(Object(0, c.kind, 200, 300), e);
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
    const Case cases[] = {
        {"a skill hit before x 3000", 0, 0, 60, 2000, 11},
        {"a skill hit past x 3000", 0, 0, 60, 3500, -1},
        {"a plain hit past x 3000", 0, 0, 8, 3500, 12},
        {"a plain hit before x 3000", 0, 0, 8, 2000, -1},
        {"a hit of the louder sounds", 0, 0, 11, 3500, -1},
        {"another area", 0, 1, 60, 2000, -1},
        {"another stage", 1, 0, 8, 3500, -1},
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
    const Case cases[] = {{0, 8}, {1, 1}};
    for (const Case& c : cases) {
        SetUp();
        Player.switchBonusTime = 50;
        EnemyRecord& e = Enemy(1, 200, 300, 100);
        ShotRecord& o = Object(0, 8, 200, 300);
        o.moves = c.moves;
        React(o, e);
        React(o, e);
        EXPECT_EQ(WindowHitCount, 1);
        EXPECT_EQ(Player.switchBonusUsed, 1);
        EXPECT_EQ(CountEffects(EffectHitFlash), 2);
        EXPECT_EQ(CountEffects(EffectFlyingSpark), 2 * c.sparks) << "moves " << (int)c.moves;
    }
    SetUp();
    EnemyRecord& e = Enemy(1, 200, 300, 100);
    React(Object(0, 8, 200, 300), e);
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
    const Case cases[] = {
        {8, 0, EnemyStateKnockback, 100, 1},   {9, 0, EnemyStateKnockback, 100, 0},
        {31, 1, EnemyStateKnockback, 100, 0},  {31, 2, EnemyStateKnockback, 100, 1},
        {38, 3, EnemyStateKnockback, 100, 1},  {38, 4, EnemyStateKnockback, 100, 0},
        {8, 0, EnemyStateDefeat, 100, 0},      {8, 0, EnemyStateDefeat, 0, 5},
        {8, 0, EnemyStateGround, 100, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        EnemyRecord& e = Enemy(1, 200, 300, c.life);
        e.state = c.state;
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
    const Case cases[] = {{3, true}, {GimmickCapacity, false}, {-1, false}};
    for (const Case& c : cases) {
        SetUp();
        memset(GimmickTable, 0, sizeof GimmickTable);
        GimmickTable[3].state = 1;
        GimmickTable[3].timer = 40;
        EnemyRecord& e = Enemy(1, 200, 300, 0);
        e.state = EnemyStateDefeat;
        ShotRecord& o = Object(0, 84, 210, 300);
        o.param = (int16_t)c.param;
        React(o, e);
        EXPECT_EQ(GimmickTable[3].state, c.opened ? 2 : 1) << c.param;
        EXPECT_EQ(GimmickTable[3].timer, c.opened ? 0 : 40) << c.param;
        EXPECT_EQ(e.noTerrainTimer, 24) << c.param;
        EXPECT_FLOAT_EQ(e.E_DY, -2.5f) << c.param;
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
        {"kind 40 names the enemy", 40, 1, 0, 0.5f},
        {"kind 44 names it and follows", 44, 1, 1, 0.5f},
        {"kind 47 names it and follows", 47, 1, 1, 0.5f},
        {"kind 41 drives the player down with it", 41, 0, 0, 6.0f},
        {"kind 35 slams down with the player", 35, 1, 0, 8.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.dy = 0.5f;
        LockedEnemy = 1;
        EnemyRecord& e = Enemy(1, 200, 300, 100);
        React(Object(0, c.kind, 200, 300), e);
        EXPECT_EQ(Player.tmp1, c.tmp1) << c.name;
        EXPECT_EQ(Player.tmp2, c.tmp2) << c.name;
        EXPECT_FLOAT_EQ(Player.dy, c.playerDy) << c.name;
    }
}

}  // namespace
