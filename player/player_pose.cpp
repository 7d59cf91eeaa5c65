// The image that shows the player's state, chosen at drawing time: the free states loop their
// motions by time or by the vertical speed, the dashes and the down states have their own
// timelines, and a few moves show pictures other than their own.
#include "core/core.h"
#include "player/player.h"

namespace {

int Cap(int value, int cap)
{
    // Clamps from above only, so a value below the cap passes through unchanged, negatives
    // included.
    return value > cap ? cap : value;
}

// The air loops by vertical speed: rising, the turn at the top, falling.
int AirPoseBySpeed(float dy, int t)
{
    // Any dy under 0.25, rising included, cycles images 3..5 every four ticks: t 9 gives 2 % 3 + 3
    // = 5.
    if (dy < 0.25f) return (t / 4) % 3 + 3;
    if (dy < 0.75f) return 6;
    if (dy < 1.5f) return 7;
    return (t / 4) % 3 + 8;
}

// Past the three falling images the loop of images 8..10 takes over.
int FallLoop(int r)
{
    // The mapping wraps rather than counting upward: 8 gives 10, 9 gives 8, 10 gives 9.
    return r > 7 ? r % 3 + 8 : r;
}

int LandingPose(int land, int divisor)
{
    // A larger land value shows an earlier image: land 12 with divisor 4 gives 11, land 4 gives
    // 13, land 0 gives 14 capped to 13.
    return Cap((12 - land) / divisor + 11, 13);
}

int CrouchRise(int t)
{
    // t 0 gives 1, t 9 and later give 4.
    return Cap(t / 3 + 1, 4);
}

int StandPose(PlayerRecord& p)
{
    // A standTime of 12, as ReleaseCrouch sets it, shows CrouchRise(12) = 4 under the crouch
    // action.
    if (p.standTime) {
        p.action = PlayerActionPCRH;
        return CrouchRise(p.standTime);
    }
    if (p.land) {
        p.action = PlayerActionPJMP;
        return LandingPose(p.land, 4);
    }
    p.action = PlayerActionPSTD;
    // The stance loops images 8..10 every four ticks; otherwise eight images change every six
    // ticks.
    return p.skillStance ? (p.time / 4) % 3 + 8 : (p.time / 6) % 8;
}

int CrouchPose(const PlayerRecord& p)
{
    // Ticks 0..11 lower the body through images 1..4 (t 9 gives 4); after that the stance loops
    // 5..7 and plain crouching holds 4.
    int r = p.time / 3 + 1;
    if (r <= 4) return r;
    return p.skillStance ? (p.time / 4) % 3 + 5 : 4;
}

int AirPose(const PlayerRecord& p)
{
    int t = p.time;
    if (p.flying) {
        // Sinking counts up from image 6: t 0 gives 6, t 4 gives 7, t 8 gives FallLoop(8) = 10.
        // UpdatePlayerFlight zeroes time when the vertical speed changes sign, so each turn
        // restarts one of these sequences.
        if (p.dy > 0) return FallLoop(t / 4 + 6);
        int r = 7 - t / 4;
        return r < 6 ? (t / 4) % 3 + 3 : r;
    }
    // jumpSquat starts at 6 in StartJump, so 6 gives image 0 and 1 gives image 2.
    if (p.jumpSquat) return (6 - p.jumpSquat) / 2;
    return AirPoseBySpeed(p.dy, t);
}

// The dash's take-off crouch for its first frames, then by kind.
int DashPose(PlayerRecord& p)
{
    int t = p.time;
    bool air = p.jumpf != 0;
    switch (p.dashKind) {
    case 0:
        p.action = PlayerActionPCRH;
        // t 3 computes 5 and is capped to 4; t 8 gives 3, and one image is lost every three ticks
        // after that.
        return t < 3 ? 1 : Cap(5 - (t - 2) / 3, 4);
    case 1:
    case 5:
        if (t <= 6) {
            p.action = PlayerActionPCRH;
            return CrouchRise(t);
        }
        return (t / 3) % 3;
    case 2:
    case 3:
    case 6:
        if (t <= 8) {
            p.action = PlayerActionPCRH;
            return CrouchRise(t);
        }
        p.action = PlayerActionPJMP;
        // Kind 2 in the air starts at image 5 on t 9 and wraps from t 17, where FallLoop(8) gives
        // 10.
        if (p.dashKind == 2) return air ? FallLoop((t - 8) / 3 + 5) : LandingPose(p.land, 3);
        return air ? (t / 3) % 3 + 3 : LandingPose(p.land, 4);
    case 4:
        p.action = (uint8_t)(PlayerActionFirstMove + (int)PlayerMoveJAD1);
        // The image rises as t / 2 up to 2, then falls: t 12 gives 1, t 15 gives 0.
        return Cap(t > 7 ? (15 - t) / 3 : t / 2, 2);
    case 7:
        p.action = PlayerActionPJMP;
        if (t < 13) return t / 4 + 5;
        return air ? (t / 3) % 3 + 8 : LandingPose(p.land, 3);
    default: return 0;
    }
}

int DownPose(const PlayerRecord& p)
{
    if (!p.jumpf) {
        // Any time below 504 shows 6; t 508 gives 8, and t 516 reaches the cap of 10.
        int r = (p.time - 500) / 4 + 6;
        return Cap(r < 6 ? 6 : r, 10);
    }
    // In the air the image follows the fall speed, and before the fall reaches 0.125 it follows
    // time, up to image 2.
    if (p.dy >= 0.5f) return 5;
    if (p.dy >= 0.25f) return 4;
    if (p.dy >= 0.125f) return 3;
    return Cap(p.time / 4, 2);
}

// The spell S3: a swing, a leap, the strike (stretched over the slow frames), the fall and the
// landing crouch.
int SpellThreePose(PlayerRecord& p, int t)
{
    if (t < 34) {
        p.action = 10;
        return Cap(t / 3, 8);
    }
    if (t < 50) {
        p.action = PlayerActionPJMP;
        return (t - 33) / 3;
    }
    p.action = 15;
    if (t < 53) return t - 50;
    if (t < 55) {
        // Slow motion adds SlowMotionPhase / 4 as a fraction of a tick: t 53 with phase 2 gives 3
        // + (int)(2 × 0.5) = 4, where normal speed jumps from 3 to 5.
        if (SlowMotion > 0) return 3 + (int)(2.0f * ((float)(t - 53) + (float)SlowMotionPhase / 4.0f));
        return 3 + 2 * (t - 53);
    }
    if (t == 55) return 7;
    p.action = 16;
    if (t < 66) return Cap(t - 56, 2);
    // t 66 in the air gives (4 / 4) + 3 = 4, capped at 7.
    if (p.jumpf) return Cap((t - 62) / 4 + 3, 7);
    p.action = PlayerActionPCRH;
    // land 12 gives the crouch image 1; land 0 gives 5, capped to 4.
    return Cap((12 - p.land) / 3 + 1, 4);
}

int SpellFourPose(int t)
{
    if (t < 10) return Cap(t / 3, 2);
    if (t < 16) return Cap((t - 10) / 2 + 3, 5);
    if (t < 30) return Cap((t - 16) / 4 + 6, 8);
    if (t < 45) return Cap((t - 30) / 6 + 9, 10);
    if (t < 63) return Cap((t - 45) / 4, 3);
    if (t < 138) return Cap((t - 63) / 3 + 4, 7);
    return Cap((t - 138) / 6 + 8, 9);
}

// A move's own pose timeline, or -1 for the moves that show their frame.
// S6, and S7, which takes S6's timeline a little slower at its start.
int SpellSixPose(PlayerRecord& p, int t, bool air)
{
    bool seven = p.move == PlayerMoveS7;
    p.action = seven && !air ? 29 : 34;
    int first = seven ? 26 : 16, second = seven ? 34 : 24, third = seven ? 90 : 50;
    if (t < first) return Cap(seven ? t / 6 : t / 3, 2);
    // S7's segment bounds are 26, 34 and 90: t 30 gives (4 / 2) + 3 = 5.
    if (t < second) return Cap((t - first) / 2 + 3, 6);
    if (t < third) return Cap((t - second) / 3 + 7, 9);
    return Cap((t - third) / 3 + 10, 11);
}

int SpellElevenPose(PlayerRecord& p, int t)
{
    if (t <= 20) {
        p.action = 24;
        return Cap(t / 8 + 7, 9);
    }
    p.action = PlayerActionPCRH;
    if (t < 195) return 4;
    // t 200 gives 4 - 1 = 3, and image 0 holds from t 224 on.
    return 4 - (t - 194) / 6 < 0 ? 0 : 4 - (t - 194) / 6;
}

int MovePose(PlayerRecord& p)
{
    int t = p.time;
    bool air = p.jumpf != 0;
    switch (p.move) {
    case PlayerMoveAF1C:
        if (p.frame != 9) return p.frame;
        // A charge count of 0 shows 2, 1 shows 4, and 6 or more is capped to 9.
        return p.chargeCount == 0 ? 2 : Cap(p.chargeCount + 3, 9);
    case PlayerMoveB3:
        if (p.frame != 2) return p.frame;
        if (t >= 40) return Cap((t - 40) / 3 + 6, 8);
        // This flickers through 2, 3, 4, 5: t 0 gives 2, t 2 gives 3, t 5 gives 4, t 7 gives 5.
        return (t % 10 < 5 ? 2 : 4) + (t % 5 > 1 ? 1 : 0);
    case PlayerMoveS1:
        p.action = 33;
        if (t < 20) return Cap(t / 3, 3);
        if (t < 84) return Cap((t - 20) / 3 + 4, 7);
        return Cap((t - 84) / 4 + 8, 10);
    case PlayerMoveS2:
        p.action = air ? 17 : 11;
        if (t < 24) return Cap(t / 4, 2);
        if (t < 33) return Cap((t - 24) / 3 + 3, 5);
        if (t < 108) return Cap((t - 33) / 6 + 6, 7);
        return Cap((t - 108) / 6 + 8, 9);
    case PlayerMoveS3: return SpellThreePose(p, t);
    case PlayerMoveS4:
        p.action = t <= 44 ? 12 : 36;
        return SpellFourPose(t);
    case PlayerMoveS5:
        p.action = 35;
        if (t < 24) return t / 6;
        if (t < 100) return 4;
        if (t < 220) return 5;
        // This last step has no cap: t 225 gives 7.
        return (t - 220) / 5 + 6;
    case PlayerMoveS6:
    case PlayerMoveS7: return SpellSixPose(p, t, air);
    // Frame 9 is replaced by a loop of images 5..8 that changes every two ticks.
    case PlayerMoveS8: return p.frame == 9 ? (t / 2) % 4 + 5 : p.frame;
    case PlayerMoveS9:
        p.action = 36;
        if (t < 24) return Cap(t / 5, 3);
        if (t < 110) return Cap((t - 24) / 3 + 4, 7);
        return Cap((t - 110) / 5 + 8, 9);
    case PlayerMoveS11: return SpellElevenPose(p, t);
    case PlayerMoveS12:
        p.action = air ? 17 : 11;
        if (t < 50) return Cap(t / 8, 2);
        if (t < 59) return Cap((t - 50) / 3 + 3, 5);
        if (t < 244) return Cap((t - 59) / 6 + 6, 7);
        return Cap((t - 244) / 6 + 8, 9);
    case PlayerMoveEMO:
        // The scenario picks the image; image 5 breathes between 5 and 6 every three seconds.
        if (p.tmp1 == 5) return (t / 180) % 2 ? 6 : 5;
        return GestureImage(p);
    case 69:
        // In the air move 69 uses the ordinary jump images by vertical speed.
        if (air) {
            p.action = PlayerActionPJMP;
            return AirPoseBySpeed(p.dy, t);
        }
        p.action = 36;
        return Cap(t / 3, 7);
    case 70:
        if (air) {
            p.action = PlayerActionPJMP;
            return FallLoop((t - 12) / 3 + 5);
        }
        if (t < 12) {
            p.action = PlayerActionPCRH;
            return CrouchRise(t);
        }
        if (p.land) {
            p.action = PlayerActionPJMP;
            return LandingPose(p.land, 4);
        }
        p.action = PlayerActionPSTD;
        return 0;
    case 71:
        if (p.tmp1 == 0 || p.tmp1 == 1) p.action = PlayerActionPDMG;
        return 0;
    case 72:
        p.action = PlayerActionPJMP;
        return p.frame;
    case 74:
        p.action = 29;
        return p.frame;
    default: return p.frame;
    }
}

}   // namespace

uint8_t SelectPlayerPose(PlayerRecord& p)
{
    int r = 0;
    switch (p.state) {
    case PlayerStateStand: r = StandPose(p); break;
    // Eight images change every four ticks, and the stance shifts them to 8..15.
    case PlayerStateWalk: r = (p.time / 4) % 8 + (p.skillStance ? 8 : 0); break;
    case PlayerStateCrouch: r = CrouchPose(p); break;
    case PlayerStateAir: r = AirPose(p); break;
    case PlayerStateAttack:
    case PlayerStateAirAttack: r = MovePose(p); break;
    case PlayerStateDash: r = DashPose(p); break;
    case PlayerStateKnockedDown:
    case PlayerStateBlownAway: r = DownPose(p); break;
    default: r = 0; break;
    }
    p.pose = (uint8_t)r;
    // The result goes to both pose and frame, so the moves that return p.frame show the image
    // stored here by the previous call unless frame changed since.
    p.frame = (uint8_t)r;
    return (uint8_t)r;
}
