#include "platform/random.h"
#include "tests/enemies/enemy_shot_fixture.h"
#include "tests/stage/map_fixture.h"

namespace {
// The white fuzzball's trap bite (kind 8): damage 120, knock-down reaction 5, a 40 x 40 box,
// no motion of its own before age 3.
constexpr uint8_t Bite8 = 8;

struct ShotHitTest : EnemyShotTest {};
}   // namespace

// The shot touches the player only when every condition holds; each case breaks one.
TEST_F(ShotHitTest, HitConditions)
{
    struct Case {
        const char* name;
        void (*setup)(ShotRecord&);
        bool hits;
    } cases[] = {
        {"a plain hit", [](ShotRecord&) {}, true},
        {"the talk routes the input", [](ShotRecord&) { InputRoutingMode = RoutingTalk; }, false},
        {"knocked down", [](ShotRecord&) { Player.state = PlayerStateKnockedDown; }, false},
        {"hurt can be hit", [](ShotRecord&) { Player.state = PlayerStateHurt; }, true},
        {"muteki", [](ShotRecord&) { Player.muteki = 1; }, false},
        {"escape", [](ShotRecord&) { Player.escape = 1; }, false},
        {"recovery grace", [](ShotRecord&) { RecoveryGraceTime = 3; }, false},
        {"fading shot (active 2)", [](ShotRecord& s) { s.active = 2; }, false},
        {"terrain-touched shot (active 9)", [](ShotRecord& s) { s.active = 9; }, false},
        {"harmless", [](ShotRecord& s) { s.harmless = 1; }, false},
        // The body box is 14 to each side of x: a 40-wide shot at x + 34 only touches it.
        {"boxes only touching", [](ShotRecord& s) { s.x = 1034; }, false},
        {"boxes overlapping by a pixel", [](ShotRecord& s) { s.x = 1033; }, true},
        // Standing, the box reaches 30 above y; crouching only 12.
        {"above the head, standing", [](ShotRecord& s) { s.y = 500 - 49; }, true},
        {"above the head, crouching", [](ShotRecord& s) {
             s.y = 500 - 49;
             Player.crouching = 1;
         }, false},
        {"point hit outside the radius", [](ShotRecord& s) {
             s.pointHit = 1;
             s.x = 1025;
             s.y = 494 - 24;
         }, false},
        {"point hit inside the radius", [](ShotRecord& s) {
             s.pointHit = 1;
             s.x = 1020;
             s.y = 494 - 20;
         }, true},
    };
    for (const Case& c : cases) {
        SetUp();
        ShotRecord& s = Shot(EnemyTypeWhiteFuzzball, Bite8, 1000, 500);
        c.setup(s);
        UpdateEnemyShots(s);
        EXPECT_EQ(Player.LIFE < 300, c.hits) << c.name;
    }
}

// A dash near a shot grazes it and marks its shooter once; escape then keeps every other shot off.
TEST_F(ShotHitTest, GrazeMarksTheShooter)
{
    Player.state = PlayerStateDash;
    Record(4).state = EnemyStateAttack;
    ShotRecord& s = Shot(EnemyTypeWhiteFuzzball, Bite8, 1000 + 20 + 63, 500);   // inside 20 + 64
    s.shooterIndex = 4;
    UpdateEnemyShots(s);
    EXPECT_EQ(Player.LIFE, 300) << "a dash is never hit";
    EXPECT_EQ(Player.markedEnemy, 4);
    EXPECT_EQ(LockedEnemy, 4);
    EXPECT_EQ(Player.markTime, 300);
    EXPECT_EQ(Player.markShowTime, 53);
    EXPECT_EQ(Player.escape, 64);
    EXPECT_EQ(SlowMotionRequest, 24);
    EXPECT_EQ(GrazeCount, 1);
    EXPECT_EQ(ExtraRunStats.PARAM1, 1);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundShouaku]);
    UpdateEnemyShots(s);
    EXPECT_EQ(GrazeCount, 1) << "escape keeps the next step off";

    struct Case {
        const char* name;
        float dx;
        uint16_t shooter;
        uint8_t unmarked;
        int stage, area, special;
        uint16_t escape;
    } cases[] = {
        {"just outside the reach", 20 + 64, 4, 0, 1, 1, -1, 0},
        {"no shooter: sparks only", 10, 999, 0, 1, 1, -1, 0},
        {"unmarked graze", 10, 4, 1, 1, 1, -1, 0},
        {"tutorial room", 10, 4, 0, 0, 0, -1, 0},
        {"raxe's special state lengthens escape", 10, 4, 0, 1, 1, SpecialKindBossRax, 128},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.state = PlayerStateDash;
        StageNumber = c.stage;
        AreaNumber = c.area;
        SpecialState.active = c.special >= 0;
        SpecialState.type = (uint8_t)(c.special >= 0 ? c.special : 0);
        ShotRecord& g = Shot(EnemyTypeWhiteFuzzball, Bite8, 1000 + c.dx, 500);
        g.shooterIndex = c.shooter;
        g.unmarkedGraze = c.unmarked;
        UpdateEnemyShots(g);
        EXPECT_EQ(Player.escape, c.escape) << c.name;
        EXPECT_EQ(GrazeCount, c.escape ? 1 : 0) << c.name;
    }
    // Grazes that only spark may repeat on every step.
    SetUp();
    Player.state = PlayerStateDash;
    ShotRecord& spark = Shot(EnemyTypeWhiteFuzzball, Bite8, 1010, 500);
    UpdateEnemyShots(spark);
    UpdateEnemyShots(spark);
    EXPECT_EQ(CountEffects(EffectFlyingSpark), 1) << "sparks on even ages: age 0 only";
}

// In a boss battle a graze fills a bar of the boss slot; the first graze of stage 0 area 1 shows
// its hint once.
TEST_F(ShotHitTest, GrazeBarsAndHint)
{
    BOSS_BATTLETIME = 10;
    GaugeSlots[GaugeSlotBossPhase].bars = 3;
    GaugeSlots[GaugeSlotBossPhase].barsMax = 8;
    StageNumber = 0;
    AreaNumber = 1;
    HintsEnabled = 1;
    Player.state = PlayerStateDash;
    ShotRecord& s = Shot(EnemyTypeWhiteFuzzball, Bite8, 1010, 500);
    s.shooterIndex = 4;
    UpdateEnemyShots(s);
    EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].bars, 4);
    EXPECT_EQ(HintShownFlags[0], 1);
    EXPECT_EQ(HintNumber, 5);
    GaugeSlots[GaugeSlotBossPhase].bars = 8;
    Player.escape = 0;
    UpdateEnemyShots(s);
    EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].bars, 8) << "full";
}

// Damage by difficulty and aura, the first fall below 100 life, the all-life grab and the gauge.
TEST_F(ShotHitTest, DamageAndGauge)
{
    struct Case {
        const char* name;
        int difficulty, aura, life, damage, reaction, lowLife;
        int wantLife, wantGauge, wantStun;
    } cases[] = {
        {"normal: 80 %", 0, 0, 300, 50, 0, 0, 260, 50, 0},
        {"normal: at least 1", 0, 0, 300, 0, 0, 0, 299, 0, 0},
        {"hard: 130 %", 1, 0, 300, 50, 0, 0, 235, 37, 0},
        {"hard: 0 stays 0", 1, 0, 300, 0, 0, 0, 300, 0, 0},
        {"aura: 30 %", 0, 1, 300, 50, 0, 0, 288, 50, 0},
        {"aura: at least 1", 0, 1, 300, 1, 0, 0, 299, 1, 0},
        {"first fall below 100 knocks down", 0, 0, 120, 63, 0, 0, 70, 126, 100},
        {"first fall never kills", 0, 0, 40, 63, 0, 0, 1, 126, 100},
        {"once low, a hit kills", 0, 0, 40, 63, 0, 1, 0, 126, 0},
        {"the grab takes all life", 0, 0, 500, 10, 16, 0, 0, 20, 0},
        {"gauge doubles below 160", 0, 0, 200, 60, 0, 0, 152, 120, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Difficulty = (uint8_t)c.difficulty;
        Player.guardAuraTime = (uint16_t)c.aura;
        Player.LIFE = (int16_t)c.life;
        Player.lowLife = (uint8_t)c.lowLife;
        ActionRow& row = RowOf(EnemyTypeBlackFuzzball, 6);
        row.damage = (uint16_t)c.damage;
        row.hitReaction = (uint8_t)c.reaction;
        row.reactParam = 9;   // no flinch: the stun shows only the fall
        ShotRecord& s = Shot(EnemyTypeBlackFuzzball, 6, 1000, 500);
        UpdateEnemyShots(s);
        EXPECT_EQ(Player.LIFE, c.wantLife) << c.name;
        EXPECT_EQ(SkillGauge, c.wantGauge) << c.name;
        EXPECT_EQ(Player.stunTotal, c.wantStun) << c.name;
        EXPECT_EQ(Player.regenTime, 1) << c.name;
    }
    SetUp();
    SkillGauge = 4490;
    RowOf(EnemyTypeBlackFuzzball, 6).damage = 50;
    UpdateEnemyShots(Shot(EnemyTypeBlackFuzzball, 6, 1000, 500));
    EXPECT_EQ(SkillGauge, 4500) << "capped";
}

// The player's reaction by hitReaction and reactParam; the shot comes from the right, flying left.
TEST_F(ShotHitTest, Reactions)
{
    struct Case {
        const char* name;
        uint8_t reaction, react;
        uint8_t jumpf;
        uint8_t state;
        float dx, dy;
        uint16_t muteki;
        uint8_t knockKind;
    } cases[] = {
        // Turned to face the shot (right), the player is pushed left by damage / 50.
        {"0 with reactParam 0: muteki and hurt", 0, 0, 0, PlayerStateHurt, -1.0f, 0, 60, 0},
        {"reactParam 1: hurt", 1, 1, 0, PlayerStateHurt, -1.0f, 0, 0, 1},
        {"reactParam 2 standing: stun only", 2, 2, 0, PlayerStateStand, 0, 0, 0, 0},
        {"reactParam 3: no reaction", 13, 3, 0, PlayerStateStand, 0, 0, 0, 0},
        {"hurt in the air", 0, 1, 1, PlayerStateHurt, -1.25f, -1.375f, 0, 0},
        {"3: knocked away", 3, 0, 0, PlayerStateKnockedDown, -4, -1.25f, 0, 3},
        {"4", 4, 0, 0, PlayerStateKnockedDown, -0.125f, -2.875f, 0, 4},
        {"5", 5, 0, 0, PlayerStateKnockedDown, -0.05f, -1.75f, 0, 5},
        {"6: slammed down", 6, 0, 0, PlayerStateKnockedDown, -0.0125f, 4.5f, 0, 6},
        {"10: pushed", 10, 0, 0, PlayerStateHurt, -6, 0, 0, 10},
        {"7: nothing", 7, 0, 0, PlayerStateStand, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.jumpf = c.jumpf;
        ActionRow& row = RowOf(EnemyTypeBlackFuzzball, 6);
        row.damage = 50;
        row.hitReaction = c.reaction;
        row.reactParam = c.react;
        row.hitGain = 20;
        row.hitStun = 24;
        ShotRecord& s = Shot(EnemyTypeBlackFuzzball, 6, 1010, 500);
        s.vx = -1;
        s.facing = 1;
        UpdateEnemyShots(s);
        EXPECT_EQ(Player.state, c.state) << c.name;
        EXPECT_FLOAT_EQ(Player.dx, c.dx) << c.name;
        EXPECT_FLOAT_EQ(Player.dy, c.dy) << c.name;
        EXPECT_EQ(Player.muteki, c.muteki) << c.name;
        EXPECT_EQ(Player.knockKind, c.knockKind) << c.name;
        int action = c.state == PlayerStateHurt ? PlayerActionPDMG : c.state == PlayerStateKnockedDown ? PlayerActionPDWN : 0;
        EXPECT_EQ(Player.action, action) << c.name;
    }
    // The stun adds up until it knocks down.
    SetUp();
    ActionRow& row = RowOf(EnemyTypeBlackFuzzball, 6);
    row.damage = 10;
    row.reactParam = 2;
    row.hitGain = 60;
    Player.stunTotal = 50;
    UpdateEnemyShots(Shot(EnemyTypeBlackFuzzball, 6, 1000, 500));
    EXPECT_EQ(Player.state, PlayerStateKnockedDown);
    EXPECT_EQ(Player.jumpf, 1);
}

// A defeating hit blows the player away with the defeat sequence; the row's reaction gives the flight.
TEST_F(ShotHitTest, DefeatAndGrab)
{
    Player.lowLife = 1;
    Player.LIFE = 10;
    ActionRow& row = RowOf(EnemyTypeBlackFuzzball, 6);
    row.damage = 100;
    ShotRecord& s = Shot(EnemyTypeBlackFuzzball, 6, 1010, 500);
    s.speed = 2;
    s.facing = 1;
    UpdateEnemyShots(s);
    EXPECT_EQ(Player.LIFE, 0);
    EXPECT_EQ(Player.state, PlayerStateBlownAway);
    EXPECT_EQ(Player.action, PlayerActionPDWN);
    EXPECT_EQ(PlayerDefeatTimer, 1);
    EXPECT_EQ(SlowMotion, 64);
    EXPECT_EQ(Player.facing, 0) << "a fast shot turns the player against its flight";
    EXPECT_FLOAT_EQ(Player.dx, -1.25f);
    EXPECT_FLOAT_EQ(Player.dy, -1.375f);

    SetUp();
    EnemyRecord& boss = Record(0);
    boss.E_X = 2000;
    boss.E_Y = 400;
    boss.facing = 1;
    CameraX = 1500;
    CameraY = 100;
    RowOf(EnemyTypeBlackFuzzball, 6).hitReaction = 16;
    UpdateEnemyShots(Shot(EnemyTypeBlackFuzzball, 6, 1000, 500));
    EXPECT_EQ(Player.LIFE, 0);
    EXPECT_EQ(Player.defeatCause, 3);
    EXPECT_EQ(Player.knockKind, 16);
    EXPECT_EQ(CameraMode, CameraBossFacing);
    EXPECT_FLOAT_EQ(Player.x, 2000 + 80 - 160);
    EXPECT_FLOAT_EQ(Player.y, 400 - 24);
    EXPECT_FLOAT_EQ(CameraTargetX, 1500);
    EXPECT_EQ(LockedEnemy, 999);
}

// After a hit: the body that bit stops (its hit-stop and the world's), the shake follows the
// row's hit-stop, a piercing shot lives on, and boss phases count the knock-downs.
TEST_F(ShotHitTest, AfterTheHit)
{
    ShotRecord& bite = Bite();
    UpdateEnemyShots(bite);
    ASSERT_LT(Player.LIFE, 300);
    EXPECT_EQ(Record(2).hitStop, 8) << "hitStopTime 16 / 2";
    EXPECT_EQ(Player.stun, 8);
    EXPECT_EQ(GlobalHitStop, 5) << "16 / 3";
    EXPECT_EQ(ScreenShakeCounter, 32);
    EXPECT_EQ(bite.active, 0);
    EXPECT_EQ(Player.facing, 1) << "the bite came from its right-facing shooter";

    SetUp();
    BOSS_BATTLETIME = 1;
    ShotRecord& s = Shot(EnemyTypeWhiteFuzzball, 10, 1000, 500);   // piercing spears, knock-down 5
    WhiteFuzzballShotInit(s, 0);
    UpdateEnemyShots(s);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(Player.state, PlayerStateKnockedDown);
    EXPECT_EQ(PhaseHitCount, 1);
    EXPECT_EQ(GlobalHitStop, 0) << "a flying shot stops no one";
}

// An attached shot rides its shooter's frame, mirrored by facing, and ends with the attack, at
// its shotLife, or (a harmless one) when the real shot fires.
TEST_F(ShotHitTest, AttachedShots)
{
    Player.x = 5000;
    ShotRecord& s = Bite();
    s.facing = 1;
    UpdateEnemyShots(s);
    EXPECT_FLOAT_EQ(s.x, 960 - 40);
    EXPECT_FLOAT_EQ(s.y, 500);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.age, 1);
    s.age = 42;
    UpdateEnemyShots(s);
    EXPECT_EQ(s.active, 0) << "shotLife 42 passed";

    ShotRecord& t = Bite();
    Record(2).state = EnemyStateKnockback;
    UpdateEnemyShots(t);
    EXPECT_EQ(t.active, 0) << "the attack was broken";
    EXPECT_EQ(t.age, 1) << "still aged";

    // The harmless shot of frame 0 lives until frame 6 reaches its shot step.
    ShotRecord& h = Bite();
    h.harmless = 1;
    h.spawnFrame = 0;
    Record(2).frame = 5;
    UpdateEnemyShots(h);
    EXPECT_EQ(h.active, 1);
    Record(2).frame = 6;
    Record(2).E_TIME = 1;
    UpdateEnemyShots(h);
    EXPECT_EQ(h.active, 0);

    ShotRecord& orphan = Bite();
    orphan.shooterIndex = 999;
    UpdateEnemyShots(orphan);
    EXPECT_EQ(orphan.active, 0) << "nothing to ride on";
}

// The inline flights of the red fuzzball and the two fairies.
TEST_F(ShotHitTest, InlineFlights)
{
    Player.x = 9000;
    ShotRecord& red = Shot(EnemyTypeRedFuzzball, 7, 100, 100);
    red.vx = 0.5f;
    red.age = 24;
    UpdateEnemyShots(red);
    EXPECT_FLOAT_EQ(red.x, 102);
    EXPECT_EQ(red.active, 1);
    UpdateEnemyShots(red);
    EXPECT_EQ(red.active, 0) << "ends at age 25";

    Record(5).state = EnemyStateAttack;
    ShotRecord& plain = Shot(EnemyTypePlainFairy, 6, 100, 100);
    plain.shooterIndex = 5;
    plain.vx = 1;
    plain.age = 42;
    UpdateEnemyShots(plain);
    EXPECT_EQ(plain.active, 1);
    UpdateEnemyShots(plain);
    EXPECT_EQ(plain.active, 2) << "fades past 42";
    EXPECT_EQ(plain.age, 0) << "the fading step does not age";
    EXPECT_FLOAT_EQ(plain.vx, 0.5f);
    plain.age = 8;
    UpdateEnemyShots(plain);
    EXPECT_EQ(plain.active, 0);

    ShotRecord& green = Shot(EnemyTypeGreenFairy, 6, 100, 100);
    green.shooterIndex = 5;
    Record(5).state = EnemyStateDefeat;
    UpdateEnemyShots(green);
    EXPECT_EQ(green.active, 0) << "its fairy was struck";
    EXPECT_EQ(green.age, 0);
}

// Terrain: a terrain shot that lands is held at 9 by a type without a rule (no hit, no aging);
// the white fuzzball's boulder lands, slows and shakes the screen once.
TEST_F(ShotHitTest, TerrainContact)
{
    AreaTable[AreaNumber].SizeX = 200;
    AreaTable[AreaNumber].SizeY = 100;
    AddLine(AreaNumber, LineTop, 0, 448, 6400, 448, 999, 999);
    SetCurrentAreaFigures();
    RowOf(EnemyTypeRedFuzzball, 7).shotHitsTerrain = 1;
    ShotRecord& s = Shot(EnemyTypeRedFuzzball, 7, 1000, 430);
    s.vy = 2;
    Player.x = 1000;
    Player.y = 410;
    UpdateEnemyShots(s);
    EXPECT_EQ(s.active, 9);
    EXPECT_EQ(s.age, 0);
    EXPECT_EQ(Player.LIFE, 300);
    EXPECT_FLOAT_EQ(s.vy, 0);

    struct Case {
        float playerX;
        int shake;
    } cases[] = {{1300, 20}, {1500, 10}};   // 300 and 500 px off, outside the boulder's reach
    for (const Case& c : cases) {
        ScreenShakeCounter = 0;
        ShotRecord& b = Shot(EnemyTypeWhiteFuzzball, 11, 1000, 390);
        b.width = b.height = 128;
        b.vy = 3;
        b.vx = 1;
        b.falling = 1;
        b.age = 30;
        Player.x = c.playerX;
        Player.y = 400;
        UpdateEnemyShots(b);
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.param, 1);
        EXPECT_EQ(b.age, 1) << "age restarts at the landing";
        EXPECT_FLOAT_EQ(b.vx, 0.2f);
        EXPECT_EQ(ScreenShakeCounter, c.shake);
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct10]);
        ScreenShakeCounter = 0;
        UpdateEnemyShots(b);
        EXPECT_EQ(ScreenShakeCounter, 0) << "once";
    }
}

// Shot fields from scripts and gimmicks read no table or record past the ones that exist: such a
// shot neither hits nor rides on anything. Types outside the roster share slot 0 and do hit.
TEST_F(ShotHitTest, UntrustedShotFields)
{
    struct Case {
        uint8_t type, kind;
        uint16_t shooter;
        uint8_t moves;
        bool hits;
    } cases[] = {
        {0, 6, 999, 1, false}, {37, 6, 999, 1, false}, {255, 6, 999, 0, false}, {1, 40, 999, 1, false},
        {1, 255, 999, 0, false}, {1, 6, 64, 0, false}, {8, 6, 60000, 1, true}, {9, 6, 64, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        ShotRecord& s = Shot(c.type, c.kind, 1000, 500);
        s.shooterIndex = c.shooter;
        s.moves = c.moves;
        UpdateEnemyShots(s);
        EXPECT_EQ(Player.LIFE < 300, c.hits) << (int)c.type << " " << (int)c.kind;
        EXPECT_EQ(s.active, c.moves == 0 || c.hits ? 0 : 1) << (int)c.type << " " << (int)c.kind;
        DrawEnemyShotByType(s);
    }
}

// Only the types with a drawing hook are handed on; the hit areas of the others stay invisible.
TEST_F(ShotHitTest, DrawingDispatch)
{
    for (int type = 0; type < 256; type++) {
        bool draws = (type >= 1 && type <= 5) || (type >= 8 && type <= 11) || type == 13 || type == 14 ||
                     (type >= 15 && type <= 17) || type == 19 || (type >= 30 && type <= 36);
        ShotRecord& s = Shot((uint8_t)type, 6, 1000, 500);
        EXPECT_EQ(DrawEnemyShotByType(s), draws ? 1 : 0) << type;
    }
}
