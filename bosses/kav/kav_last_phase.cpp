// The stage-4 boss's last row (attack 9): it floats at the arena centre, calls up four summons
// and commands them one after another; only their fall wins the row. With none left it falls,
// its life drains away and it waits for the finishing blow.
#include "bosses/kav/kav_attacks.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int32_t FirstTick = 1;
constexpr int LastRow = 4;
constexpr float HoverY = 180.0f, PlayerStartX = 408.0f;
constexpr int LastTalk = 36, LastTalkFlag = 2;
constexpr int16_t GunDying = 9;
enum GunOrder : int16_t { GunAimed = 2, GunSpread = 3, GunHeavy = 4, GunBattery = 5 };

// Where the four summons appear, about the arena centre.
struct GunPlace {
    int16_t dx, y;
};
constexpr GunPlace GunPlaces[KavLastPhaseSummons] = {
    {390, 234},    // record 1, far right
    {150, 208},    // record 2, near right
    {-390, 242},   // record 3, far left
    {-150, 216},   // record 4, near left
};

static void Hover(EnemyRecord& boss)
{
    boss.E_DX = 0;
    boss.E_DY = 0.05f * NegSinTable[(4 * G_TIME) % HalfDegreeTurn];
}

// Only the summons it places count toward the row: a record another enemy holds gets none, so
// the count always falls to 0 once they are down.
static void CallGuns(EnemyRecord& boss)
{
    int16_t called = 0;
    for (int u = 1; u <= KavLastPhaseSummons; u++) {
        const GunPlace& place = GunPlaces[u - 1];
        if (EnemyRecords[u].state != EnemyStateFree) continue;
        int record = SpawnEnemy(EnemyTypeBossKavSummon, 1, (float)(MapHalfWidth + place.dx), place.y, 0, (int16_t)u, 0, 0);
        if (record == u) called++;
    }
    boss.param = called;
    PlaySoundEffect(SoundAct19);
}

static void Entry(EnemyRecord& boss)
{
    Hover(boss);
    if (KavTickAt(boss, FirstTick)) {
        boss.E_X = (float)MapHalfWidth;
        boss.E_Y = HoverY;
        boss.airborne = 1;
        boss.onGroundLine = 0;
        Player.x = PlayerStartX;
        Player.facing = 0;
        EnterBoss(boss, LastRow);
        boss.param = KavLastPhaseSummons;
        boss.subPattern = (int16_t)RandomInt(1);
    }
    if (KavTickAt(boss, 32)) {
        BossTalkLine(LastTalk, LastTalkFlag);
        SlowMotion = 128;
        ZoomBlurMode = 2;
        ZoomBlurStrength = 224;
        ZoomBlurDuration = 96;
        if (LockedEnemy != NoLockedEnemy) ZoomFocusEnemy = LockedEnemy;
        CallGuns(boss);
    }
    // The camera holds on the arena, then pans down to the player over the entry's last 120 steps.
    CameraMode = CameraHold;
    CameraTargetX = (float)(MapHalfWidth - 400);
    int32_t t = boss.E_TIME;
    if (t < 180) CameraTargetY = 32;
    else CameraTargetY = ((Player.y - 330) * (float)(t - 180)) / 120 + (float)(((300 - t) * 32) / 120);
}

// One command of the table: at the tick (scaled to the difficulty) the gun, if there is one,
// takes the order with its clock restarted.
struct GunCommand {
    int16_t at;        // E_TIME on the normal difficulty
    int8_t gun;        // record (four left) or place in the live list (fewer)
    int16_t order;     // GunOrder
    uint8_t raised;    // 1: the order one higher on the hard difficulty
};

constexpr int CommandsPerTurn = 4;
struct CommandTurn {
    GunCommand orderA[CommandsPerTurn];
    GunCommand orderB[CommandsPerTurn];
    int16_t loopFrom;   // E_TIME from which the turn starts over
    int16_t loopTo;
};

constexpr GunCommand NoCommand = {-1, 0, 0, 0};
// By the summons left: four are commanded by record, fewer by their place among the living.
constexpr CommandTurn CommandTable[KavLastPhaseSummons + 1] = {
    {{NoCommand, NoCommand, NoCommand, NoCommand}, {NoCommand, NoCommand, NoCommand, NoCommand}, -1, 0},   // none: the fall
    {{{120, 0, GunBattery, 0}, NoCommand, NoCommand, NoCommand},                                          // one: the battery
     {{120, 0, GunBattery, 0}, NoCommand, NoCommand, NoCommand},
     240, 130},
    {{{120, 0, GunHeavy, 0}, {360, 1, GunSpread, 1}, NoCommand, NoCommand},                               // two
     {{120, 1, GunHeavy, 0}, {360, 0, GunSpread, 1}, NoCommand, NoCommand},
     480, 0},
    {{{120, 0, GunAimed, 1}, {360, 2, GunSpread, 1}, {600, 1, GunAimed, 0}, NoCommand},                   // three
     {{120, 1, GunAimed, 1}, {360, 2, GunSpread, 1}, {600, 0, GunAimed, 0}, NoCommand},
     720, 0},
    {{{120, 1, GunAimed, 0}, {360, 4, GunAimed, 1}, {600, 2, GunAimed, 0}, {840, 3, GunAimed, 1}},       // four
     {{120, 3, GunAimed, 0}, {360, 2, GunAimed, 1}, {600, 4, GunAimed, 0}, {840, 1, GunAimed, 1}},
     960, 0},
};

static int32_t Scaled(int32_t at)
{
    int32_t scale = Difficulty == 1 ? 50 : 100;
    return at * scale / 100;
}

static void Order(int record, const GunCommand& c)
{
    EnemyRecord* gun = KavSummonAt(record);
    if (!gun) return;
    gun->param = (int16_t)(c.order + (c.raised ? Difficulty : 0));
    gun->E_TIME = 0;
}

static void CommandGuns(EnemyRecord& boss)
{
    if (KavTickAt(boss, FirstTick)) {
        PlaySoundEffect(SoundAct07);
        CameraMode = CameraFollow;
        InputRoutingMode = RoutingNormal;
    }
    Hover(boss);
    int live[KavLastPhaseSummons], count = 0;
    for (int u = 1; u <= KavLastPhaseSummons; u++) {
        const EnemyRecord* gun = KavSummonAt(u);
        if (!gun) continue;
        // One gun dies at a time: the boss waits while one goes down.
        if (gun->param == GunDying) return;
        live[count++] = u;
    }
    int left = boss.param;
    if (left == 0) {
        if (KavTickAt(boss, FirstTick)) {
            boss.frame = 2;
            boss.E_TIME = 0;
        }
        return;
    }
    if (left < 0 || left > KavLastPhaseSummons) return;
    const CommandTurn& turn = CommandTable[left];
    const GunCommand* commands = boss.subPattern == 0 ? turn.orderA : turn.orderB;
    for (int i = 0; i < CommandsPerTurn && IsTick(); i++) {
        const GunCommand& c = commands[i];
        if (c.at < 0 || boss.E_TIME != Scaled(c.at)) continue;
        if (left == KavLastPhaseSummons) Order(c.gun, c);
        else if (c.gun < count) Order(live[c.gun], c);
    }
    if (boss.E_TIME >= Scaled(turn.loopFrom)) boss.E_TIME = Scaled(turn.loopTo);
}

constexpr int SparkRounds = 16;

static void FourSparks(const EnemyRecord& boss)
{
    for (int j = 0; j < 4; j++) {
        int angle = RandomInt(179) + 180 * j;
        float x = boss.E_X - 24 + (float)RandomInt(48);
        float y = boss.E_Y - 24 + (float)RandomInt(48);
        float speed = 0.25f + 0.03f * (float)RandomInt(64);
        int parameter = RandomInt(19);
        SpawnMovingFrontEffect(angle, x, y, speed, EffectJitterMote, 32, parameter, RandomInt(719));
    }
}

static void Landed(EnemyRecord& boss)
{
    CameraTargetY = 0;
    InputRoutingMode = RoutingNormal;
    ScreenShakeCounter = 16;
    SlowMotion = 24;
    boss.E_TIME = 60;
    PlaySoundEffect(SoundDown);
    for (int r = 0; r < SparkRounds; r++) FourSparks(boss);
}

constexpr int32_t DrainedAt = 120;
constexpr int16_t DrainPerStep = 80;

static void Fall(EnemyRecord& boss)
{
    if (boss.airborne == 1) {
        SlowMotion = 2;
        boss.E_DY += 0.02f;
        if (boss.E_DY > 2.5f) boss.E_DY = 2.5f;
        if (IsTick() && boss.E_TIME % 2 == 1) FourSparks(boss);
    }
    bool first = KavTickAt(boss, FirstTick);
    if (first) {
        CameraTargetY = 2.0f;
        ScreenFlashFrames = ScreenFlashLength = 32;
        InputRoutingMode = RoutingBlocked;
        Player.k_landf = 0;
        Player.scriptedFlag = 0;
    }
    if (InputRoutingMode == RoutingBlocked || first) {
        // The wait holds until the player stands, who then faces the falling boss.
        if (boss.E_TIME >= 8) {
            if (Player.state != PlayerStateStand) boss.E_TIME = 7;
            else Player.facing = boss.E_X > Player.x ? 0 : 1;
        }
        if (boss.airborne == 0) Landed(boss);
    }
    if (boss.E_LIFE > 1) boss.E_LIFE = (int16_t)(boss.E_LIFE - DrainPerStep);
    if (boss.E_TIME >= DrainedAt) {
        boss.E_TIME = DrainedAt;
        boss.guardFlash = 0;
    }
}

void KavLastPhase(EnemyRecord& boss)
{
    boss.guardFlash = 2;
    switch (boss.frame) {
    case 0: Entry(boss); break;
    case 1: CommandGuns(boss); break;
    case 2: Fall(boss); break;
    default: break;
    }
}
