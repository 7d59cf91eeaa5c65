// The final form's two attacks: the charge of row 0's last sub-state, and the glide to the centre
// between the rows that hands the stage music over to its own and begins row 1. Both end
// themselves: their held frames never run out.
#include "bosses/final/final.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"

// ---- Attack 1, the charge -----------------------------------------------------------------------

constexpr int32_t ChargeEnds = 180, ChargeFlash = 16, ChargeAimsBefore = 32, ChargeLaunch = 64;
constexpr int ChargeFireEvery = 4;
constexpr float ChargeSpeed = 4.0f;
constexpr float BorderMargin = 50.0f;

static bool Moving(const EnemyRecord& boss)
{
    return boss.E_DX != 0 || boss.E_DY != 0;
}

// It stops at a border only where it is heading.
static bool PastBorder(const EnemyRecord& boss)
{
    return (boss.E_DX > 0 && boss.E_X > (float)MapWidth - BorderMargin) || (boss.E_DX < 0 && boss.E_X < BorderMargin) ||
           (boss.E_DY > 0 && boss.E_Y > (float)MapHeight - BorderMargin) || (boss.E_DY < 0 && boss.E_Y < BorderMargin);
}

static void Charge(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    bool tick = IsTick();
    if (t < ChargeLaunch) boss.E_DX = boss.E_DY = 0;
    if (tick && t == ChargeFlash) {
        int param = RandomInt(6);
        SpawnBackEffect(0, boss.E_X, boss.E_Y, EffectBossAttackFlash, 16, param, RandomInt(719));
    }
    if (t < ChargeAimsBefore) AimAtThePlayer(boss);
    if (tick && t == ChargeLaunch) {
        boss.E_DX = ChargeSpeed * CosTable[WrapHalfDegree(boss.angle)];
        boss.E_DY = ChargeSpeed * NegSinTable[WrapHalfDegree(boss.angle)];
    }
    if (tick && t > ChargeLaunch && t % ChargeFireEvery == 1) {
        if (Moving(boss)) FireShotAsIf(boss, FinalActionSweep, FinalChargeMinePattern);
        else FireFinalVolley(boss);
    }
    if (PastBorder(boss)) boss.E_DX = boss.E_DY = 0;
}

// ---- Attack 3, to the centre --------------------------------------------------------------------

constexpr int32_t ToCentreEnds = 360, MusicFades = 120, RowOneBegins = 300;
constexpr int MusicFadeFrames = 90;
constexpr float ToCentreGlide = 60.0f;
enum : int16_t { BetweenRowsFlash = 2 };
constexpr int BossMusicPart = 2;
constexpr int RowOne = 1;

static void ToCentre(EnemyRecord& boss)
{
    boss.guardFlash = BetweenRowsFlash;
    boss.E_DX = ((float)MapHalfWidth - boss.E_X) / ToCentreGlide;
    boss.E_DY = ((float)MapHeight / 2 - boss.E_Y) / ToCentreGlide;
    if (!IsTick()) return;
    if (boss.E_TIME == MusicFades) BgmFadeTimer = MusicFadeFrames;
    if (boss.E_TIME == RowOneBegins) {
        PlayStageBgm(StageNumber, BossMusicPart);
        EnterBoss(boss, RowOne);
    }
}

static void EndAttack(EnemyRecord& boss)
{
    boss.E_TIME = 0;
    boss.state = EnemyStateGround;
    boss.action = FinalActionGround;
}

void BossFinalAttack(EnemyRecord& boss)
{
    HoldFinalStance(boss);
    boss.onGroundLine = 0;
    switch (boss.attackNumber) {
    case FinalAttackCharge:
        if (boss.E_TIME > ChargeEnds) EndAttack(boss);
        else Charge(boss);
        break;
    case FinalAttackToCentre:
        if (boss.E_TIME > ToCentreEnds) EndAttack(boss);
        else ToCentre(boss);
        break;
    default: break;
    }
}
