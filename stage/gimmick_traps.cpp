// The gimmicks that hurt, hold or pay: ley lines, bear traps, cages, bamboo spears, the rock
// switch, wildfires, water and magma.
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/gimmicks.h"
#include "stage/story/story.h"

// Hit boxes: the white fuzzball's attack numbers (enemy shots) and the player's moves (attack
// objects) that carry each trap's shape and damage.
enum {
    BearTrapAttack = 2,
    SpearsAttack = 4,
    RockAttack = 5,
    FireAttack = 6,
    MagmaAttack = 7,
    SpearsMove = 73,
    RockMove = 75,
    MagmaMove = 76,
};

static bool PlayerOnGround()
{
    return Player.jumpf == 0;
}

// ---- Ley line -------------------------------------------------------------------------------

constexpr int LeyLinePoints = 700;
constexpr int LeyLineOrbs = 32;
constexpr uint16_t LeyLineStrikeMove = 25;   // "BD1", the strike that opens the line
constexpr int32_t LeyLineStrikeMark = 999;   // tmp1 of the player during that strike
constexpr int LeyLineHint = 26;

static void SpawnLeyLineMote(const GimmickRecord& g, int layer)
{
    int angle = 175 + RandomInt(10);
    float x = g.x - 8 + (float)RandomInt(16);
    if (layer == 0) {
        float y = g.y - 4 + (float)RandomInt(4);
        float speed = 0.5f + 0.05f * (float)RandomInt(16);
        int param = 24 + RandomInt(16);
        SpawnMovingFrontEffect(angle, x, y, speed, EffectMoveMote, 24, param, RandomInt(255));
    } else {
        float y = g.y - 12 + (float)RandomInt(4);
        float speed = 0.7f + 0.05f * (float)RandomInt(16);
        int param = 20 + RandomInt(16);
        SpawnMovingBackEffect(angle, x, y, speed, EffectMoveMote, 24, 1, param, RandomInt(255));
    }
}

static void SpawnLeyLineFountain(const GimmickRecord& g)
{
    for (int k = 0; k <= 10; k++) {
        int angle = 25 + 30 * k + RandomInt(10);
        float x = g.x - 8 + (float)RandomInt(16);
        float y = g.y - 4 + (float)RandomInt(4);
        float speed = 1.75f + 0.05f * (float)RandomInt(8);
        int param = 32 + RandomInt(16);
        SpawnMovingFrontEffect(angle, x, y, speed, EffectMoveMote, 24, param, RandomInt(255));
    }
}

static void LeyLinePayOut(GimmickRecord& g)
{
    if (g.timer == 32) {
        PlaySoundEffect(SoundChimyaku);
        SpawnLeyLineFountain(g);
    }
    if (g.timer == 64) PointTotal += LeyLinePoints;
    if (g.timer >= 64 && g.timer < 64 + LeyLineOrbs) SpawnPickupOrb(g.x, g.y, 1);
    if (g.timer == 108) {
        g.state = 0;
        if (StageNumber == 0 && AreaNumber == 1) {
            StartGimmickTalk(11);
            if (HintsEnabled) {
                HintPending = 1;
                HintNumber = LeyLineHint;
                HintTimer = 0;
            }
        }
    }
}

void LeyLineUpdate(GimmickRecord& g)
{
    bool near = IsNearScreen(WholePixels(g.y), WholePixels(g.x), 100);
    if ((g.state == 1 || g.state == 2) && near) {
        if (PlayerOnGround() && BoxesOverlap(g.x, g.y, Player.x, Player.y, 28, 4, 14, 32)) {
            if (g.state == 1) g.state = 2;
            if (GameInputButton1 == 1 && Player.state == PlayerStateAttack && Player.move == PlayerMoveB1) {
                // The collectible table has 16 entries; a larger number from a map pays but marks nothing.
                if (g.link >= 0 && g.link < CollectibleCount) CollectibleFlags[g.link] = 1;
                g.state = 3;
                g.timer = 0;
                StartPlayerAttack(Player, LeyLineStrikeMove);
                Player.tmp1 = LeyLineStrikeMark;
            }
        } else if (g.state == 2) {
            g.state = 1;
        }
    }
    if (!IsGimmickStep()) return;
    bool motes = g.state == 3 ? g.timer < 32 : near;
    if (motes && g.timer % 4 == 1) SpawnLeyLineMote(g, 0);
    if (motes && g.timer % 4 == 3) SpawnLeyLineMote(g, 1);
    if (g.state == 3) LeyLinePayOut(g);
}

// ---- Bear trap and cage ---------------------------------------------------------------------

// Holds a player who is open to harm within 8 px of the trap.
static void HoldPlayerAt(const GimmickRecord& g)
{
    if (!PlayerOpenToHarm()) return;
    if (Player.x < g.x - 8) Player.x = g.x - 8;
    if (Player.x > g.x + 8) Player.x = g.x + 8;
}

static bool SteppedOn(const GimmickRecord& g)
{
    return PlayerOnGround() && BoxesOverlap(g.x, g.y, Player.x, Player.y, 4, 4, 4, 32);
}

void BearTrapUpdate(GimmickRecord& g)
{
    if (g.state == 1 && SteppedOn(g)) {
        g.state = 2;
        g.timer = 0;
        HoldPlayerAt(g);
        PlaySoundEffect(SoundStyleSelect);
    }
    if (g.state == 2) {
        if (g.timer <= 24 && PlayerOnGround()) HoldPlayerAt(g);
        if (IsGimmickStep() && g.timer == 24) SpawnGimmickEnemyShot(g, BearTrapAttack);
    }
    if ((g.state == 2 || g.state == 3) && IsGimmickStep() && g.timer == 96) g.state = 0;
}

void CageSwitchUpdate(GimmickRecord& g)
{
    if (g.state == 1 && SteppedOn(g)) {
        g.state = 2;
        g.timer = 0;
        if (PlayerOpenToHarm()) Player.dx = 0;
        SpawnGimmickObject(GimmickCage, g.index, 0);
        PlaySoundEffect(SoundStyleSelect);
    }
    if (g.state == 2) {
        if (g.timer <= 72 && PlayerOpenToHarm() && PlayerOnGround()) Player.dx = 0;
        if (IsGimmickStep() && g.timer == 72) g.state = 0;
    }
}

// The strike from inside a landed cage: B1 on the ground or JB1 in the air, at its frame 4.
static bool CageStruck()
{
    bool attacking = Player.state == PlayerStateAttack || Player.state == PlayerStateAirAttack;
    bool move = Player.move == PlayerMoveB1 || Player.move == PlayerMoveJB1;
    return attacking && move && Player.frame == 4 && Player.time == 1;
}

static void BreakCage(GimmickRecord& g)
{
    g.dx = -0.1f;
    g.dy = -0.9f;
    g.timer = 0;
    g.state = 3;
    SpawnGimmickObject(GimmickCage, g.index, 1);
    GlobalHitStop = 8;
    ShakeAtLeast(48);
    float x = Player.x + 16 - 32 * (float)Player.facing, y = Player.y - 12;
    int angle = Player.facing == 0 ? 20 : 340;
    SpawnHitBurstAtObject({x, y}, angle);
    SpawnHitSparkAtTarget({x, y}, 1, angle);
    PlaySoundEffect(SoundHit03);
}

void CageUpdate(GimmickRecord& g)
{
    // The cage lands 30 px above its switch; one whose link names no record (a damaged map) lands
    // on the area's bottom instead.
    bool hasSwitch = g.link >= 0 && g.link < GimmickCapacity;
    float floorY = hasSwitch ? GimmickTable[g.link].y - 30 : (float)MapHeight;
    float gravity = SlowMotion > 0 ? 0.025f : 0.1f;
    g.dy += gravity;
    if (g.dy > 3.5f) g.dy = 3.5f;
    g.x += QuarterSteps() * g.dx;
    g.y += QuarterSteps() * g.dy;
    if (g.state == 1) {
        if (BoxesOverlap(g.x, g.y, Player.x, Player.y, 24, 24, 32, 32)) {
            g.state = 2;
            g.timer = 0;
            if (PlayerOnGround() && PlayerOpenToHarm()) Player.dx = 0;
            PlaySoundEffect(SoundShot04);
            ShakeAtLeast(24);
        }
        if (g.y > floorY) {
            g.state = 4;
            g.timer = 0;
            g.y = floorY;
            g.dy = -0.9f;   // an empty cage bounces
            PlaySoundEffect(SoundAct01);
        }
    } else if (g.state == 2) {
        Player.x = g.x;
        if (Player.y < g.y) Player.y = g.y;
        if (g.y > floorY) {
            g.y = floorY;
            g.dy = 0;
        }
        if (g.dy == 0 && CageStruck()) BreakCage(g);
    }
    if ((g.state == 3 || g.state == 4) && IsGimmickStep() && g.timer == 32) g.state = 0;
}

// ---- Bamboo spears and the rock switch --------------------------------------------------------

static void SpawnHitBoxPair(const GimmickRecord& g, int attack, int move, int parameter)
{
    SpawnGimmickEnemyShot(g, attack);
    SpawnGimmickPlayerObject(g, move, parameter);
}

static bool OnScreenForSpears(const GimmickRecord& g)
{
    return g.x >= CameraX - 16 && g.x < CameraX + 816 && g.y >= CameraY - 16 && g.y < CameraY + 466;
}

void BambooSpearsUpdate(GimmickRecord& g)
{
    if (g.param == 1) {
        if (IsGimmickStep() && g.timer % 4 == 1 && OnScreenForSpears(g))
            SpawnHitBoxPair(g, SpearsAttack, SpearsMove, g.index);
        return;
    }
    if (g.state == 1) {
        if (PlayerOnGround() && BoxesOverlap(g.x, g.y, Player.x, Player.y, 16, 4, 4, 32)) {
            // A group fires together, whichever of its spears was stepped on.
            for (GimmickRecord& other : GimmickTable)
                if (other.state == 1 && other.type == GimmickBambooSpears && other.link == g.link) {
                    other.state = 2;
                    other.timer = 0;
                }
            PlaySoundEffect(SoundStyleSelect);
        }
        return;
    }
    if (!IsGimmickStep()) return;
    if (g.state == 2) {
        if (g.timer == 32) PlaySoundEffect(SoundAct01);
        if (g.timer == 36) SpawnHitBoxPair(g, SpearsAttack, SpearsMove, g.index);
        if (g.timer == 156) {
            g.state = 3;
            g.timer = 1;
        }
    } else if (g.state == 3 && g.timer == 8) {
        g.state = 1;
        g.timer = 1;
    }
}

// The rock is the enemy shot; its set-up writes the shot's index into param before the switch
// spawns the player half of the pair, so that the two boxes know each other.
void RockSwitchUpdate(GimmickRecord& g)
{
    SpawnGimmickEnemyShot(g, RockAttack);
    SpawnGimmickPlayerObject(g, RockMove, g.param);
    g.state = 0;
}

// ---- Wildfire -------------------------------------------------------------------------------

constexpr int FireFromShot = 9;          // param of a fire a shot started: it burns out by itself
constexpr int FireFromShotLife = 960;
constexpr int SmokeLife = 600;

static void SpawnFlames(const GimmickRecord& g)
{
    int a = RandomInt(10);
    SpawnMovingFrontEffect(130 + a, g.x + 16, g.y - 4, 0.1f, EffectShotHitMote, 25, 12 + RandomInt(6), 670 + a);
    int b = RandomInt(10);
    SpawnMovingFrontEffect(220 + b, g.x - 16, g.y - 4, 0.1f, EffectShotHitMote, 25, 12 + RandomInt(6),
                           (b + 40) % HalfDegreeTurn);
}

static void SpawnSmoke(const GimmickRecord& g)
{
    float x = g.x - 8 + (float)RandomInt(16);
    float y = g.y + (float)RandomInt(4);
    float speed = 1 + 0.02f * (float)RandomInt(16);
    int param = 48 + RandomInt(12);
    SpawnMovingBackEffect(180, x, y, speed, EffectShotTrail, 24, 1, param, RandomInt(255));
}

void WildfireUpdate(GimmickRecord& g)
{
    if (!IsNearScreen(WholePixels(g.y), WholePixels(g.x), 150)) return;
    bool step = IsGimmickStep();
    if (g.state == 1) {
        if (step && g.timer == 1) g.timer += RandomInt(16);   // each fire burns in its own phase
        int period = SpecialState.active && SpecialState.quickFire ? 6 : 8;
        if (step && g.timer % period == 1) SpawnGimmickEnemyShot(g, FireAttack);
        if (SpecialState.active && SpecialState.stopWaves && SpecialState.time > 40) {
            g.state = 2;
            g.timer = 0;
        }
        if (step && g.timer % 12 == 4) SpawnFlames(g);
        if (g.param == FireFromShot && g.timer > FireFromShotLife) {
            g.state = 2;
            g.timer = 0;
        }
    } else if (g.state == 2) {
        if (g.timer > SmokeLife) g.state = 0;
        if (step && g.timer % 12 == 1) SpawnSmoke(g);
    }
}

// ---- Water and magma ------------------------------------------------------------------------

// The stage-4 water's calm surface belongs to the backdrop up to these camera positions.
static int Stage4SurfaceLimit()
{
    if (CameraX < 3104) return 600;
    if (CameraX < 5184) return 632;
    return 716;
}

void WaterUpdate(GimmickRecord& g)
{
    if (g.state == 1) {
        water = WholePixels(g.y);
        if (StageNumber == 2) WaterSurfaceLimit = WholePixels(g.y + 24);
        if (StageNumber == 4) WaterSurfaceLimit = 600;
        g.state = 2;
    } else if (g.state == 2 && StageNumber == 4) {
        WaterSurfaceLimit = Stage4SurfaceLimit();
    }
}

// Magma pauses this many steps after its attack object hurt an enemy.
constexpr int MagmaPause = 24;
constexpr int SpecialStateMagmaSafe = 11;

void MagmaUpdate(GimmickRecord& g)
{
    if (g.state != 1) {
        if (g.timer >= MagmaPause) {
            g.state = 1;
            g.timer = 0;
        }
        return;
    }
    if (SpecialState.active && SpecialState.type == SpecialStateMagmaSafe) return;
    if (IsGimmickStep() && g.timer % 16 == 1) {
        SpawnHitBoxPair(g, MagmaAttack, MagmaMove, g.index);
        water = WholePixels(g.y - 32);
    }
}
