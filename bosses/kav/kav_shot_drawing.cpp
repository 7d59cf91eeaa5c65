// The stage-4 boss's shot pictures: the chain's bolts with a muzzle flash at the chain's head, the
// curse marks as a purple beam from where they came that is cut off at the arena floor, the
// chain's charge glow, the bouncing fan, the dark curse bolt, the companion's glow on the boss,
// the bullets and the turrets' shots and heavy orbs. The other kinds (and the spirits, whose look
// is the trail that follows them) show only through the effects they spawn.
#include <cmath>
#include "bosses/kav/kav_shots.h"
#include "bosses/boss_shot_drawing.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "platform/graphics.h"
#include "render/world_drawing.h"

constexpr double Pi = 3.14159265358979323846;
constexpr int BoltMargin = 32, BulletMargin = 100, HeavyOrbMargin = 64;

// Turned along a heading, or by a rotation given straight in the kit's sense.
static double Turned(int heading)
{
    return ShotSpinRadians(heading);
}

static double Rotation(int r)
{
    return r * Pi / 360;
}

static bool NearScreen(const ShotRecord& shot, int margin)
{
    return IsNearScreen((int)shot.y, (int)shot.x, margin) != 0;
}

static int AtLeastZero(float alpha)
{
    return alpha > 0 ? (int)alpha : 0;
}

// The red-orange flash the chain's charge and its bolts show at the chain.
static void FlashTint()
{
    int b = BossShotFlicker();
    SetDrawTint(255, 32 + 128 * b, 128 * b);
}

static void DrawBolt(const ShotRecord& shot)
{
    if (!NearScreen(shot, BoltMargin) || shot.active != ActiveHitting) return;
    SetBlendMode(BlendNone, 255);
    DrawBossShotSprite(shot.x, shot.y, 1.2, Turned(shot.angle), BossShotCell(Sheet_e_ef_45, shot.param != 0 ? 2 : 1));
    if (shot.age >= 8) return;
    // The muzzle flash stands at the chain's head, wherever the bolt came from.
    float t = ShotSmoothAge(shot.age);
    EffectPoint head = KavChainHeadPoint();
    FlashTint();
    SetBlendMode(BlendAdd, AtLeastZero((8 - t) * 12));
    DrawBossShotSprite(head.x, head.y, 0.25 + 0.1 * t, 0, BossShotCell(Sheet_e_ef_47, 0));
    SetDrawTint(255, 255, 255);
}

static void DrawChargeGlow(const ShotRecord& shot)
{
    float t = ShotSmoothAge(shot.age);
    const EnemyRecord& lead = EnemyRecords[KavChainLead];
    int a = WrapHalfDegree(lead.angle);
    float x = lead.E_X + 48 * CosTable[a], y = lead.E_Y + 42 * NegSinTable[a] + 36;
    FlashTint();
    double scale;
    if (shot.age < 40) {
        SetBlendMode(BlendAdd, AtLeastZero(3 * t));
        scale = 0.25 + 0.05 * t;
    } else {
        SetBlendMode(BlendAdd, AtLeastZero((48 - t) * 18));
        scale = (48 - t) * 0.28125;
    }
    DrawBossShotSprite(x, y, scale > 0 ? scale : 0, 0, BossShotCell(Sheet_e_ef_47, 0));
    SetDrawTint(255, 255, 255);
}

// Where a mark's beam starts: the summon that bore it in the formation and the last row (raised
// over the tail in the chain's ride), else the chain's head.
static bool MarkOrigin(const ShotRecord& shot, EffectPoint* origin)
{
    int row = KavRunningRow();
    bool fromSummon = row == 2 || row == KavLastRow || (row == 0 && shot.work == 1);
    if (!fromSummon) {
        *origin = KavChainHeadPoint();
        return true;
    }
    if (shot.param < 0 || shot.param >= EnemyRecordCount) return false;
    const EnemyRecord& summon = EnemyRecords[shot.param];
    *origin = {summon.E_X, summon.E_Y - (row == 0 ? 80.0f : 0.0f)};
    return true;
}

constexpr int MarkBeamFades = 4, MarkBeamGone = 24;

static void DrawMarkBeam(const ShotRecord& shot)
{
    int floor = WholePixels(KavFloorY - CameraY);
    ClipAboveScreenRow(floor);
    EffectPoint o;
    int age = shot.age;
    if (age < MarkBeamGone && MarkOrigin(shot, &o)) {
        float ux = CosTable[shot.angle % 720], uy = NegSinTable[shot.angle % 720];
        float from, to, width;
        if (age < MarkBeamFades) {
            from = (float)((4 - age) * 8);
            to = (float)((age + 4) * 8);
            width = (float)((age + 4) * 100);
        } else {
            from = 0;
            to = (float)(64 * age - 214);
            width = (float)((24 - age) * (24 - age));
        }
        float ax = o.x + from * ux, ay = o.y + from * uy, bx = o.x + to * ux, by = o.y + to * uy;
        const ImageCell& beam = BossShotCell(Sheet_e_ef_81, 0);
        SetDrawTint(128, 0, 108);
        SetBlendMode(BlendAdd, 255);
        DrawBeamBetween(ax, ay, bx, by, width, shot.angle, beam, 0);
        SetBlendMode(BlendAlpha, 255);
        DrawBeamBetween(ax, ay, bx, by, width, shot.angle, beam, 0);
        SetDrawTint(12, 0, 8);
        DrawBeamBetween(ax, ay, bx, by, width, shot.angle, beam, 0);
    }
    SetDrawTint(255, 255, 255);
    ClipToWholeScreen();
}

static void DrawMark(const ShotRecord& shot)
{
    if (shot.active == KavShotSteering) DrawChargeGlow(shot);
    else if (shot.active == KavShotWaiting) DrawMarkBeam(shot);
}

static void DrawFan(const ShotRecord& shot)
{
    if (shot.active != ActiveHitting) return;
    double spin = Rotation((int)(24 * ShotSmoothAge(shot.age)) % 720);
    SetBlendMode(BlendAdd, 191 + 64 * ((shot.age / 2) % 2));
    DrawBossShotSprite(shot.x, shot.y, 1.0, spin, BossShotCell(Sheet_e_ef_83, 2));
    // A dark under-layer after every odd bounce, a red body after every even one.
    if (shot.unmarkedGraze == 0) {
        SetBlendMode(BlendMultiplyMasked, 128);
        DrawBossShotSprite(shot.x, shot.y, 1.0, spin, BossShotCell(Sheet_e_ef_83, 0));
    } else {
        SetDrawTint(255, 128, 128);
    }
    SetBlendMode(BlendAlpha, 255);
    DrawBossShotSprite(shot.x, shot.y, 1.0, spin, BossShotCell(Sheet_e_ef_83, 0));
    SetDrawTint(255, 255, 255);
}

constexpr float CurseBoltCharge = 48;

static void DrawCurseBolt(const ShotRecord& shot)
{
    float t = ShotSmoothAge(shot.age);
    double spin = Rotation((36 * G_TIME) % 720);
    bool charging = shot.active == KavShotWaiting;
    SetDrawTint(18, 0, 16);
    SetBlendMode(BlendAlpha, 128 + 24 * ((shot.age / 2) % 2));
    const ImageCell& bolt = BossShotCell(Sheet_e_ef_92, 0);
    DrawBossShotSprite(shot.x, shot.y, charging ? t / CurseBoltCharge : 1.0, spin, bolt);
    DrawBossShotSprite(shot.x, shot.y, charging ? t / (2 * CurseBoltCharge) : 0.5, spin, bolt);
    SetDrawTint(255, 255, 255);
}

// The companion's slow purple pulse stays on the boss wherever the companion itself goes.
static void DrawCompanion(const ShotRecord& shot)
{
    if (!IsKavCompanion(shot)) return;
    float s = NegSinTable[(4 * G_TIME) % 720];
    SetDrawTint((int)(160 + 48 * s), 0, (int)(128 - 48 * s));
    SetBlendMode(BlendAdd, (24 + 3 * BossShotFlicker()) * 4);
    const EnemyRecord& boss = KavBoss();
    DrawBossShotSprite(boss.E_X, boss.E_Y - 12, 2.5, 0, BossShotCell(Sheet_e_ef_08, 0));
    SetDrawTint(255, 255, 255);
}

static void DrawBullet(const ShotRecord& shot)
{
    if (!NearScreen(shot, BulletMargin) || shot.active != ActiveHitting) return;
    SetDrawTint(128, 0, 128);
    SetBlendMode(BlendAdd, 255);
    DrawBossShotSprite(shot.x, shot.y, 0.8, Turned(shot.angle), BossShotCell(Sheet_e_ef_48, 2));
    SetDrawTint(255, 255, 255);
    SetBlendMode(BlendAlpha, 255);
    DrawBossShotSprite(shot.x, shot.y, 0.8, Turned(shot.angle), BossShotCell(Sheet_e_ef_48, 1));
}

static void DrawBarrageShot(const ShotRecord& shot)
{
    if (!NearScreen(shot, BoltMargin) || shot.active != ActiveHitting) return;
    SetBlendMode(BlendAdd, 128);
    DrawBossShotSprite(shot.x, shot.y, 1.5, Turned(shot.angle), BossShotCell(Sheet_e_ef_45, 0));
    SetBlendMode(BlendNone, 255);
    DrawBossShotSprite(shot.x, shot.y, 1.25, Turned(shot.angle), BossShotCell(Sheet_e_ef_45, 2));
}

// The heavy orb grows with its hit area, its layers flickering as its move turns them at random;
// its pulse beats every four ticks.
static void DrawHeavyOrb(const ShotRecord& shot)
{
    if (!NearScreen(shot, HeavyOrbMargin)) return;
    float f = (float)shot.width * 0.01f;
    int b = BossShotFlicker();
    float q = IsSlowed() ? 0.25f * (float)SlowMotionPhase : 0.0f;
    float m = (float)(shot.age % 4) + q;
    double body = (0.85 + 0.05 * b) * f;
    SetBlendMode(BlendMultiplyMasked, 160);
    DrawBossShotSprite(shot.x, shot.y, body * 1.1, Turned(shot.angle), BossShotCell(Sheet_e_ef_49, 3));
    SetBlendMode(BlendAdd, 224);
    DrawBossShotSprite(shot.x, shot.y, (1.75 + 0.15 * b) * f, Turned(shot.work), BossShotCell(Sheet_e_ef_50, 2));
    SetBlendMode(BlendAdd, 160);
    DrawBossShotSprite(shot.x, shot.y, body, Turned(shot.angle), BossShotCell(Sheet_e_ef_49, 2));
    SetBlendMode(BlendAdd, (int)(16 * (4 - (float)(shot.age % 4) + q)));
    DrawBossShotSprite(shot.x, shot.y, (0.85 + 0.1 * m + 0.05 * b) * f, Turned(shot.angle),
                       BossShotCell(Sheet_e_ef_49, 3));
}

static void DrawTurretShot(const ShotRecord& shot)
{
    if (IsKavHeavyOrb(shot)) DrawHeavyOrb(shot);
    else if (shot.param < KavHeavyOrbFirst) DrawBarrageShot(shot);
}

void BossKavShotDraw(ShotRecord& shot)
{
    SetSamplingMode(SamplingBilinear);
    switch (shot.kind) {
    case KavActionChainRide: DrawBolt(shot); break;
    case KavActionCurseMark: DrawMark(shot); break;
    case KavActionFan: DrawFan(shot); break;
    case KavActionLunge: DrawCurseBolt(shot); break;
    case KavActionGroupEntry: DrawCompanion(shot); break;
    case KavActionCurse: DrawBullet(shot); break;
    case KavActionTurret: DrawTurretShot(shot); break;
    default: break;
    }
}
