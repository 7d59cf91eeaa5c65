// The stage-3 boss fighter: its eyes for the charged orb's satellites (a satellite placed anew each
// frame on the rim of its orb has no speed of its own, yet turns round onto the player), and its
// backing off from the boss's slashes with no dash in hand.
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/bep/bep_shots.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter_bep.h"
#include "tests/e2e/scripted_player.h"
#include "tests/e2e/shot_course.h"

namespace {

constexpr int OrbIndex = EnemyShotFirst, SatelliteIndex = EnemyShotFirst + 1;
// The orb's width: its satellites circle 100 px from its centre.
constexpr uint16_t OrbWidth = 200;
constexpr float Radius = OrbWidth / 2.0f;
constexpr int LookAhead = 8;
constexpr float Margin = 10;

// A shot of the charged orb's kind in the record: the orb waits harmless, its satellites hit.
ShotRecord& OrbShot(int index, uint8_t active, uint16_t size)
{
    ShotRecord& shot = ShotArray[index];
    shot = {};
    shot.active = active;
    shot.owner = ShotOwnerEnemy;
    shot.shooterType = EnemyTypeBossBep;
    shot.kind = BepActionOrb;
    shot.width = shot.height = size;
    return shot;
}

struct SatelliteCase {
    const char* what;
    int angle;            // half degrees about the orb, the player's box at 0
    bool orbAlive;
    bool stillOnCourse;   // as a shot without speed
    bool seenOnCourse;
};

// The satellites turn toward greater angles: those below the player come up onto it.
const SatelliteCase SatelliteCases[] = {
    {"turning up onto the player", 640, true, false, true},
    {"turning away above the player", 80, true, false, false},
    {"on the far side of the orb", 360, true, false, false},
    {"already on the player", 0, true, true, true},
    {"its orb gone: taken as it stands", 640, false, false, false},
};

TEST(BossFighterBepTest, AnOrbsSatelliteIsSeenTurningOntoThePlayer)
{
    BuildTrigTables();
    PlayerRecord savedPlayer = Player;
    ShotRecord saved[2] = {ShotArray[OrbIndex], ShotArray[SatelliteIndex]};
    Player = {};
    Player.x = 600;
    Player.y = 448;
    for (const SatelliteCase& c : SatelliteCases) {
        ShotRecord& orb = OrbShot(OrbIndex, c.orbAlive ? BepShotWaiting : 0, OrbWidth);
        orb.age = 100;
        orb.x = Player.x - Radius;
        orb.y = Player.y - PlayerHitLift;
        ShotRecord& satellite = OrbShot(SatelliteIndex, 1, 32);
        satellite.work = OrbIndex;
        satellite.angle = (uint16_t)c.angle;
        satellite.x = orb.x + Radius * CosTable[c.angle];
        satellite.y = orb.y + Radius * NegSinTable[c.angle];
        EXPECT_EQ(ShotOnCourse(satellite, LookAhead, Margin), c.stillOnCourse) << c.what;
        EXPECT_EQ(ShotOnCourse(BepShotAsSeen(satellite), LookAhead, Margin), c.seenOnCourse) << c.what;
    }
    ShotArray[OrbIndex] = saved[0];
    ShotArray[SatelliteIndex] = saved[1];
    Player = savedPlayer;
}

struct KeepOffCase {
    const char* what;
    uint8_t bossState;
    uint8_t bossAction;
    float bossDx;           // the boss's x relative to the player's
    float playerX;
    uint8_t playerState;
    uint16_t meter;
    int pad;                // -1: the common fight
};

const KeepOffCase KeepOffCases[] = {
    {"a slash begun near, no dash in hand: backs off", EnemyStateAttack, BepActionStepSlash, 80, 600,
     PlayerStateStand, 20, PadLeft},
    {"a rush begun near on the left: backs off right", EnemyStateAttack, BepActionRush, -120, 600, PlayerStateWalk,
     20, PadRight},
    {"a slash near with a dash in hand: the common fight dashes", EnemyStateAttack, BepActionHeavySlash, 80, 600,
     PlayerStateStand, 100, -1},
    {"a slash far off: the common fight", EnemyStateAttack, BepActionStepSlash, 300, 600, PlayerStateStand, 20, -1},
    {"the orb begun near: no slash to back off from", EnemyStateAttack, BepActionOrb, 80, 600, PlayerStateStand, 20,
     -1},
    {"the boss standing near: the common fight", EnemyStateGround, BepActionStepSlash, 80, 600, PlayerStateStand, 20,
     -1},
    {"caught in a blow of its own: starts no other", EnemyStateAttack, BepActionStepSlash, 80, 600,
     PlayerStateAttack, 20, 0},
    {"against the wall behind it: nowhere to go", EnemyStateAttack, BepActionStepSlash, 80, 30, PlayerStateStand, 20,
     -1},
};

TEST(BossFighterBepTest, WithNoDashInHandThePlayerBacksOffFromASlashBegunNear)
{
    PlayerRecord savedPlayer = Player;
    int savedWidth = MapWidth;
    uint16_t savedMeter = PlayerMeter;
    MapWidth = 1280;
    for (const KeepOffCase& c : KeepOffCases) {
        Player = {};
        Player.x = c.playerX;
        Player.y = 448;
        Player.state = c.playerState;
        PlayerMeter = c.meter;
        EnemyRecord boss = {};
        boss.typeId = EnemyTypeBossBep;
        boss.state = c.bossState;
        boss.action = c.bossAction;
        boss.E_X = c.playerX + c.bossDx;
        boss.E_Y = 448;
        EXPECT_EQ(BepKeepOffPad(boss), c.pad) << c.what;
    }
    Player = savedPlayer;
    MapWidth = savedWidth;
    PlayerMeter = savedMeter;
}


// What stays or spreads where it is, about a player standing at (600, 448) with the boss far off:
// the harm a standing player must be out of in time.
struct HarmCase {
    const char* what;
    uint8_t kind;
    uint8_t active;
    int age;
    int16_t param;        // a volley's number
    uint16_t angle;       // a volley's countdown
    uint16_t width;
    float dx, dy;         // the shot's place from the player's box centre
    int within;
    bool harm;
};

constexpr float HarmPlayerX = 600, HarmPlayerY = 448;

const HarmCase HarmCases[] = {
    {"a trail piece woken on the player", BepActionSpinners, 1, 10, 0, 0, 64, 20, 0, 0, true},
    {"a trail piece woken beside the player", BepActionSpinners, 1, 10, 0, 0, 64, 120, 0, 24, false},
    {"a trail piece waking before long", BepActionSpinners, BepShotWaiting, 50, 0, 0, 64, 20, 0, 24, true},
    {"a trail piece waking later", BepActionSpinners, BepShotWaiting, 10, 0, 0, 64, 20, 0, 24, false},
    {"a volley counting down to its harm", BepActionVolley, BepShotWaiting, 200, 20, 12, 64, 0, 30, 24, true},
    {"a volley counting down for long", BepActionVolley, BepShotWaiting, 200, 20, 60, 64, 0, 30, 24, false},
    {"a volley not armed", BepActionVolley, BepShotWaiting, 200, 20, 0, 64, 0, 0, 24, false},
    {"an armed volley fading out", BepActionVolley, BepShotEnding, 2, 20, 0, 64, 0, 0, 24, false},
    {"the blast riding on the boss near", BepActionSpell, 1, 10, 0, 0, 232, 150, 0, 0, true},
    {"the blast riding on the boss well off", BepActionSpell, 1, 10, 0, 0, 232, 200, 0, 24, false},
    {"an orb's ring widening over the player", BepActionOrb, BepShotWaiting, 10, 0, 0, 80, -100, 0, 24, true},
    {"an orb's ring wide beyond the player", BepActionOrb, BepShotWaiting, 300, 0, 0, 480, -150, 0, 24, false},
    {"a slow ring the player stands beyond", BepActionOrb, BepShotWaiting, 300, 0, 0, 300, -250, 0, 24, false},
    {"a slow ring the player stands on", BepActionOrb, BepShotWaiting, 300, 0, 0, 300, -150, 0, 0, true},
};

TEST(BossFighterBepTest, HarmThatStaysOrSpreadsIsSeenBeforeItComes)
{
    PlayerRecord savedPlayer = Player;
    ShotRecord saved = ShotArray[OrbIndex];
    Player = {};
    Player.x = HarmPlayerX;
    Player.y = HarmPlayerY;
    EnemyRecord boss = {};
    boss.typeId = EnemyTypeBossBep;
    boss.state = EnemyStateGround;
    boss.E_X = 100;
    boss.E_Y = 448;
    for (const HarmCase& c : HarmCases) {
        ShotRecord& shot = OrbShot(OrbIndex, c.active, c.width);
        shot.kind = c.kind;
        shot.age = c.age;
        shot.param = c.param;
        shot.angle = c.angle;
        shot.x = HarmPlayerX + c.dx;
        shot.y = HarmPlayerY - PlayerHitLift + c.dy;
        EXPECT_EQ(BepHarmAt(boss, HarmPlayerX, HarmPlayerY, c.within), c.harm) << c.what;
    }
    ShotArray[OrbIndex] = saved;
    Player = savedPlayer;
}


// The hard fight's care, with the boss's frames in its own slot and the default keys: what the
// tests below share.
struct HardCare {
    HardCare()
    {
        savedSlot = TypeSlotMap[EnemyTypeBossBep];
        memcpy(savedFrames, FrameTable[BossBepSlot], sizeof savedFrames);
        TypeSlotMap[EnemyTypeBossBep] = BossBepSlot;
        BossBepDefineFrames(BossBepSlot);
        savedKeys = Keys;
        memcpy(Keys.masks, DefaultKeyMasks, sizeof Keys.masks);
        savedPlayer = Player;
        savedMeter = PlayerMeter;
        savedWidth = MapWidth;
        savedDifficulty = Difficulty;
        MapWidth = 1280;
        Difficulty = 1;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) savedActive[i - EnemyShotFirst] = ShotArray[i].active;
    }
    ~HardCare()
    {
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) ShotArray[i].active = savedActive[i - EnemyShotFirst];
        memcpy(FrameTable[BossBepSlot], savedFrames, sizeof savedFrames);
        TypeSlotMap[EnemyTypeBossBep] = savedSlot;
        Keys = savedKeys;
        Player = savedPlayer;
        PlayerMeter = savedMeter;
        MapWidth = savedWidth;
        Difficulty = savedDifficulty;
    }
    // A standing player at (600, 448), every enemy shot gone.
    void Stand(uint16_t meter)
    {
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) ShotArray[i].active = 0;
        Player = {};
        Player.x = HarmPlayerX;
        Player.y = HarmPlayerY;
        PlayerMeter = meter;
    }
    int32_t savedSlot;
    FrameRow savedFrames[EnemyActionCount][ActionFrameCount];
    KeyBlock savedKeys;
    PlayerRecord savedPlayer;
    uint16_t savedMeter;
    int savedWidth;
    uint8_t savedDifficulty;
    uint8_t savedActive[ShotCapacity - EnemyShotFirst];
};

// Pads the cases name by their meaning, made real with the keys the test sets.
constexpr int Dash = 0x10000, Jump = 0x20000;

int RealPad(int pad)
{
    if (pad < 0) return pad;
    int real = pad & ~(Dash | Jump);
    if (pad & Dash) real |= Button(Binding3);
    if (pad & Jump) real |= Button(Binding2);
    return real;
}

// The orb wound up beside the player: its strike and the ring's first spread come out in the
// attack's frame 2, and the player about to be swept either dashes through them by the boss or
// keeps out beyond them.
struct OrbFireCase {
    const char* what;
    uint8_t frame;
    int time;             // E_TIME in that frame
    float bossDx;         // the boss's x from the player's
    uint16_t meter;
    int pad;              // -1: the common fight
};

const OrbFireCase OrbFireCases[] = {
    {"by the boss as the orb comes: dashes in place", 1, 50, 40, 400, Dash},
    {"by the boss a while before: stands, starting no blow", 1, 40, 40, 400, 0},
    {"by the boss long before: the common fight", 0, 1, 40, 400, -1},
    {"in the first spread's way with time to close in: closes in", 0, 1, 160, 400, PadRight},
    {"in the first spread's way as it comes: backs out", 1, 45, 160, 400, PadLeft},
    {"in its way with no dash in hand: backs out", 0, 1, 160, 50, PadLeft},
    {"far beyond the first spread: the common fight", 1, 45, 600, 400, -1},
    {"the orb already out: the common fight", 2, 1, 160, 400, -1},
};

TEST(BossFighterBepTest, AsTheOrbComesOutThePlayerStandsByTheBossOrBeyondItsSpread)
{
    HardCare care;
    ScriptedPlayer player = {};
    for (const OrbFireCase& c : OrbFireCases) {
        care.Stand(c.meter);
        EnemyRecord boss = {};
        boss.typeId = EnemyTypeBossBep;
        boss.state = EnemyStateAttack;
        boss.action = BepActionOrb;
        boss.frame = c.frame;
        boss.E_TIME = c.time;
        boss.E_X = HarmPlayerX + c.bossDx;
        boss.E_Y = HarmPlayerY;
        EXPECT_EQ(BepOrbFirePad(&player, boss), RealPad(c.pad)) << c.what;
    }
}

// The walk and the jumps of the common fight against what stays where it is: a trail piece
// woken 48 px to the right of the player on its floor, or a slow ring crossing above the player.
struct StepCase {
    const char* what;
    bool ring;            // the ring above instead of the trail piece
    int pad;
    uint16_t meter;
    int difficulty;
    int guarded;
};

const StepCase StepCases[] = {
    {"a walk into the trail piece stops", false, PadRight, 150, 1, 0},
    {"a blow pressed walking into it keeps the blow", false, PadRight | 0x10, 150, 1, 0x10},
    {"a walk away from it goes on", false, PadLeft, 150, 1, PadLeft},
    {"with dashes to spare it is dashed across", false, PadRight, 400, 1, Dash | PadRight},
    {"on normal the walk is left alone", false, PadRight, 150, 0, PadRight},
    {"a jump up into a ring is not taken", true, Jump, 400, 1, 0},
    {"a walk under the ring goes on", true, PadLeft, 150, 1, PadLeft},
};

TEST(BossFighterBepTest, TheWalkUpStepsAndJumpsIntoNoHarm)
{
    HardCare care;
    ScriptedPlayer player = {};
    EnemyRecord boss = {};
    boss.typeId = EnemyTypeBossBep;
    boss.state = EnemyStateGround;
    boss.E_X = 1100;
    boss.E_Y = HarmPlayerY;
    for (const StepCase& c : StepCases) {
        care.Stand(c.meter);
        Difficulty = (uint8_t)c.difficulty;
        if (c.ring) {
            // Its centre 180 px over the player's box, 300 across: the player stands beyond it.
            ShotRecord& orb = OrbShot(OrbIndex, BepShotWaiting, 300);
            orb.age = 300;
            orb.x = HarmPlayerX;
            orb.y = HarmPlayerY - PlayerHitLift - 230;
        } else {
            ShotRecord& trail = OrbShot(OrbIndex, 1, 32);
            trail.kind = BepActionSpinners;
            trail.x = HarmPlayerX + 48;
            trail.y = HarmPlayerY - PlayerHitLift;
        }
        EXPECT_EQ(BepStepGuard(&player, boss, RealPad(c.pad)), RealPad(c.guarded)) << c.what;
    }
}

}   // namespace
