// The enemy type table, the stage rosters and the picture folders of the types.
#include "enemies/enemies.h"

// life, score, special-state kind, hit-box offset x and y, hit-box half width and height.
const EnemyTypeRow EnemyTypeTableInitial[EnemyTypeCount] = {
    {-1, 0, 0, 0, 0, 0, 0},             // 0 none
    {25, 10, 0, 0, 0, 14, 14},          // 1 white fuzzball
    {35, 10, 2, 0, 0, 14, 14},          // 2 red fuzzball
    {50, 10, 6, 0, 0, 14, 14},          // 3 green fuzzball
    {65, 10, 1, 0, 0, 14, 14},          // 4 blue fuzzball
    {50, 10, 12, 0, 0, 14, 14},         // 5 yellow fuzzball
    {120, 10, 8, 0, 0, 14, 14},         // 6 black fuzzball
    {800, 70, 15, 0, -16, 14, 16},      // 7 youkai rabbit
    {700, 50, 2, 0, -16, 14, 16},       // 8 plain fairy
    {800, 80, 5, 0, -16, 14, 16},       // 9 green fairy
    {900, 80, 10, 0, -16, 14, 16},      // 10 blue fairy
    {1000, 100, 7, 0, -16, 14, 16},     // 11 white fairy
    {1000, 100, 0, 0, -16, 14, 16},     // 12 black fairy
    {2000, 500, 13, 0, -16, 14, 16},    // 13 veteran fairy one
    {2000, 500, 11, 0, -16, 14, 16},    // 14 veteran fairy two
    {100, 70, 4, 0, 0, 14, 16},         // 15 white ghost
    {160, 100, 3, 0, 0, 14, 16},        // 16 red ghost
    {10, 60, 9, 0, 0, 14, 16},          // 17 earth spirit one
    {120, 100, 0, 0, 0, 14, 16},        // 18 earth spirit two
    {100, 50, 15, 0, 0, 14, 16},        // 19 ufo
    {2000, 50, 14, 0, 0, 14, 16},       // 20 yin-yang orb
    {120, 50, 4, 0, -16, 14, 16},       // 21 hell raven one
    {160, 50, 5, 0, -16, 14, 16},       // 22 hell raven two
    {2400, 700, 14, 0, -16, 14, 16},    // 23 oni
    {1300, 400, 8, 0, -16, 14, 16},     // 24 tengu
    {1000, 400, 1, 0, -16, 14, 16},     // 25 kappa
    {500, 50, 0, 0, -16, 28, 60},       // 26 breakable rock: a tall box standing on its foot
    {15, 0, 0, 0, 0, 16, 16},           // 27 the stage-2 boss's summon
    {9000, 0, 0, 0, 0, 32, 32},         // 28 the stage-4 boss's summon
    {800, 50, 0, 0, -16, 14, 16},       // 29 wen
    {800, 1000, 16, 0, -4, 16, 32},     // 30 boss of stage 0
    {800, 1200, 17, 0, -4, 16, 32},     // 31 boss of stage 1
    {800, 1400, 18, 0, -4, 16, 32},     // 32 boss of stage 2
    {800, 1600, 19, 0, -4, 16, 32},     // 33 boss of stage 3
    {800, 1800, 20, 0, -4, 16, 32},     // 34 boss of stage 4
    {800, 2000, 21, 0, -4, 16, 32},     // 35 boss of stages 5, 6 and the prologue
    {800, 2000, 22, 0, -4, 16, 32},     // 36 the final boss
    {800, 50, 17, 0, -4, 16, 32},       // 37 story actor
    {800, 50, 17, 0, -4, 16, 32},       // 38 story actor
    {800, 50, 17, 0, -4, 16, 32},       // 39 story actor
    {800, 50, 17, 0, -4, 16, 32},       // 40 story actor
};

// The type of each of the 16 slots, per stage; 0 marks an empty slot.
static const uint8_t StageRosters[10][TypeSlotCount] = {
    // stage 0: the shrine
    {EnemyTypeWhiteFuzzball, EnemyTypePlainFairy, EnemyTypeYoukaiRabbit, EnemyTypeBossMip, EnemyTypeActorPlo},
    // stage 1
    {EnemyTypeWhiteFuzzball, EnemyTypePlainFairy, EnemyTypeRedFuzzball, EnemyTypeGreenFairy, EnemyTypeWhiteGhost,
     EnemyTypeBreakableRock, EnemyTypeBossRax, EnemyTypeActorPlo, EnemyTypeVeteranFairyOne},
    // stage 2
    {EnemyTypeWhiteFuzzball, EnemyTypeGreenFuzzball, EnemyTypeYellowFuzzball, EnemyTypePlainFairy,
     EnemyTypeGreenFairy, EnemyTypeBlueFairy, EnemyTypeWhiteGhost, EnemyTypeBreakableRock, EnemyTypeBossGol,
     EnemyTypeActorPlo, EnemyTypeBossGolSummon, EnemyTypeUfo, EnemyTypeActorDax},
    // stage 3
    {EnemyTypeWhiteFuzzball, EnemyTypeRedFuzzball, EnemyTypeBlueFuzzball, EnemyTypeGreenFairy, EnemyTypeBlueFairy,
     EnemyTypeVeteranFairyTwo, EnemyTypeRedGhost, EnemyTypeEarthSpiritOne, EnemyTypeOni, EnemyTypeBreakableRock,
     EnemyTypeActorGol, EnemyTypeBossBep},
    // stage 4: the white fuzzball comes last, in slot 15
    {EnemyTypeGreenFuzzball, EnemyTypeBlueFuzzball, EnemyTypeYellowFuzzball, EnemyTypeBlackFuzzball,
     EnemyTypeBlueFairy, EnemyTypeWhiteFairy, EnemyTypeVeteranFairyOne, EnemyTypeVeteranFairyTwo,
     EnemyTypeWhiteGhost, EnemyTypeRedGhost, EnemyTypeOni, EnemyTypeBreakableRock, EnemyTypeActorGol,
     EnemyTypeBossKav, EnemyTypeBossKavSummon, EnemyTypeWhiteFuzzball},
    // stage 5: the orb's slot holds the white fuzzball's tables
    {EnemyTypeYinYangOrb, EnemyTypeBossZor, EnemyTypeActorDax},
    // stage 6: the final battle. The gimmicks' hazard shots are white fuzzball shots, so the
    // stages whose maps may hold hurting gimmicks keep the white fuzzball's tables in a free slot.
    {EnemyTypeBossFinal, EnemyTypeBossZor, EnemyTypeActorDax, EnemyTypeActorKav, EnemyTypeWhiteFuzzball},
    {},   // stage 7: none
    {},   // stage 8: none
    // stage 9: the prologue
    {EnemyTypeBossZor, EnemyTypeActorDax, EnemyTypeWhiteFuzzball},
};

uint8_t StageRosterType(int stage, int slot)
{
    if (stage < 0 || stage >= 10 || slot < 0 || slot >= TypeSlotCount) return 0;
    return StageRosters[stage][slot];
}

const char* EnemyFolder(int type)
{
    switch (type) {
    case EnemyTypeWhiteFuzzball: return "kda";
    case EnemyTypeRedFuzzball: return "kdb";
    case EnemyTypeGreenFuzzball: return "kdc";
    case EnemyTypeBlueFuzzball: return "kdd";
    case EnemyTypeYellowFuzzball: return "kde";
    case EnemyTypeBlackFuzzball: return "kdf";
    case EnemyTypeYoukaiRabbit: return "usa";
    case EnemyTypePlainFairy: return "faa";
    case EnemyTypeGreenFairy: return "fab";
    case EnemyTypeBlueFairy: return "fac";
    case EnemyTypeWhiteFairy: return "fad";
    case EnemyTypeBlackFairy: return "fae";
    case EnemyTypeVeteranFairyOne: return "faf";
    case EnemyTypeVeteranFairyTwo: return "fag";
    case EnemyTypeOni: return "oni";
    case EnemyTypeWen: return "wen";
    case EnemyTypeBossMip: return "mip";
    case EnemyTypeBossRax: return "rax";
    case EnemyTypeBossGol: return "gol";
    case EnemyTypeBossBep: return "bep";
    case EnemyTypeBossKav: return "kav";
    case EnemyTypeBossZor: return "zor";
    case EnemyTypeActorPlo: return "plo";
    case EnemyTypeActorDax: return "dax";
    case EnemyTypeActorGol: return "n_gol";
    case EnemyTypeActorKav: return "n_kav";
    default: return nullptr;
    }
}

int EnemyTypeSlot(int type)
{
    if (type < 1 || type >= EnemyTypeCount) return 0;
    int slot = TypeSlotMap[type];
    return slot >= 0 && slot < TypeSlotCount ? slot : 0;
}
