// The black fuzzball: a slow, tough drifter that watches from further off and charges twice,
// the second time at where the player has got to.
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "player/player_clock.h"
#include "stage/stage.h"

constexpr int16_t GuardingFlash = -2;
constexpr int ChargeFrame = 6;
constexpr int FirstDashSteps = 3;
constexpr int ReaimStep = 30;
constexpr int SecondChargeStep = 38;
constexpr int SecondDashLastStep = 41;
constexpr float DashSpeed = 4.0f;

static const FuzzballActionRow BlackFuzzballRows[] = {
    // 6 attack 0: the charge, riding on the body
    {120, 45, 24, 16, 1, 0, 0, 0, 0, 40, 40, 0, {4, 4, 4, 16, 2, 2, 128, 4, 6, 6}, 32},
    // 7 filled, never fired
    {8, 8, 12, 4, 1, 0, 1, 0, 0, 0, 0, 0, {}, 0},
};
constexpr int BlackFuzzballRowCount = sizeof BlackFuzzballRows / sizeof BlackFuzzballRows[0];

// It notices the player later than the others when hovering, but strikes from further below.
static const DriftingFuzzballRule BlackFuzzballDrift = {0.25f, 160, 200, 280, 240, 180, 200, 500, 400, 0, 1};

void BlackFuzzballDefineActions(int32_t slot)
{
    DefineFuzzballActions(slot, BlackFuzzballRows, BlackFuzzballRowCount);
}

void BlackFuzzballDefineFrames(int32_t slot)
{
    DefineFuzzballFrames(slot, BlackFuzzballRows, BlackFuzzballRowCount);
}

void BlackFuzzballAct(EnemyRecord& e)
{
    RunDriftingFuzzball(e, BlackFuzzballDrift);
}

static int AngleToPlayer(const EnemyRecord& e, float yOffset)
{
    return AngleToPoint(WholePixels(e.E_X), WholePixels(e.E_Y), WholePixels(Player.x),
                        WholePixels(Player.y + yOffset));
}

static void Dash(EnemyRecord& e)
{
    int heading = WrapHalfDegree(e.angle);
    e.E_DX = DashSpeed * CosTable[heading];
    e.E_DY = DashSpeed * NegSinTable[heading];
    e.param = 1;
    e.airborne = 1;
}

// It brakes hard, takes aim above the player's head and dashes; halfway through the long frame
// 6 it aims again, at the player itself, and dashes a second time with a fresh body shot.
void BlackFuzzballAttack(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    e.airborne = 1;
    e.onGroundLine = 0;
    if (e.attackNumber != 0) return;
    BrakeFuzzball(e, 0.97f);
    bool tick = IsTick();
    if (tick && e.frame == 0 && e.E_TIME == 1) BrakeFuzzball(e, 0.4f);
    if (tick && e.frame == 3 && e.E_TIME == 1) {
        e.angle = (int16_t)AngleToPlayer(e, -40);
        FlashFuzzballStrike(e);
    }
    if (e.frame != ChargeFrame) return;
    if (e.E_TIME <= FirstDashSteps) Dash(e);
    if (tick && e.E_TIME == ReaimStep) e.angle = (int16_t)AngleToPlayer(e, 0);
    if (e.E_TIME < SecondChargeStep || e.E_TIME > SecondDashLastStep) return;
    if (tick && e.E_TIME == SecondChargeStep) SpawnEnemyShot(e, 0, 0);
    else Dash(e);
}

// Only the shots of action 6 sound.
void BlackFuzzballShotInit(ShotRecord& shot, int)
{
    if (shot.kind == 6) PlaySoundEffect(SoundAct12);
}

// The plain reaction, which the plain and white fairies, the ghosts and the spirit share.
void BlackFuzzballShotHit(PlayerRecord& p, ShotRecord& shot)
{
    SparkAndSound(p, shot);
}
