// The enemy type tables: the figures of each type, what each type does (its functions), and the
// stage rosters.
#include "bosses/bosses.h"
#include "enemies/enemy_drawing.h"
#include "enemies/enemy_type_table.h"
#include "enemies/enemy_types.h"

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
    {800, 1200, 17, 0, -4, 16, 32},     // 31 boss of stage 1: its shots stopped by terrain go on ageing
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

// What each type does, one row per type. A function shared by several types bears the name of
// the lowest-numbered type that uses it; a type without an entry does nothing in that step (and
// leaves one pickup orb when defeated).
EnemyTypeModule EnemyTypeModules[EnemyTypeCount] = {
    {},   // 0 none
    // 1 white fuzzball: drifts and strikes; its shots are also the gimmicks' hazards
    {.folder = "kda", .defineActions = WhiteFuzzballDefineActions, .defineFrames = WhiteFuzzballDefineFrames,
     .act = WhiteFuzzballAct, .attack = WhiteFuzzballAttack, .pose = WhiteFuzzballPose, .draw = DrawFuzzballBody,
     .shotInit = WhiteFuzzballShotInit, .shotMove = WhiteFuzzballShotMove, .shotTerrain = WhiteFuzzballShotTerrain,
     .shotHit = WhiteFuzzballShotHit, .shotDraw = WhiteFuzzballShotDraw,
     .shotIsBoulder = WhiteFuzzballShotIsBoulder, .takesTargetMove = true},
    // 2 red fuzzball: volleys of crosses; struck down early in its attack, it bursts
    {.folder = "kdb", .defineActions = RedFuzzballDefineActions, .defineFrames = RedFuzzballDefineFrames,
     .act = RedFuzzballAct, .attack = RedFuzzballAttack, .pose = WhiteFuzzballPose, .draw = DrawRedFuzzballBody,
     .shotInit = RedFuzzballShotInit, .shotMove = RedFuzzballShotMove, .shotHit = RedFuzzballShotHit,
     .shotDraw = RedFuzzballShotDraw, .defeat = RedFuzzballDefeat, .explode = RedFuzzballExplode},
    // 3 green fuzzball: bobs and bursts
    {.folder = "kdc", .defineActions = GreenFuzzballDefineActions, .defineFrames = GreenFuzzballDefineFrames,
     .act = GreenFuzzballAct, .attack = GreenFuzzballAttack, .pose = WhiteFuzzballPose, .draw = DrawFuzzballBody,
     .shotInit = GreenFuzzballShotInit, .shotMove = GreenFuzzballShotMove, .shotHit = GreenFuzzballShotHit,
     .shotDraw = GreenFuzzballShotDraw},
    // 4 blue fuzzball: sprays darts and drops
    {.folder = "kdd", .defineActions = BlueFuzzballDefineActions, .defineFrames = BlueFuzzballDefineFrames,
     .act = BlueFuzzballAct, .attack = BlueFuzzballAttack, .pose = WhiteFuzzballPose, .draw = DrawFuzzballBody,
     .shotInit = BlueFuzzballShotInit, .shotMove = BlueFuzzballShotMove, .shotHit = BlueFuzzballShotHit,
     .shotDraw = BlueFuzzballShotDraw},
    // 5 yellow fuzzball: hops, drops and throws sparks
    {.folder = "kde", .defineActions = YellowFuzzballDefineActions, .defineFrames = YellowFuzzballDefineFrames,
     .act = YellowFuzzballAct, .attack = YellowFuzzballAttack, .pose = WhiteFuzzballPose,
     .draw = DrawYellowFuzzballBody, .shotInit = YellowFuzzballShotInit, .shotMove = YellowFuzzballShotMove,
     .shotHit = YellowFuzzballShotHit, .shotDraw = YellowFuzzballShotDraw},
    // 6 black fuzzball: dashes with an invisible hit area
    {.folder = "kdf", .defineActions = BlackFuzzballDefineActions, .defineFrames = BlackFuzzballDefineFrames,
     .act = BlackFuzzballAct, .attack = BlackFuzzballAttack, .pose = WhiteFuzzballPose, .draw = DrawFuzzballBody,
     .shotInit = BlackFuzzballShotInit, .shotHit = BlackFuzzballShotHit},
    // 7 youkai rabbit: hops and body blows
    {.folder = "usa", .defineActions = YoukaiRabbitDefineActions, .defineFrames = YoukaiRabbitDefineFrames,
     .act = YoukaiRabbitAct, .attack = YoukaiRabbitAttack, .pose = YoukaiRabbitPose, .draw = DrawFigureBody,
     .shotInit = YoukaiRabbitShotInit, .shotHit = YoukaiRabbitShotHit, .defeatOrbs = 12},
    // 8 plain fairy: a slow orb
    {.folder = "faa", .defineActions = PlainFairyDefineActions, .defineFrames = PlainFairyDefineFrames,
     .act = PlainFairyAct, .attack = PlainFairyAttack, .pose = PlainFairyPose, .draw = DrawFigureBody,
     .shotInit = PlainFairyShotInit, .shotMove = PlainFairyShotMove, .shotHit = BlackFuzzballShotHit,
     .shotDraw = PlainFairyShotDraw, .defeatOrbs = 8},
    // 9 green fairy: an aimed bolt
    {.folder = "fab", .defineActions = GreenFairyDefineActions, .defineFrames = GreenFairyDefineFrames,
     .act = GreenFairyAct, .attack = GreenFairyAttack, .pose = PlainFairyPose, .draw = DrawFigureBody,
     .shotInit = GreenFairyShotInit, .shotMove = GreenFairyShotMove, .shotHit = GreenFairyShotHit,
     .shotDraw = GreenFairyShotDraw, .defeatOrbs = 8},
    // 10 blue fairy: a forming ball and a fan
    {.folder = "fac", .defineActions = BlueFairyDefineActions, .defineFrames = BlueFairyDefineFrames,
     .act = BlueFairyAct, .attack = BlueFairyAttack, .pose = BlueFairyPose, .draw = DrawFigureBody,
     .shotInit = BlueFairyShotInit, .shotMove = BlueFairyShotMove, .shotHit = BlueFairyShotHit,
     .shotDraw = BlueFairyShotDraw, .defeatOrbs = 8},
    // 11 white fairy: curving bursts
    {.folder = "fad", .defineActions = WhiteFairyDefineActions, .defineFrames = WhiteFairyDefineFrames,
     .act = WhiteFairyAct, .attack = WhiteFairyAttack, .pose = BlueFairyPose, .draw = DrawFigureBody,
     .shotInit = WhiteFairyShotInit, .shotMove = WhiteFairyShotMove, .shotHit = BlackFuzzballShotHit,
     .shotDraw = WhiteFairyShotDraw, .defeatOrbs = 12},
    // 12 black fairy: pictures but no module
    {.folder = "fae", .defeatOrbs = 12},
    // 13 first veteran fairy: dashes, streams and bombs
    {.folder = "faf", .defineActions = VeteranFairyOneDefineActions, .defineFrames = VeteranFairyOneDefineFrames,
     .act = VeteranFairyOneAct, .attack = VeteranFairyOneAttack, .pose = VeteranFairyOnePose, .draw = DrawFigureBody,
     .shotInit = VeteranFairyOneShotInit, .shotMove = VeteranFairyOneShotMove, .shotHit = VeteranFairyOneShotHit,
     .shotDraw = VeteranFairyOneShotDraw, .defeatOrbs = 16},
    // 14 second veteran fairy: lobs that bounce off walls, and meteors
    {.folder = "fag", .defineActions = VeteranFairyTwoDefineActions, .defineFrames = VeteranFairyTwoDefineFrames,
     .act = VeteranFairyTwoAct, .attack = VeteranFairyTwoAttack, .pose = VeteranFairyOnePose, .draw = DrawFigureBody,
     .shotInit = VeteranFairyTwoShotInit, .shotMove = VeteranFairyTwoShotMove,
     .shotTerrain = VeteranFairyTwoShotTerrain, .shotHit = VeteranFairyTwoShotHit,
     .shotDraw = VeteranFairyTwoShotDraw, .defeatOrbs = 16},
    // 15 white ghost: no body picture, a cloud and barrages
    {.defineActions = WhiteGhostDefineActions, .defineFrames = WhiteGhostDefineFrames, .act = WhiteGhostAct,
     .pose = WhiteFuzzballPose, .shotInit = WhiteGhostShotInit, .shotMove = WhiteGhostShotMove,
     .shotHit = BlackFuzzballShotHit, .shotDraw = WhiteGhostShotDraw, .defeatOrbs = 3},
    // 16 red ghost
    {.defineActions = RedGhostDefineActions, .defineFrames = RedGhostDefineFrames, .act = RedGhostAct,
     .shotInit = RedGhostShotInit, .shotMove = RedGhostShotMove, .shotHit = BlackFuzzballShotHit,
     .shotDraw = RedGhostShotDraw, .defeatOrbs = 3},
    // 17 earth spirit: rises and leaves; a parting volley when it falls
    {.defineActions = EarthSpiritOneDefineActions, .defineFrames = EarthSpiritOneDefineFrames,
     .act = EarthSpiritOneAct, .pose = WhiteFuzzballPose, .shotInit = EarthSpiritOneShotInit,
     .shotMove = EarthSpiritOneShotMove, .shotHit = BlackFuzzballShotHit, .shotDraw = EarthSpiritOneShotDraw,
     .defeat = EarthSpiritOneDefeat, .defeatOrbs = 3},
    {},   // 18 second earth spirit: no module
    // 19 ufo: drawn from a sprite sheet; orbs, lances and bombs
    {.defineActions = UfoDefineActions, .defineFrames = UfoDefineFrames, .act = UfoAct, .draw = DrawUfoBody,
     .shotInit = UfoShotInit, .shotMove = UfoShotMove, .shotTerrain = UfoShotTerrain, .shotHit = UfoShotHit,
     .shotDraw = UfoShotDraw, .defeatOrbs = 3, .hardLife = HardLifeThirdMore},
    // 20 yin-yang orb: the white fuzzball's tables on stage 5; it never acts and is not drawn
    {.defineActions = WhiteFuzzballDefineActions, .defineFrames = WhiteFuzzballDefineFrames},
    {},   // 21 first hell raven: no module
    {},   // 22 second hell raven: no module
    // 23 oni: swings and upswings with invisible hit areas
    {.folder = "oni", .defineActions = OniDefineActions, .defineFrames = OniDefineFrames, .act = OniAct,
     .attack = OniAttack, .pose = OniPose, .draw = DrawFigureBody, .shotInit = OniShotInit, .shotHit = OniShotHit,
     .defeatOrbs = 16},
    {.defeatOrbs = 12},   // 24 tengu: no module
    {.defeatOrbs = 16},   // 25 kappa: no module
    // 26 breakable rock: cut from a sprite sheet; breaking, it takes its terrain lines with it
    {.defineActions = BreakableRockDefineActions, .defineFrames = BreakableRockDefineFrames,
     .act = BreakableRockAct, .draw = DrawRockBody, .defeat = BreakableRockDefeat, .scenery = true,
     .strongerInLaterCaves = true},
    // 27 the stage-2 boss's summon: rides a boss shot, unseen
    {.defineActions = BossGolSummonDefineActions, .defineFrames = BossGolSummonDefineFrames,
     .act = BossGolSummonAct, .shotHit = BossGolSummonShotHit, .defeat = BossGolSummonDefeat, .summoned = true},
    // 28 the stage-4 boss's summon: limbs, guns and serpent, hit in a circle; a blow on a part
    // reaches the boss
    {.defineActions = BossKavSummonDefineActions, .defineFrames = BossKavSummonDefineFrames,
     .act = BossKavSummonAct, .draw = DrawKavSummonBody, .hardLife = HardLifeKept, .summoned = true,
     .roundHitArea = true, .struck = BossKavSummonStruck, .guardedHit = BossKavSummonGuardedHit},
    {.folder = "wen"},   // 29 wen: pictures but no module
    // 30 boss of stage 0
    {.folder = "mip", .defineActions = BossMipDefineActions, .defineFrames = BossMipDefineFrames, .act = BossMipAct,
     .attack = BossMipAttack, .pose = BossMipPose, .draw = DrawFigureBody, .shotInit = BossMipShotInit,
     .shotMove = BossMipShotMove, .shotHit = BossMipShotHit, .shotDraw = BossMipShotDraw, .blend = BossMipBlend},
    // 31 boss of stage 1: its shots stopped by terrain go on ageing
    {.folder = "rax", .defineActions = BossRaxDefineActions, .defineFrames = BossRaxDefineFrames, .act = BossRaxAct,
     .attack = BossRaxAttack, .pose = BossRaxPose, .draw = DrawFigureBody, .shotInit = BossRaxShotInit,
     .shotMove = BossRaxShotMove, .shotTerrain = BossRaxShotTerrain, .shotHit = BossRaxShotHit,
     .shotDraw = BossRaxShotDraw},
    // 32 boss of stage 2: its bouncing shots spring off the ground
    {.folder = "gol", .defineActions = BossGolDefineActions, .defineFrames = BossGolDefineFrames, .act = BossGolAct,
     .attack = BossGolAttack, .pose = BossGolPose, .draw = DrawFigureBody, .shotInit = BossGolShotInit,
     .shotMove = BossGolShotMove, .shotTerrain = BossGolShotTerrain, .shotHit = BossGolShotHit,
     .shotDraw = BossGolShotDraw, .getUpClearsParam = true, .sinking = BossGolSinking},
    // 33 boss of stage 3
    {.folder = "bep", .defineActions = BossBepDefineActions, .defineFrames = BossBepDefineFrames, .act = BossBepAct,
     .attack = BossBepAttack, .pose = BossBepPose, .draw = DrawFigureBody, .shotInit = BossBepShotInit,
     .shotMove = BossBepShotMove, .shotHit = BossBepShotHit, .shotDraw = BossBepShotDraw},
    // 34 boss of stage 4: its shots pass through terrain; its summons fall with each phase won
    {.folder = "kav", .defineActions = BossKavDefineActions, .defineFrames = BossKavDefineFrames, .act = BossKavAct,
     .attack = BossKavAttack, .pose = BossKavPose, .draw = DrawFigureBody, .shotInit = BossKavShotInit,
     .shotMove = BossKavShotMove, .shotTerrain = BossKavShotTerrain, .shotHit = BossKavShotHit,
     .shotDraw = BossKavShotDraw, .phaseWon = BossKavPhaseWon},
    // 35 boss of stages 5, 6 and the prologue
    {.folder = "zor", .defineActions = BossZorDefineActions, .defineFrames = BossZorDefineFrames, .act = BossZorAct,
     .attack = BossZorAttack, .pose = BossZorPose, .draw = DrawFigureBody, .shotInit = BossZorShotInit,
     .shotMove = BossZorShotMove, .shotHit = BossZorShotHit, .shotDraw = BossZorShotDraw,
     .getUpClearsParam = true},
    // 36 the final boss: drawn from a sprite sheet, no pose
    {.defineActions = BossFinalDefineActions, .defineFrames = BossFinalDefineFrames, .act = BossFinalAct,
     .attack = BossFinalAttack, .draw = DrawFinalFormBody, .shotInit = BossFinalShotInit,
     .shotMove = BossFinalShotMove, .shotHit = BossFinalShotHit, .shotDraw = BossFinalShotDraw},
    // 37 story actor
    {.folder = "plo", .defineActions = ActorPloDefineActions, .defineFrames = ActorPloDefineFrames,
     .act = ActorPloAct, .attack = ActorPloAttack, .pose = ActorPloPose, .draw = DrawFigureBody},
    // 38 story actor
    {.folder = "dax", .defineActions = ActorDaxDefineActions, .defineFrames = ActorDaxDefineFrames,
     .act = ActorDaxAct, .attack = ActorDaxAttack, .pose = ActorDaxPose, .draw = DrawFigureBody,
     .blend = ActorDaxBlend},
    // 39 story actor
    {.folder = "n_gol", .defineActions = ActorGolDefineActions, .defineFrames = ActorGolDefineFrames,
     .act = ActorGolAct, .attack = ActorGolAttack, .pose = ActorGolPose, .draw = DrawFigureBody},
    // 40 story actor: the first actor's attack
    {.folder = "n_kav", .defineActions = ActorKavDefineActions, .defineFrames = ActorKavDefineFrames,
     .act = ActorKavAct, .attack = ActorPloAttack, .pose = ActorKavPose, .draw = DrawFigureBody},
};

const EnemyTypeModule& EnemyModule(int type)
{
    static const EnemyTypeModule None = {};
    return type >= 0 && type < EnemyTypeCount ? EnemyTypeModules[type] : None;
}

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
    return EnemyModule(type).folder;
}

int EnemyTypeSlot(int type)
{
    if (type < 1 || type >= EnemyTypeCount) return 0;
    int slot = TypeSlotMap[type];
    return slot >= 0 && slot < TypeSlotCount ? slot : 0;
}
