// The boss fighter against the stage-2 boss: its strike at the homing orbs (a blow pressed now
// must meet the orb's body on its way in, before the orb reaches the player's hit box, or where
// an orb already on the player will have flown to) and its step out of the lines the saucers'
// shots come down on; on hard through the saucer spell its step out of the bombers' columns and
// its B moves.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "bosses/bosses.h"
#include "bosses/gol/gol.h"
#include "core/core.h"
#include "core/run_state.h"
#include "enemies/enemies.h"
#include "enemies/types/ufo.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/fighter_test_shot.h"
#include "tests/e2e/kept_fight.h"
#include "tests/e2e/scripted_player.h"

namespace {

struct BossFighterGolTest : testing::Test {
    KeptFight kept;
};

// An enemy shot live in the first enemy slot, placed relative to the player with its velocity per
// quarter step, fired by the given type.
void LiveShotNearPlayer(float x, float y, float vx, uint16_t size, uint8_t shooterType, uint8_t kind)
{
    ShotRecord& shot = ShotArray[EnemyShotFirst];
    shot = ShotNearPlayer(x, y, vx, 0, size);
    shot.active = 1;
    shot.owner = ShotOwnerEnemy;
    shot.shooterType = shooterType;
    shot.kind = kind;
}

// The boss through its saucer spell (attack 12) on its loop's tick, hovering at the height it
// bursts from.
EnemyRecord SaucerSpellBoss(int32_t tick, uint8_t facing, float x)
{
    EnemyRecord boss = {};
    boss.typeId = EnemyTypeBossGol;
    boss.state = EnemyStateAttack;
    boss.attackNumber = GolAttackUfoSpell;
    boss.E_TIME = tick;
    boss.facing = facing;
    boss.E_X = x;
    boss.E_Y = 250;
    return boss;
}

// A first blow as the standing A1 strikes: two 4-step frames, then a frame whose box comes out
// on its first step and lasts 2, 30 px forward and 9 px up, 80 x 64.
void SetFirstBlow(PlayerRecord& p)
{
    for (FrameRow& row : p.PlayerFrameTable[AttackKindA1]) row = {};
    p.PlayerFrameTable[AttackKindA1][0].duration = 4;
    p.PlayerFrameTable[AttackKindA1][1].duration = 4;
    FrameRow& blow = p.PlayerFrameTable[AttackKindA1][2];
    blow.duration = 2;
    blow.shotFlag = 1;
    blow.shotStep = 1;
    blow.shotLife = 2;
    blow.shotOffsetX = 30;
    blow.shotOffsetY = -9;
    blow.shotWidth = 80;
    blow.shotHeight = 64;
}

struct StrikeCase {
    const char* what;
    float x, y;     // the orb, relative to the player's position
    float vx, vy;   // per quarter step
    int side;       // 0 right, 1 left, -1 no strike
};

const StrikeCase StrikeCases[] = {
    {"coming in from the right at body height", 100, -6, -1, 0, 0},
    {"coming in from the left at body height", -100, -6, 1, 0, 1},
    {"already too near: it touches before the blow comes out", 40, -6, -1, 0, -1},
    {"still far: the blow would be over before it arrives", 300, -6, -1, 0, -1},
    {"flying off to the right", 60, -6, 1, 0, -1},
    {"passing high over the player's head", 100, -150, -1, 0, -1},
    {"coming down and in from the upper right", 70, -70, -0.7f, 0.7f, 0},
    {"dropping straight onto the player's head", 0, -60, 0, 1, -1},
};

TEST_F(BossFighterGolTest, AnOrbIsStruckOnTheSideItComesFromWhileTheBlowCanMeetItFirst)
{
    SetFirstBlow(Player);
    Player.x = 400;
    Player.y = 448;
    for (const StrikeCase& c : StrikeCases)
        EXPECT_EQ(GolOrbStrikeSide(ShotNearPlayer(c.x, c.y, c.vx, c.vy, 20)), c.side) << c.what;
}

struct ClingCase {
    const char* what;
    float x, y;     // the orb on the player, relative to its position
    float vx, vy;   // per quarter step
    int facing;
    int side;
};

const ClingCase ClingCases[] = {
    {"touched on the right, flying on left: gone past by the time the blow comes out", 5, 8, -1, 0, 0, 1},
    {"touched on the left, flying on right", -5, 8, 1, 0, 1, 0},
    {"hanging on the player, in reach either way: no turn", 0, 8, 0, 0, 1, 1},
    {"hanging on the player, facing right: no turn", 0, 8, 0, 0, 0, 0},
    {"rising fast out of reach: toward the side it is on now", -10, -20, 0, -4, 0, 1},
};

TEST_F(BossFighterGolTest, AnOrbOnThePlayerIsStruckWhereItWillBeWhenTheBlowComesOut)
{
    SetFirstBlow(Player);
    Player.x = 400;
    Player.y = 448;
    for (const ClingCase& c : ClingCases) {
        Player.facing = (uint8_t)c.facing;
        EXPECT_EQ(GolClingStrikeSide(ShotNearPlayer(c.x, c.y, c.vx, c.vy, 20)), c.side) << c.what;
    }
}

// The saucers' shots as they come down through the saucer spell: each is placed above the point
// where it comes down to the player's hit box (6 px above the player's position), relative to the
// player, heading down (540 half-degrees) unless the case says otherwise.
struct SaucerShot {
    float landX;        // where it comes down, relative to the player
    uint8_t kind;       // UfoOrb, UfoLance or UfoBomb
    uint8_t active;     // 1 flying, 2 charging (a lance still waiting)
    uint16_t angle;
    uint8_t shooter;
};

constexpr uint8_t Saucer = EnemyTypeUfo;
constexpr uint16_t Down = 540, Up = 180, UpRight = 60, DownRight = 630;

struct StepCase {
    const char* what;
    float playerX;
    std::vector<SaucerShot> shots;
    int pad;
};

const StepCase StepCases[] = {
    {"nothing comes down", 400, {}, 0},
    {"an orb coming down just left: step right", 400, {{-30, UfoOrb, 1, Down, Saucer}}, PadRight},
    {"an orb coming down just right: step left", 400, {{30, UfoOrb, 1, Down, Saucer}}, PadLeft},
    {"a charging orb counts as its line is set", 400, {{30, UfoOrb, 2, Down, Saucer}}, PadLeft},
    {"an orb coming down far off", 400, {{200, UfoOrb, 1, Down, Saucer}}, 0},
    {"an orb flying up and away", 400, {{-30, UfoOrb, 1, UpRight, Saucer}}, 0},
    {"an orb rising straight up over the player", 400, {{-30, UfoOrb, 1, Up, Saucer}}, 0},
    {"a lance still waiting has no aim yet", 400, {{0, UfoLance, 2, Down, Saucer}}, 0},
    {"a flying lance coming down on the player", 400, {{-10, UfoLance, 1, Down, Saucer}}, PadRight},
    {"a bomb under a bomber just right", 400, {{10, UfoBomb, 1, Down, Saucer}}, PadLeft},
    {"the boss's own shot is no saucer shot", 400, {{-30, UfoOrb, 1, Down, EnemyTypeBossGol}}, 0},
    {"the nearer line counts for more", 400, {{-20, UfoOrb, 1, Down, Saucer}, {50, UfoOrb, 1, Down, Saucer}}, PadRight},
    {"the nearer line counts for more, mirrored", 400, {{20, UfoOrb, 1, Down, Saucer}, {-50, UfoOrb, 1, Down, Saucer}}, PadLeft},
    {"a line coming down aslant just left", 400, {{-30, UfoOrb, 1, DownRight, Saucer}}, PadRight},
    {"lines as near on each side: toward the arena's middle", 400, {{-30, UfoOrb, 1, Down, Saucer}, {30, UfoOrb, 1, Down, Saucer}}, PadRight},
    {"lines as near on each side, right of the middle", 900, {{-30, UfoOrb, 1, Down, Saucer}, {30, UfoOrb, 1, Down, Saucer}}, PadLeft},
    {"the way out would reach the right side: turned back", 1240, {{-30, UfoOrb, 1, Down, Saucer}}, PadLeft},
};

TEST_F(BossFighterGolTest, TheFloorStepLeavesTheLinesTheSaucersShotsComeDownOn)
{
    MapWidth = 1280;
    MapHalfWidth = 640;
    BuildTrigTables();
    Player.y = 448;
    constexpr float Rise = 120;   // how far above its landing point each shot starts
    for (const StepCase& c : StepCases) {
        memset(ShotArray, 0, sizeof ShotArray);
        Player.x = c.playerX;
        int slot = EnemyShotFirst;
        for (const SaucerShot& s : c.shots) {
            ShotRecord& shot = ShotArray[slot++];
            shot.active = s.active;
            shot.owner = ShotOwnerEnemy;
            shot.shooterType = s.shooter;
            shot.kind = s.kind;
            shot.angle = s.angle;
            // Heading down-right at 45 degrees it starts as far left of its landing point as above it.
            float back = s.angle == DownRight ? Rise : 0;
            shot.x = Player.x + s.landX - back;
            shot.y = Player.y - 6 - Rise;
        }
        EXPECT_EQ(GolSaucerStepPad(), c.pad) << c.what;
    }
}

// The boss diving onto the player standing at x 600 of a 1280-px arena: the dive's frame, the
// boss's place (relative to the player) and facing (0 right, 1 left), and the way the player goes.
struct DiveCase {
    const char* what;
    uint8_t frame;
    float bossX;
    uint8_t facing;
    float playerX;
    int pad;
};

const DiveCase DiveCases[] = {
    {"still turning, boss to the left: off to the right", 1, -40, 0, 600, PadRight},
    {"still turning, boss to the right: off to the left", 2, 40, 1, 600, PadLeft},
    {"still turning, off would reach the right side: turned back", 1, -40, 0, 1240, PadLeft},
    {"falling on facing right, player before it: under it to its back", 3, -30, 0, 600, PadLeft},
    {"falling on facing left, player before it: under it to its back", 3, 30, 1, 600, PadRight},
    {"falling on facing right, player already at its back", 3, 64, 0, 600, 0},
    {"falling on facing right, player far behind it: up to its back", 3, 200, 0, 600, PadRight},
};

TEST_F(BossFighterGolTest, UnderTheDiveThePlayerWalksOffThenGoesToTheBossBack)
{
    MapWidth = 1280;
    Player.y = 448;
    for (const DiveCase& c : DiveCases) {
        Player.x = c.playerX;
        EnemyRecord boss = {};
        boss.typeId = EnemyTypeBossGol;
        boss.state = EnemyStateAttack;
        boss.attackNumber = 2;
        boss.frame = c.frame;
        boss.facing = c.facing;
        boss.E_X = Player.x + c.bossX;
        boss.E_Y = 300;
        EXPECT_EQ(GolDiveStepPad(boss), c.pad) << c.what;
    }
}

// One orb about the player standing at x 600 on hard, the boss hovering far off and idle: whether
// the fighter holds its blows at the boss (0) or leaves the frame to the common fight (-1).
struct OrbHoldCase {
    const char* what;
    float x;        // the orb, relative to the player's hit box centre
    float vx;       // per quarter step
    int pad;
};

const OrbHoldCase OrbHoldCases[] = {
    {"none near", 400, -1, -1},
    {"coming in within watch", 150, -1, 0},
    {"flying off within watch", 150, 1, -1},
    {"flying off but close enough to come round first", 60, 1, 0},
};

TEST_F(BossFighterGolTest, OrbsComingInOrCirclingCloseHoldTheBlowsAtTheBoss)
{
    Player.x = 600;
    Player.y = 448;
    Player.state = PlayerStateStand;
    Player.jumpf = 0;
    EnemyRecord boss = {};
    boss.typeId = EnemyTypeBossGol;
    boss.state = EnemyStateGround;
    boss.E_X = 1100;
    boss.E_Y = 250;
    Difficulty = 1;
    for (const OrbHoldCase& c : OrbHoldCases) {
        memset(ShotArray, 0, sizeof ShotArray);
        LiveShotNearPlayer(c.x, -6, c.vx, 20, EnemyTypeBossGol, 7);
        ScriptedPlayer player = {};
        EXPECT_EQ(GolFightPad(&player, boss), c.pad) << c.what;
    }
}

// One orb about the player standing at x 600, the boss hovering far off: on either difficulty,
// in the saucer spell or in another attack, whether the orb holds back the player's blows.
struct OrbHoldSpellCase {
    const char* what;
    uint8_t difficulty;
    uint8_t attack;   // the boss's attack number
    float x;          // the orb, relative to the player's hit box centre
    float vx;         // per quarter step
    bool holds;
};

const OrbHoldSpellCase OrbHoldSpellCases[] = {
    {"hard, another attack: an orb coming in holds", 1, 1, 150, -1, true},
    {"hard, another attack: an orb circling close holds", 1, 1, 60, 1, true},
    {"hard, the saucer spell: an orb coming in is struck as it comes", 1, 12, 150, -1, false},
    {"hard, the saucer spell: an orb circling close is struck as it comes", 1, 12, 60, 1, false},
    {"normal, the saucer spell: an orb coming in holds", 0, 12, 150, -1, true},
    {"normal, the saucer spell: an orb circling close lets it fight on", 0, 12, 60, 1, false},
    {"normal, another attack: an orb coming in holds", 0, 1, 150, -1, true},
    {"normal, another attack: none near", 0, 1, 400, -1, false},
};

TEST_F(BossFighterGolTest, OnHardThroughTheSaucerSpellOrbsDoNotHoldBackTheBlows)
{
    Player.x = 600;
    Player.y = 448;
    EnemyRecord boss = {};
    boss.typeId = EnemyTypeBossGol;
    boss.state = EnemyStateAttack;
    boss.E_X = 1100;
    boss.E_Y = 250;
    for (const OrbHoldSpellCase& c : OrbHoldSpellCases) {
        Difficulty = c.difficulty;
        boss.attackNumber = c.attack;
        memset(ShotArray, 0, sizeof ShotArray);
        LiveShotNearPlayer(c.x, -6, c.vx, 20, EnemyTypeBossGol, 7);
        EXPECT_EQ(GolOrbsHoldBlows(boss), c.holds) << c.what;
    }
}

// The huge form leaping from x 600: its facing (0 right, 1 left) and sub-state, where the player
// stands, and the tick on which its body box reaches the player (-1: it never does).
struct SlamCase {
    const char* what;
    uint8_t facing;
    int16_t subState;
    float playerX;
    int tick;
};

const SlamCase SlamCases[] = {
    {"far before it: the box flies on 22 px a frame after it sets off", 0, 1, 900, 49},
    {"near before it: the box is on the player as it sets off", 0, 1, 700, 42},
    {"just behind it, within the box", 0, 1, 500, 42},
    {"far behind it", 0, 1, 300, -1},
    {"far before it, facing left", 1, 1, 300, 49},
    {"its beam is no leap", 0, 2, 700, -1},
};

TEST_F(BossFighterGolTest, TheHugeFormsLeapReachesThePlayerOnTheTickItsBoxArrives)
{
    Player.y = 448;
    for (const SlamCase& c : SlamCases) {
        Player.x = c.playerX;
        EnemyRecord boss = {};
        boss.typeId = EnemyTypeBossGol;
        boss.state = EnemyStateAttack;
        boss.attackNumber = 13;
        boss.param = c.subState;
        boss.facing = c.facing;
        boss.E_X = 600;
        boss.E_Y = 446;
        EXPECT_EQ(GolSlamDashFrame(boss), c.tick) << c.what;
    }
}

// A player dashing on hard with a shot 100 px to its left: the dash runs on (0) while the shot
// comes at it; otherwise the frame is left to the rest of the fight (-1).
TEST_F(BossFighterGolTest, OnHardADashRunsOnWhileAShotComes)
{
    struct Case {
        const char* what;
        uint8_t difficulty;
        uint8_t state;
        float vx;   // the shot's, per quarter step
        int pad;
    } cases[] = {
        {"coming on within the look ahead", 1, PlayerStateDash, 3, 0},
        {"flying off", 1, PlayerStateDash, -3, -1},
        {"coming on too slowly to arrive within it", 1, PlayerStateDash, 0.5f, -1},
        {"on normal", 0, PlayerStateDash, 3, -1},
    };
    EnemyRecord boss = {};
    boss.typeId = EnemyTypeBossGol;
    boss.state = EnemyStateGround;
    boss.E_X = 1100;
    boss.E_Y = 250;
    for (const Case& c : cases) {
        memset(ShotArray, 0, sizeof ShotArray);
        Player.x = 600;
        Player.y = 448;
        Player.jumpf = 0;
        Player.state = c.state;
        Difficulty = c.difficulty;
        LiveShotNearPlayer(-100, -6, c.vx, 20, EnemyTypeBossGol, 21);
        ScriptedPlayer player = {};
        EXPECT_EQ(GolStrikePad(&player, boss), c.pad) << c.what;
    }
}

// On hard through the saucer spell: a saucer (its pattern, phase, tick of its phase and place
// relative to the player at x 600) or a bomb (its place), and the way the player goes.
struct BombCase {
    const char* what;
    bool bomb;            // a falling bomb rather than a saucer
    int16_t pattern;      // the saucer's
    int16_t phase;        // the saucer's: 0 on its way, 1 in its run
    int32_t tick;         // the saucer's E_TIME
    float x, y;           // relative to the player
    uint8_t shotKind;     // the bomb's
    uint8_t shooter;      // the bomb's shooter type
    float playerX;
    int pad;
};

const BombCase BombCases[] = {
    {"nothing near", false, UfoBomber, 1, 100, 400, -200, 0, 0, 600, 0},
    {"a bomber in its run just right: step left", false, UfoBomber, 1, 100, 20, -200, 0, 0, 600, PadLeft},
    {"a turning bomber in its run just left: step right", false, UfoTurningBomber, 1, 100, -20, -200, 0, 0, 600, PadRight},
    {"a bomber in its run further off than its column", false, UfoBomber, 1, 100, 80, -200, 0, 0, 600, 0},
    {"a bomber still turning to the player drops nothing", false, UfoTurningBomber, 0, 100, 20, -200, 0, 0, 600, 0},
    {"a bomber before its bombs start", false, UfoBomber, 1, 20, 20, -200, 0, 0, 600, 0},
    {"a bomber after its last bomb", false, UfoBomber, 1, 250, 20, -200, 0, 0, 600, 0},
    {"a hunter overhead is no bomber", false, UfoHunter, 1, 100, 20, -200, 0, 0, 600, 0},
    {"a bomb falling near on the right: step left", true, 0, 0, 0, 30, -120, UfoBomb, EnemyTypeUfo, 600, PadLeft},
    {"a bomb still high above", true, 0, 0, 0, 30, -260, UfoBomb, EnemyTypeUfo, 600, 0},
    {"a saucer's orb is no bomb", true, 0, 0, 0, 30, -120, UfoOrb, EnemyTypeUfo, 600, 0},
    {"the boss's own shot is no bomb", true, 0, 0, 0, 30, -120, UfoBomb, EnemyTypeBossGol, 600, 0},
    {"the way out would reach the right side: turned back", false, UfoBomber, 1, 100, -20, -200, 0, 0, 1240, PadLeft},
};

TEST_F(BossFighterGolTest, OnHardThePlayerStepsOutOfTheBombersColumns)
{
    MapWidth = 1280;
    MapHalfWidth = 640;
    Player.y = 448;
    for (const BombCase& c : BombCases) {
        memset(ShotArray, 0, sizeof ShotArray);
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        Player.x = c.playerX;
        if (c.bomb) {
            ShotRecord& shot = ShotArray[EnemyShotFirst];
            shot.active = 1;
            shot.owner = ShotOwnerEnemy;
            shot.shooterType = c.shooter;
            shot.kind = c.shotKind;
            shot.x = Player.x + c.x;
            shot.y = Player.y + c.y;
        } else {
            EnemyRecord& saucer = EnemyRecords[1];
            saucer.typeId = EnemyTypeUfo;
            saucer.state = EnemyStateGround;
            saucer.subPattern = c.pattern;
            saucer.param = c.phase;
            saucer.E_TIME = c.tick;
            saucer.E_X = Player.x + c.x;
            saucer.E_Y = Player.y + c.y;
        }
        EXPECT_EQ(GolBombStepPad(), c.pad) << c.what;
    }
}

TEST_F(BossFighterGolTest, ABlowIsABMoveWhileTheMeterKeepsADashAfterIt)
{
    const int A = Button(Binding0), B = Button(Binding1), Spell = Button(Binding5);
    struct Case {
        const char* what;
        int pad;
        uint16_t meter;
        int expected;
    } cases[] = {
        {"a blow with two hundreds", A, 200, B},
        {"a blow with a full meter, walking on", A | PadRight, 400, B | PadRight},
        {"a blow with less than two hundreds stays a blow", A, 199, A},
        {"a walk stays a walk", PadLeft, 400, PadLeft},
        {"a spell stays a spell", Spell, 400, Spell},
    };
    for (const Case& c : cases) {
        PlayerMeter = c.meter;
        EXPECT_EQ(GolBMovePad(c.pad), c.expected) << c.what;
    }
}

// The boss hovering at x 640 through its saucer spell on hard, its burst at tick 1020.
struct BurstCase {
    const char* what;
    int32_t tick;
    uint8_t facing;
    float playerX;
    bool inAir;
    uint8_t state;
    uint16_t meter;
    int pad;      // Dash stands for the dash button
    float bossX = 640;
};

constexpr int Dash = 1 << 30;

// The pad a case expects, with Dash pressed as the dash's binding.
int PadWithDash(int pad)
{
    return (pad & Dash) ? Button(Binding3) | (pad & ~Dash) : pad;
}

// The middle burst sweeps 48 px a frame the way the boss faces; from the floor its graze reaches
// a player it passes within 56 px of, from its first step after the burst frame to its eighth.
// The player waits 120 px before the boss, or at the sweep's far end when the boss comes down
// across the arena's middle (x 640).
const BurstCase BurstCases[] = {
    {"long before, behind a boss facing right: walks round to its front", 950, 0, 400, false, PlayerStateStand, 400, PadRight},
    {"beyond the sweep's end before a boss facing right: walks back", 950, 0, 1200, false, PlayerStateStand, 400, PadLeft},
    {"long before, behind a boss facing left: walks round to its front", 950, 1, 800, false, PlayerStateStand, 400, PadLeft},
    {"just behind a boss facing right, short of its first step: walks round", 950, 0, 570, false, PlayerStateStand, 400, PadRight},
    {"in the sweep short of its spot before a boss facing right: walks on to it", 950, 0, 700, false, PlayerStateStand, 400, PadRight},
    {"in the sweep short of its spot before a boss facing left: walks on to it", 950, 1, 595, false, PlayerStateStand, 400, PadLeft},
    {"at the spot before a boss facing right: waits", 950, 0, 760, false, PlayerStateStand, 400, 0},
    {"under the boss, within its first step's reach: walks on to the spot", 950, 0, 640, false, PlayerStateStand, 400, PadRight},
    {"a boss that comes down across the middle: to the sweep's far end", 950, 1, 900, false, PlayerStateStand, 400, PadLeft, 1040},
    {"at the sweep's far end: waits", 950, 1, 704, false, PlayerStateStand, 400, 0, 1040},
    {"off the spot a few ticks before the press: stands for it", 1005, 0, 700, false, PlayerStateStand, 400, 0},
    {"near the boss the sweep passes a frame after the burst: dashes 11 before", 1010, 0, 680, false, PlayerStateStand, 400, Dash},
    {"near the boss, two ticks late for that: still in time", 1012, 0, 680, false, PlayerStateStand, 400, Dash},
    {"six steps ahead, the dash toward where the boss comes down meets the sweep", 1010, 0, 928, false, PlayerStateStand, 400, Dash | PadLeft},
    {"the same before a boss facing left", 1015, 1, 352, false, PlayerStateStand, 400, Dash | PadRight},
    {"six steps ahead, the boss coming down further on: too soon to dash", 1010, 0, 528, false, PlayerStateStand, 400, 0, 240},
    {"six steps ahead, 11 before its pass: dashes in place", 1015, 0, 528, false, PlayerStateStand, 400, Dash, 240},
    {"already dashing: runs on", 1010, 0, 680, false, PlayerStateDash, 400, 0},
    {"too late for a dash that would still run as the sweep passes: waits", 1016, 0, 680, false, PlayerStateWalk, 400, 0},
    {"in the air: comes down first", 950, 0, 400, true, PlayerStateAir, 400, 0},
    {"no meter for the dash: nothing to press", 1010, 0, 680, false, PlayerStateStand, 50, 0},
};

TEST_F(BossFighterGolTest, OnHardThePlayerDashesSoThatTheBurstsSweepPassesOverItWhileItGrazes)
{
    MapHalfWidth = 640;
    Player.y = 448;
    for (const BurstCase& c : BurstCases) {
        Player.x = c.playerX;
        Player.jumpf = c.inAir ? 1 : 0;
        Player.state = c.state;
        Player.airDashCount = 0;
        PlayerMeter = c.meter;
        EnemyRecord boss = SaucerSpellBoss(c.tick, c.facing, c.bossX);
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 2);
        EXPECT_EQ(GolBurstMarkPad(&player, boss), PadWithDash(c.pad)) << c.what;
    }
}

// Out of the sweep's reach, a dash along the floor catches it where its speed carries the player
// under the sweep's step of that frame, once the dash's shelter is over. The boss at x 640 faces
// left: its sweep passes x 592 a frame after the burst, 256 on the eighth.
struct CatchCase {
    const char* what;
    int32_t tick;
    float playerX;
    int16_t escape;
    int pad;
};

const CatchCase CatchCases[] = {
    {"behind the boss, too early for a dash to last until the sweep: walks round", 990, 800, 0, PadLeft},
    {"behind the boss, a dash now meets the sweep's first step: dashes left", 1000, 800, 0, Dash | PadLeft},
    {"behind the boss, too late: the sweep outruns the dash", 1010, 800, 0, PadLeft},
    {"a graze's shelter outlasts the dash's meeting with the sweep: walks", 1000, 800, 40, PadLeft},
    {"beyond the sweep's end: a dash back meets its sixth step", 1000, 100, 0, Dash | PadRight},
    {"beyond the sweep's end, too early: walks back", 990, 100, 0, PadRight},
    {"at the arena's side: the dash slows down short of the sweep's last steps, walks", 1000, 0, 0, PadRight},
};

TEST_F(BossFighterGolTest, OnHardAPlayerOutOfTheSweepDashesUnderItWhereTheDashMeetsItsStep)
{
    MapHalfWidth = 640;
    Player.y = 448;
    for (const CatchCase& c : CatchCases) {
        Player.x = c.playerX;
        Player.jumpf = 0;
        Player.state = PlayerStateStand;
        Player.airDashCount = 0;
        Player.escape = c.escape;
        PlayerMeter = 400;
        EnemyRecord boss = SaucerSpellBoss(c.tick, 1, 640);
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 2);
        EXPECT_EQ(GolBurstMarkPad(&player, boss), PadWithDash(c.pad)) << c.what;
    }
}

// The boss's jump with its burst, by where it hovers and where the player stands, in an arena
// whose middle is x 640.
struct LandingCase {
    const char* what;
    float bossX, playerX, landing;
};

const LandingCase LandingCases[] = {
    {"from the middle, the player on its left: to the right", 640, 400, 1040},
    {"from the middle, the player on its right: to the left", 640, 800, 240},
    {"from the right, the player beyond it: back to the middle", 1040, 1100, 640},
    {"from the right, the player on this side of it: across to the left", 1040, 700, 240},
    {"from the left, the player beyond it: back to the middle", 240, 100, 640},
    {"from the left, the player on this side of it: across to the right", 240, 500, 1040},
};

TEST_F(BossFighterGolTest, TheBossComesDownFromItsBurstAwayFromThePlayer)
{
    MapHalfWidth = 640;
    for (const LandingCase& c : LandingCases) {
        EnemyRecord boss = {};
        boss.E_X = c.bossX;
        Player.x = c.playerX;
        EXPECT_EQ(GolBurstLandingX(boss), c.landing) << c.what;
    }
}

// The boss at x 640 faces left, the player on its left: the boss comes down at x 1040, and the
// dash that marks it goes right, meeting the sweep coming the other way.
struct TowardCase {
    const char* what;
    int32_t tick;
    float playerX;
    uint8_t state;
    bool shotOnTheWay;   // a saucer's shot standing where the dash runs before the sweep comes
    int pad;
};

const TowardCase TowardCases[] = {
    {"the dash meets the sweep's first step: dashes right", 1010, 486, PlayerStateStand, false, Dash | PadRight},
    {"the dash would graze a saucer's shot first: none", 1010, 486, PlayerStateStand, true, 0},
    {"too early: the dash meets no step while it grazes", 1000, 486, PlayerStateStand, false, 0},
    {"already dashing: none", 1010, 486, PlayerStateDash, false, 0},
};

TEST_F(BossFighterGolTest, OnHardTheDashThatMarksTheBossGoesWhereTheBossComesDown)
{
    MapHalfWidth = 640;
    Player.y = 448;
    for (const TowardCase& c : TowardCases) {
        memset(ShotArray, 0, sizeof ShotArray);
        Player.x = c.playerX;
        Player.jumpf = 0;
        Player.state = c.state;
        Player.airDashCount = 0;
        Player.escape = 0;
        PlayerMeter = 400;
        if (c.shotOnTheWay) {
            LiveShotNearPlayer(74, 0, 0, 16, EnemyTypeUfo, 0);
        }
        EnemyRecord boss = SaucerSpellBoss(c.tick, 1, 640);
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 2);
        EXPECT_EQ(GolBurstTowardLandingPad(&player, boss), PadWithDash(c.pad)) << c.what;
    }
}

// The ticks to the burst at 1020: from tick 899 on the loop runs straight to it; before that the
// wave (600, 450 or 540 ticks from tick 10) runs out first, at three quarters of its length below
// 60 % of the boss's life and at half below 30 %.
struct BurstTicksCase {
    const char* what;
    int32_t tick;
    int16_t wave;
    int16_t life;   // of 6000
    int ticks;
};

const BurstTicksCase BurstTicksCases[] = {
    {"after the wave", 950, 0, 6000, 70},
    {"the first wave's start, full life", 10, 0, 6000, 721},
    {"the second wave, below 60 %", 100, 1, 2400, 368},
    {"the third wave, below 30 %, already run out", 300, 2, 1200, 121},
};

TEST_F(BossFighterGolTest, TheTicksToTheBurstFollowTheWavesLengthAndTheBossLife)
{
    for (const BurstTicksCase& c : BurstTicksCases) {
        EnemyRecord boss = {};
        boss.E_TIME = c.tick;
        boss.subPattern = c.wave;
        boss.E_LIFE = c.life;
        boss.lifeMax = 6000;
        EXPECT_EQ(GolTicksToBurst(boss), c.ticks) << c.what;
    }
}

// The boss at x 640 faces left, its burst 121 ticks off: the player sets off from where the walk
// to the spot before it (x 520) takes that long.
struct BurstDueCase {
    const char* what;
    int32_t tick;
    float playerX;
    bool due;
};

const BurstDueCase BurstDueCases[] = {
    {"a short walk off, long before the burst: not yet", 800, 220, false},
    {"a long walk off: sets off", 800, 20, true},
    {"a long walk off the other way: sets off", 800, 1100, true},
    {"a short walk off, the burst near: sets off", 950, 500, true},
};

TEST_F(BossFighterGolTest, ThePlayerSetsOffForTheBurstAsEarlyAsItsWalkThereNeeds)
{
    for (const BurstDueCase& c : BurstDueCases) {
        EnemyRecord boss = {};
        boss.E_TIME = c.tick;
        boss.E_LIFE = boss.lifeMax = 6000;
        boss.facing = 1;
        boss.E_X = 640;
        Player.x = c.playerX;
        EXPECT_EQ(GolBurstDue(boss), c.due) << c.what;
    }
}

TEST_F(BossFighterGolTest, OnHardTheSpellIsKeptForTheMarkedBoss)
{
    struct Case {
        const char* what;
        uint8_t difficulty;
        uint8_t attack;
        bool atBoss;
        int16_t markTime;
        bool held;
    } cases[] = {
        {"at a saucer", 1, 12, false, 0, true},
        {"at a saucer while the boss is marked", 1, 12, false, 200, true},
        {"at the unmarked boss", 1, 12, true, 0, true},
        {"at the marked boss", 1, 12, true, 200, false},
        {"on normal", 0, 12, false, 0, false},
        {"in another spell of the boss", 1, 13, true, 0, false},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        EnemyRecord boss = {}, saucer = {};
        boss.typeId = EnemyTypeBossGol;
        boss.state = EnemyStateAttack;
        boss.attackNumber = c.attack;
        boss.index = 0;
        saucer.typeId = EnemyTypeUfo;
        saucer.index = 3;
        Player.markTime = c.markTime;
        Player.markedEnemy = 0;
        EXPECT_EQ(GolHoldsSpell(boss, c.atBoss ? boss : saucer), c.held) << c.what;
    }
}

// The common strike casts the gauge's spell at a foe in reach unless the fight holds it back.
TEST_F(BossFighterGolTest, AHeldSpellIsNotCastAtTheFoeInReach)
{
    // Spell 1 is cast anywhere; the gauge holds it.
    EquippedSpells[1] = 1;
    SkillGauge = 4500;
    BOSS_BATTLETIME = 0;
    Player.slot = 1;
    Player.flying = 0;
    Player.x = 400;
    Player.y = 448;
    Player.jumpf = 0;
    Player.facing = 0;
    ASSERT_TRUE(PlayerSpellAllowed(Player));
    EnemyRecord foe = {};
    foe.E_X = 440;
    foe.E_Y = 448;
    for (bool held : {false, true}) {
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 2);
        player.frame = 2;   // a frame on which a tap presses
        player.holdSpell = held;
        int pad = FightPad(&player, foe, false);
        EXPECT_EQ((pad & Button(Binding5)) != 0, !held) << (held ? "held" : "not held");
        if (held) {
            EXPECT_NE(pad & Button(Binding0), 0) << "held: the foe is struck instead";
        }
    }
}

struct StreamCase {
    const char* what;
    int16_t pattern;
    int16_t phase;    // 0 on its way, 1 in its hover
    int32_t tick;
    bool due;
};

const StreamCase StreamCases[] = {
    {"a hunter on its way, long before its stream", UfoHunter, 0, 20, false},
    {"a hunter on its way, just before its stream", UfoHunter, 0, 45, true},
    {"a hunter on its way, in its stream", UfoHunter, 0, 65, true},
    {"a hunter on its way, its stream flown by", UfoHunter, 0, 100, false},
    {"a hunter on its way, in the stream of its next round", UfoHunter, 0, 185, true},
    {"a hunter just come to hover", UfoHunter, 1, 5, false},
    {"a hunter in its hover's volleys", UfoHunter, 1, 50, true},
    {"a hunter hovering on after its volleys", UfoHunter, 1, 130, false},
    {"a bomber on its way fires no stream", UfoBomber, 0, 65, false},
    {"a dasher on its way fires no stream", UfoDasher, 0, 65, false},
};

TEST_F(BossFighterGolTest, OnHardTheHuntersStreamsAreSeenComing)
{
    for (const StreamCase& c : StreamCases) {
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        EnemyRecord& saucer = EnemyRecords[1];
        saucer.typeId = EnemyTypeUfo;
        saucer.state = EnemyStateGround;
        saucer.subPattern = c.pattern;
        saucer.param = c.phase;
        saucer.E_TIME = c.tick;
        EXPECT_EQ(GolHunterStreamDue(), c.due) << c.what;
        saucer.state = EnemyStateFree;
        EXPECT_FALSE(GolHunterStreamDue()) << c.what << ", gone";
    }
}

}   // namespace
