// The player's action table: where each motion's picture lies and how it is cut, and how hard
// the shot of each action strikes and how it flies.
#include "player/player.h"

namespace {

// Where an action's picture lies and how the loader cuts it. Rows past the motions have no
// picture; their cell count is only the frame count at which a move of that row ends.
struct PictureLayout {
    uint8_t archive;
    uint8_t imageCount;
    uint8_t columns;
    uint8_t rows;
};

// An action's row from its picture layout and its hit and flight columns.
constexpr ActionRow Hit(PictureLayout picture, uint16_t hitStun, uint16_t hitStopTime,
                        uint16_t juggleTime, uint16_t damage, uint16_t hitGain, uint16_t reactParam,
                        uint8_t hitReaction, uint8_t shotMoves, uint8_t shotHitsTerrain,
                        uint16_t shotAngle, float shotSpeed, uint8_t noAttackerStop)
{
    ActionRow row{};
    row.archive = picture.archive;
    row.imageCount = picture.imageCount;
    row.columns = picture.columns;
    row.rows = picture.rows;
    SetActionHit(row, {damage, hitStun, hitStopTime, hitGain, reactParam, hitReaction});
    row.juggleTime = juggleTime;
    row.shotMoves = shotMoves;
    row.shotHitsTerrain = shotHitsTerrain;
    row.shotAngle = shotAngle;
    row.shotSpeed = shotSpeed;
    row.noAttackerStop = noAttackerStop;
    return row;
}

// Actions that never strike keep the idle hit defaults: a freeze of 2, reaction parameter 3,
// and a spare word of 1 that nothing reads.
constexpr ActionRow Idle(PictureLayout picture)
{
    ActionRow row = Hit(picture, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0);
    row.spareWord = 1;
    return row;
}

// Attack objects are never stepped as moves; their rows still carry a cell count.
constexpr PictureLayout ObjectOf10 = {0, 10, 0, 0};
constexpr PictureLayout ObjectOf7 = {0, 7, 0, 0};
constexpr PictureLayout NoPicture = {0, 0, 0, 0};

// Rows 89..95 stay empty: every field 0.
constexpr ActionRow PlayerActionRows[PlayerActionCount] = {
    Idle({3, 11, 11, 1}),                                                       // 0 PSTD
    Idle({0, 16, 8, 2}),                                                        // 1 PMOV
    Idle({0, 8, 5, 2}),                                                         // 2 PCRH
    Idle({0, 14, 5, 3}),                                                        // 3 PJMP
    Idle({0, 3, 3, 1}),                                                         // 4 PBST
    Idle({0, 7, 4, 2}),                                                         // 5 PCHG
    Idle({0, 1, 1, 1}),                                                         // 6 PDMG
    Idle({2, 11, 5, 3}),                                                        // 7 PDWN
    //   picture         stun stop jugl  dmg gain parm kind move terr angle speed nostop
    Hit({0, 11, 6, 2},   20,   4,  36, 100,   8,  1,   0,   0,   0,    0,  0, 0),  // 8 A1
    Hit({0, 9, 5, 2},    24,   6,  36, 110,   8,  2,   0,   0,   0,    0,  0, 0),  // 9 A2
    Hit({0, 11, 6, 2},   36,   3,  46,  50,   3,  2,   0,   1,   0,    0,  0, 0),  // 10 A3
    Hit({0, 10, 5, 2},   48,  20,  56, 350,  12, 10,   3,   1,   0,    0,  0, 0),  // 11 A4
    Hit({3, 11, 6, 2},   48,  16,  56, 280,  12,  8,   4,   0,   0,    0,  0, 0),  // 12 AF1
    Hit({3, 8, 4, 2},    48,  12,  80, 220,  12, 11,   5,   0,   0,    0,  0, 0),  // 13 AD1
    Hit({3, 9, 5, 2},    48,  18,  80, 280,  12, 11,   4,   1,   0,    0,  0, 0),  // 14 AD2
    Hit({0, 9, 5, 2},    28,   4,  36, 110,   8,  1,   0,   0,   0,    0,  0, 0),  // 15 JA1
    Hit({1, 8, 4, 2},    42,   6,  38, 180,   9,  6,   0,   0,   0,    0,  0, 0),  // 16 JA2
    Hit({1, 11, 6, 2},   48,  20,  56, 350,  12, 10,   3,   1,   0,    0,  0, 0),  // 17 JA3
    Hit({3, 10, 5, 2},   48,   6,  80, 200,  10, 10,  12,   0,   0,    0,  0, 0),  // 18 JAD1
    Hit({3, 10, 5, 2},   48,  16,  80, 280,  12, 10,   6,   1,   0,    0,  0, 0),  // 19 JAD2
    Hit({0, 9, 5, 2},    24,   6,  36,  35,   1,  1,   0,   1,   0,    0,  2, 1),  // 20 A2C
    Hit({0, 11, 6, 2},   36,   3,  46,  40,   3,  2,   0,   1,   0,    0,  0, 0),  // 21 A3C
    Hit({0, 11, 6, 2},   24,  12,  36, 440,  12,  6,   7,   1,   0,    0,  0, 0),  // 22 A3_2C
    Hit({0, 10, 5, 2},   48,  20,  56, 780,  15, 10,   3,   1,   0,    0,  0, 0),  // 23 A4C
    Hit({3, 15, 5, 3},   48,  20,  56, 999,   8,  8,   4,   0,   0,    0,  0, 0),  // 24 AF1C
    Hit({3, 9, 5, 2},    48,  18,  80, 680,   8, 11,   4,   1,   0,    0,  0, 0),  // 25 AD2C
    Hit({1, 11, 6, 2},   48,  20,  56, 780,  15, 10,   3,   1,   0,    0,  0, 0),  // 26 JA3C
    Hit({3, 10, 5, 2},   48,   6,  80, 260,   8, 11,  15,   0,   0,    0,  0, 0),  // 27 JAD1C
    Hit({3, 10, 5, 2},   48,  10,  80, 350,   8, 11,   6,   1,   1,  540,  6, 1),  // 28 JAD2C
    Hit({1, 12, 6, 2},   48,  16,  56, 550,   8, 10,   0,   0,   0,    0,  0, 0),  // 29 B1
    Hit({3, 11, 6, 2},   52,  16,  56, 500,   8, 10,   0,   0,   0,    0,  0, 0),  // 30 B2
    Hit({3, 9, 5, 2},    48,   6,  56,  70,   2, 10,   0,   0,   0,    0,  0, 0),  // 31 B3
    Hit({3, 12, 6, 2},   48,  20,  56, 280,  10, 10,   3,   0,   0,    0,  0, 0),  // 32 B3_2
    Hit({3, 11, 5, 3},   48,  18,  80, 450,   8, 11,   5,   1,   0,    0,  0, 0),  // 33 BD1
    Hit({1, 12, 6, 2},   48,  16,  56, 550,   8, 10,   7,   0,   0,    0,  0, 0),  // 34 JB1
    Hit({3, 10, 5, 2},   48,  12,  80, 430,   8, 11,  12,   0,   0,    0,  6, 0),  // 35 JBD1
    Hit({0, 10, 5, 2},   48,  16,  56, 550,   8, 10,   0,   0,   0,    0,  0, 0),  // 36 C1
    Hit({0, 1, 1, 1},    24,  18,  96, 600,   1,  0,   4,   1,   1,    0,  6, 0),  // 37 S1
    Hit({0, 1, 1, 1},    24,   6,  96,  40,   1,  0,   5,   1,   0,    0,  5, 1),  // 38 S2
    Hit({0, 1, 1, 1},    28,  28,  96, 1600,  1,  0,   4,   1,   0,    0,  5, 1),  // 39 S3
    Hit({0, 1, 1, 1},    48,  24,  96, 250,   1,  0,  14,   0,   0,    0,  0, 0),  // 40 S4
    Hit({0, 1, 1, 1},    24,   1,  96, 450,   1,  0,   6,   0,   0,    0,  0, 0),  // 41 S5
    Hit({0, 1, 1, 1},    24,  10,  96, 230,   1,  0,   3,   0,   0,    0,  0, 0),  // 42 S6
    Hit({0, 1, 1, 1},    24,  16,  96, 500,   1,  0,   0,   1,   0,    0,  8, 0),  // 43 S7
    Hit({3, 15, 5, 3},   24,  24,  96, 400,   1,  0,  14,   0,   0,    0,  0, 0),  // 44 S8
    Hit({0, 1, 1, 1},    24,  12,  96,  30,   1,  0,   1,   0,   0,    0,  0, 0),  // 45 S9
    Hit({3, 10, 5, 2},   28,  32,  96, 2800,  1,  0,   6,   1,   0,    0,  8, 0),  // 46 S10
    Hit({0, 1, 1, 1},    24,  12,  96, 500,   1,  0,  14,   1,   0,  180,  8, 0),  // 47 S11
    Hit({0, 1, 1, 1},    24,  12,  96, 120,   1,  0,   3,   1,   0,  690,  8, 1),  // 48 S12
    Idle({3, 10, 5, 2}),                                                        // 49 EMO
    // 50..53: the moves 42..45, which nothing starts.
    Idle(NoPicture),
    Idle(NoPicture),
    Idle(NoPicture),
    Idle(NoPicture),
    Hit(ObjectOf10,      24,   1,  42,   5,   0,  1,   5,   1,   0,    0,  8, 0),  // 54 A4 and kin
    Hit(ObjectOf10,      48,  16,  80, 400,   8, 11,   4,   1,   0,    0,  8, 0),  // 55 JAD1C follow-up
    Hit(ObjectOf10,      48,  16,  80, 450,   8, 11,   5,   1,   0,    0,  8, 0),  // 56
    Hit(ObjectOf10,      48,  24,  96, 650,   0,  1,   5,   1,   0,    0,  8, 1),  // 57 S4
    Hit(ObjectOf10,      24,   6,  96,  90,   0,  1,   5,   1,   0,  180,  8, 1),  // 58 S5
    Hit(ObjectOf7,        0,   0,  42,   4,   0,  1,  13,   1,   1,    0,  5, 1),  // 59 skill 51
    Hit(ObjectOf7,        0,   0,  42,   5,   0,  1,  13,   1,   1,    0,  5, 1),  // 60 skill 52
    Hit(ObjectOf7,        0,   0,  42,  12,   0,  1,  13,   1,   1,    0,  7, 1),  // 61 skill 53
    Hit(ObjectOf7,        0,   0,  42,  15,   0,  1,  13,   1,   1,    0,  7, 1),  // 62 skill 54
    Hit(ObjectOf7,        0,   0,  42,   6,   0,  1,  13,   1,   1,    0,  7, 1),  // 63 skill 55
    Hit(ObjectOf7,        0,   0,  42,   8,   0,  1,  13,   1,   1,    0,  4, 1),  // 64 skill 56
    Hit(ObjectOf7,        0,   0,  42,   3,   0,  1,  13,   1,   1,    0,  9, 1),  // 65 skill 57
    Hit(ObjectOf7,        0,   0,  42,   6,   0,  1,  13,   1,   1,    0,  4, 1),  // 66 skill 58
    Hit(ObjectOf7,        0,   0,  42,  22,   0,  1,  13,   1,   0,    0,  4, 1),  // 67 skill 59
    Hit(ObjectOf7,        0,   0,  42,   7,   0,  1,  13,   1,   1,    0,  4, 1),  // 68 skill 60
    Hit(ObjectOf7,        0,   0,  42,  20,   0,  1,   5,   1,   1,    0,  4, 1),  // 69 skill 61
    Hit(ObjectOf7,        0,   0,  42,  30,   0,  1,  13,   1,   1,    0,  4, 1),  // 70 skill 62
    Hit(ObjectOf7,       24,   0,  42,  50,   0,  1,  13,   1,   1,    0,  7, 1),  // 71 skill 63
    Hit(ObjectOf7,       24,   0,  42, 200,   0,  1,   5,   1,   1,    0, 10, 1),  // 72 skill 64
    Hit(ObjectOf7,       24,   0,  42, 750,   0,  1,   3,   1,   0,    0, 12, 1),  // 73 skill 65
    Hit(ObjectOf7,       42,   1,  42,  16,   0,  1,   0,   1,   1,    0,  7, 1),  // 74 skill 66
    Hit(ObjectOf7,       42,   1,  42, 120,   0,  1,   0,   1,   0,    0,  5, 1),  // 75 skill 67
    Hit(ObjectOf7,       42,   1,  42,  18,   0,  1,   0,   1,   1,    0,  3, 1),  // 76 skill 68
    // The scripted moves 69..72 are stepped like attacks, so each row's cell count is its
    // frame count: a count of 0 would end the move on its first step.
    Idle({0, 1, 0, 0}),                                                         // 77 move 69
    Idle({0, 1, 0, 0}),                                                         // 78 move 70
    Idle({0, 1, 0, 0}),                                                         // 79 move 71
    Hit({0, 2, 0, 0},    24,   2,  42,  25,   0,  1,  13,   1,   0,    0,  5, 0),  // 80 move 72
    Hit(NoPicture,       24,  18,  42, 1000,  0,  1,   5,   1,   0,    0,  5, 1),  // 81 gimmick
    // The target move's strike plays B1's motion; its hit is its own.
    Hit({1, 12, 6, 2},   24,   2,  42,  25,   0,  1,  13,   1,   0,    0,  5, 0),  // 82 move 74
    Hit(NoPicture,       24,  18,  42, 1000,  0,  1,   4,   1,   0,    0,  6, 1),  // 83 gimmick
    Hit(NoPicture,       24,   8,  42, 200,   0,  1,   5,   1,   0,    0,  6, 1),  // 84 gimmick
    Hit(NoPicture,       24,  24,  42, 1000,  0,  1,   2,   1,   0,    0,  6, 1),  // 85 special states
    Hit(NoPicture,       28,  28,  96, 4000,  1,  0,   5,   1,   0,    0,  6, 0),  // 86 S8
    Hit(NoPicture,       24,  22,  96, 500,   1,  0,   6,   1,   0,  540,  6, 0),  // 87 S11
    Hit(NoPicture,       28,  36,  96, 5000,  1,  0,   5,   1,   0,    0,  0, 0),  // 88
};

// The loader cuts at most 64 cells from one picture, and a sheet must hold every cell it is cut
// into; the motions with a picture file are checked here so a bad row never reaches the loader.
constexpr bool MotionPicturesFitTheirSheets()
{
    for (int action = 0; action < PlayerMotionCount; action++) {
        const ActionRow& row = PlayerActionRows[action];
        if (row.imageCount == 0 || row.imageCount > 64 || row.imageCount > row.columns * row.rows)
            return false;
    }
    return true;
}
static_assert(MotionPicturesFitTheirSheets());

}  // namespace

// The file names of the motions with a picture, by action; the attack moves carry the names of
// their moves.
const char* const PlayerMotionNames[PlayerMotionCount] = {
    "PSTD", "PMOV", "PCRH", "PJMP", "PBST", "PCHG", "PDMG", "PDWN",
    "A1", "A2", "A3", "A4", "AF1", "AD1", "AD2", "JA1", "JA2", "JA3", "JAD1", "JAD2",
    "A2C", "A3C", "A3_2C", "A4C", "AF1C", "AD2C", "JA3C", "JAD1C", "JAD2C",
    "B1", "B2", "B3", "B3_2", "BD1", "JB1", "JBD1", "C1",
    "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11", "S12",
    "EMO",
};

void DefinePlayerActions(PlayerRecord& player)
{
    for (int action = 0; action < PlayerActionCount; action++)
        player.PlayerActionTable[action] = PlayerActionRows[action];
}
