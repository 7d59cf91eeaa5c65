// The type table: every type has exactly the steps its module gives, the shared functions are the
// lowest-numbered type's, the bosses' rows reach the boss modules, and a made-up type works from
// one row and its functions.
#include <initializer_list>
#include <string>
#include "enemies/enemy_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_type_table.h"
#include "enemies/enemy_types.h"
#include "player/attack_hit_steps.h"
#include "tests/enemies/enemy_fixture.h"

namespace {

// The entries of a row as letters, in this order, '-' where the type has none:
// F picture folder, D the two table builders, C act, A attack, P pose, B body drawing,
// I shot set-up, M shot motion, T shot on terrain, H shot hit, S shot drawing, X defeat,
// L body blend, R rolling shots, E explosion.
constexpr char Entries[] = "FDCAPBIMTHSXLRE";

std::string EntriesOf(const EnemyTypeModule& m)
{
    const bool present[] = {m.folder != nullptr, m.defineActions && m.defineFrames, m.act != nullptr,
                            m.attack != nullptr, m.pose != nullptr, m.draw != nullptr, m.shotInit != nullptr,
                            m.shotMove != nullptr, m.shotTerrain != nullptr, m.shotHit != nullptr,
                            m.shotDraw != nullptr, m.defeat != nullptr, m.blend != nullptr,
                            m.shotIsBoulder != nullptr, m.explode != nullptr};
    std::string s;
    for (int k = 0; k < (int)sizeof present; k++) s += present[k] ? Entries[k] : '-';
    return s;
}

TEST(EnemyTypeTable, EveryTypeHasTheStepsOfItsModule)
{
    // The shot motion, terrain and hit steps that the shot driver owns for a type (the red
    // fuzzball's puffing shots, the fairies' fading orbs and bolts, the hit reactions) count as
    // the type's own; the types without a module have none at all, the orb only the builders.
    const char* const expected[EnemyTypeCount] = {
        "---------------",   // 0 none
        "FDCAPBIMTHS--R-",   // 1 white fuzzball: the boulder lands on terrain and rolls
        "FDCAPBIM-HSX--E",   // 2 red fuzzball: bursts when struck down early and as it explodes
        "FDCAPBIM-HS----",   // 3 green fuzzball
        "FDCAPBIM-HS----",   // 4 blue fuzzball
        "FDCAPBIM-HS----",   // 5 yellow fuzzball
        "FDCAPBI--H-----",   // 6 black fuzzball: an invisible hit area
        "FDCAPBI--H-----",   // 7 youkai rabbit: invisible body blows
        "FDCAPBIM-HS----",   // 8 plain fairy
        "FDCAPBIM-HS----",   // 9 green fairy
        "FDCAPBIM-HS----",   // 10 blue fairy
        "FDCAPBIM-HS----",   // 11 white fairy
        "F--------------",   // 12 black fairy: pictures only
        "FDCAPBIM-HS----",   // 13 first veteran fairy
        "FDCAPBIMTHS----",   // 14 second veteran fairy: the lob bounces off walls
        "-DC-P-IM-HS----",   // 15 white ghost: no body picture
        "-DC---IM-HS----",   // 16 red ghost: no pose
        "-DC-P-IM-HSX---",   // 17 earth spirit: a parting volley
        "---------------",   // 18 second earth spirit
        "-DC--BIMTHS----",   // 19 ufo: the bomb on the ground
        "-D-------------",   // 20 yin-yang orb: the white fuzzball's builders
        "---------------",   // 21 first hell raven
        "---------------",   // 22 second hell raven
        "FDCAPBI--H-----",   // 23 oni: invisible swings
        "---------------",   // 24 tengu
        "---------------",   // 25 kappa
        "-DC--B-----X---",   // 26 breakable rock: breaks its terrain lines
        "-DC------H-X---",   // 27 stage-2 boss's summon
        "-DC--B---------",   // 28 stage-4 boss's summon
        "F--------------",   // 29 wen: pictures only
        "FDCAPBIM-HS-L--",   // 30 boss of stage 0: fades in for one attack
        "FDCAPBIMTHS----",   // 31 boss of stage 1: stopped shots go on ageing
        "FDCAPBIMTHS----",   // 32 boss of stage 2: bouncing shots
        "FDCAPBIM-HS----",   // 33 boss of stage 3
        "FDCAPBIMTHS----",   // 34 boss of stage 4: shots that pass through terrain
        "FDCAPBIM-HS----",   // 35 boss of stages 5, 6 and the prologue
        "-DCA-BIM-HS----",   // 36 final boss: a sheet picture, no pose
        "FDCAPB---------",   // 37 story actor
        "FDCAPB------L--",   // 38 story actor: fades in
        "FDCAPB---------",   // 39 story actor
        "FDCAPB---------",   // 40 story actor
    };
    for (int type = 0; type < EnemyTypeCount; type++)
        EXPECT_EQ(EntriesOf(EnemyTypeModules[type]), expected[type]) << "type " << type;
    for (int type : {-1, EnemyTypeCount, 255}) EXPECT_EQ(EntriesOf(EnemyModule(type)), "---------------") << type;
}

// A defeated type leaves its pickup orbs: the ghosts, the earth spirit and the ufo 3, the first
// three fairies 8, the rabbit, the white and black fairies and the tengu 12, the veterans, the oni
// and the kappa 16, every other type 1.
TEST(EnemyTypeTable, EveryTypeLeavesItsOrbs)
{
    const struct {
        int orbs;
        std::initializer_list<int> types;
    } groups[] = {
        {3, {EnemyTypeWhiteGhost, EnemyTypeRedGhost, EnemyTypeEarthSpiritOne, EnemyTypeUfo}},
        {8, {EnemyTypePlainFairy, EnemyTypeGreenFairy, EnemyTypeBlueFairy}},
        {12, {EnemyTypeYoukaiRabbit, EnemyTypeWhiteFairy, EnemyTypeBlackFairy, EnemyTypeTengu}},
        {16, {EnemyTypeVeteranFairyOne, EnemyTypeVeteranFairyTwo, EnemyTypeOni, EnemyTypeKappa}},
    };
    int expected[EnemyTypeCount];
    for (int& orbs : expected) orbs = 1;
    for (const auto& g : groups)
        for (int type : g.types) expected[type] = g.orbs;
    for (int type = 0; type < EnemyTypeCount; type++)
        EXPECT_EQ(EnemyTypeModules[type].defeatOrbs, expected[type]) << "type " << type;
}

// A step several types share is the function of the lowest-numbered type that has it.
TEST(EnemyTypeTable, SharedStepsAreTheLowestTypes)
{
    for (int type : {2, 3, 4, 5, 6, 15, 17}) EXPECT_EQ(EnemyTypeModules[type].pose, WhiteFuzzballPose) << type;
    EXPECT_EQ(EnemyTypeModules[9].pose, PlainFairyPose);
    EXPECT_EQ(EnemyTypeModules[11].pose, BlueFairyPose);
    EXPECT_EQ(EnemyTypeModules[14].pose, VeteranFairyOnePose);
    for (int type : {8, 11, 15, 16, 17}) EXPECT_EQ(EnemyTypeModules[type].shotHit, BlackFuzzballShotHit) << type;
    EXPECT_EQ(EnemyTypeModules[EnemyTypeActorKav].attack, ActorPloAttack);
    EXPECT_EQ(EnemyTypeModules[EnemyTypeYinYangOrb].defineActions, WhiteFuzzballDefineActions);
    EXPECT_EQ(EnemyTypeModules[EnemyTypeYinYangOrb].defineFrames, WhiteFuzzballDefineFrames);
    for (int type : {1, 3, 4, 6}) EXPECT_EQ(EnemyTypeModules[type].draw, DrawFuzzballBody) << type;
    EXPECT_EQ(EnemyTypeModules[EnemyTypeYellowFuzzball].draw, DrawYellowFuzzballBody) << "the fuzzball body under its aura";
    EXPECT_EQ(EnemyTypeModules[EnemyTypeRedFuzzball].draw, DrawRedFuzzballBody) << "the fuzzball body, spun as it throws";
}

// A boss issue fills the boss's functions; its row already reaches them.
TEST(EnemyTypeTable, BossRowsReachTheBossModules)
{
    struct Boss {
        int type;
        void (*act)(EnemyRecord&);
        void (*attack)(EnemyRecord&);
        void (*shotInit)(ShotRecord&, int);
        bool (*shotMove)(ShotRecord&);
        void (*shotHit)(PlayerRecord&, ShotRecord&);
        void (*shotDraw)(ShotRecord&);
    } bosses[] = {
        {EnemyTypeBossMip, BossMipAct, BossMipAttack, BossMipShotInit, BossMipShotMove, BossMipShotHit, BossMipShotDraw},
        {EnemyTypeBossRax, BossRaxAct, BossRaxAttack, BossRaxShotInit, BossRaxShotMove, BossRaxShotHit, BossRaxShotDraw},
        {EnemyTypeBossGol, BossGolAct, BossGolAttack, BossGolShotInit, BossGolShotMove, BossGolShotHit, BossGolShotDraw},
        {EnemyTypeBossBep, BossBepAct, BossBepAttack, BossBepShotInit, BossBepShotMove, BossBepShotHit, BossBepShotDraw},
        {EnemyTypeBossKav, BossKavAct, BossKavAttack, BossKavShotInit, BossKavShotMove, BossKavShotHit, BossKavShotDraw},
        {EnemyTypeBossZor, BossZorAct, BossZorAttack, BossZorShotInit, BossZorShotMove, BossZorShotHit, BossZorShotDraw},
        {EnemyTypeBossFinal, BossFinalAct, BossFinalAttack, BossFinalShotInit, BossFinalShotMove, BossFinalShotHit,
         BossFinalShotDraw},
    };
    for (const Boss& b : bosses) {
        const EnemyTypeModule& m = EnemyTypeModules[b.type];
        EXPECT_EQ(m.act, b.act) << b.type;
        EXPECT_EQ(m.attack, b.attack) << b.type;
        EXPECT_EQ(m.shotInit, b.shotInit) << b.type;
        EXPECT_EQ(m.shotMove, b.shotMove) << b.type;
        EXPECT_EQ(m.shotHit, b.shotHit) << b.type;
        EXPECT_EQ(m.shotDraw, b.shotDraw) << b.type;
    }
    const struct {
        int type;
        uint8_t (*pose)(EnemyRecord&);
    } poses[] = {{EnemyTypeBossMip, BossMipPose}, {EnemyTypeBossRax, BossRaxPose}, {EnemyTypeBossGol, BossGolPose},
                 {EnemyTypeBossBep, BossBepPose}, {EnemyTypeBossKav, BossKavPose}, {EnemyTypeBossZor, BossZorPose}};
    for (const auto& p : poses) EXPECT_EQ(EnemyTypeModules[p.type].pose, p.pose) << p.type;
}

// ---- A made-up type ------------------------------------------------------------------------

// Which of the made-up type's functions ran, in order.
std::string Calls;

void MadeUpDefineActions(int32_t)
{
    Calls += "actions ";
}
void MadeUpDefineFrames(int32_t)
{
    Calls += "frames ";
}
void MadeUpAct(EnemyRecord& e)
{
    Calls += "act ";
    e.E_X += 1;
}
void MadeUpAttack(EnemyRecord&)
{
    Calls += "attack ";
}
uint8_t MadeUpPose(EnemyRecord&)
{
    Calls += "pose ";
    return 5;
}
void MadeUpShotInit(ShotRecord& shot, int pattern)
{
    Calls += "shot-init ";
    shot.param = (int16_t)pattern;
}
bool MadeUpShotMove(ShotRecord&)
{
    Calls += "shot-move ";
    return false;   // the step ends with the motion: nothing after it may run
}
void MadeUpShotHit(PlayerRecord&, ShotRecord&)
{
    Calls += "shot-hit ";
}
void MadeUpShotDraw(ShotRecord&)
{
    Calls += "shot-draw ";
}
void MadeUpDefeat(const ShotRecord&, EnemyRecord&)
{
    Calls += "defeat ";
}

struct MadeUpTypeTest : EnemyLogicTest {
    // An id without a module stands in for the new type; its row is put back afterwards.
    static constexpr uint8_t MadeUp = EnemyTypeWen;
    EnemyTypeModule saved = {};
    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        saved = EnemyTypeModules[MadeUp];
        EnemyTypeModules[MadeUp] = {.defineActions = MadeUpDefineActions, .defineFrames = MadeUpDefineFrames,
                                    .act = MadeUpAct, .attack = MadeUpAttack, .pose = MadeUpPose,
                                    .shotInit = MadeUpShotInit, .shotMove = MadeUpShotMove,
                                    .shotHit = MadeUpShotHit, .shotDraw = MadeUpShotDraw, .defeat = MadeUpDefeat};
        Calls.clear();
    }
    void TearDown() override { EnemyTypeModules[MadeUp] = saved; }
};

TEST_F(MadeUpTypeTest, OneRowReachesEveryStep)
{
    DefineEnemyTypeTables(MadeUp, 0);
    EnemyRecord& e = TestEnemy(3, MadeUp, EnemyStateGround, 0, 400, 300);
    RunEnemyAct(e);
    EXPECT_FLOAT_EQ(e.E_X, 401);
    RunEnemyAttackByType(e);
    EXPECT_EQ(GetEnemyPoseImage(e), 5);
    EXPECT_EQ(e.pose, 5);

    ShotRecord shot = {};
    shot.shooterType = MadeUp;
    shot.shooterIndex = 3;
    InitEnemyShotByType(shot, 7);
    EXPECT_EQ(shot.param, 7);
    shot.active = ActiveHitting;
    shot.moves = 1;
    shot.age = 0;
    UpdateEnemyShots(shot);
    EXPECT_EQ(shot.age, 0) << "a motion that ends the step leaves the aging out";
    HitPlayerWithEnemyShot(Player, shot, ActionTable[0][0]);
    EXPECT_EQ(DrawEnemyShotByType(shot), 1);

    ShotRecord blow = {};
    e.E_LIFE = 0;
    RewardEnemyDefeat(blow, e, 10);
    EXPECT_EQ(Calls, "actions frames act attack pose shot-init shot-move shot-hit shot-draw defeat ");
}

// Without its row the same id does nothing in any step.
TEST_F(MadeUpTypeTest, WithoutItsRowNothingRuns)
{
    EnemyTypeModules[MadeUp] = saved;
    EnemyRecord& e = TestEnemy(3, MadeUp, EnemyStateGround, 0, 400, 300);
    RunEnemyAct(e);
    RunEnemyAttackByType(e);
    EXPECT_EQ(GetEnemyPoseImage(e), 0);
    ShotRecord shot = {};
    shot.shooterType = MadeUp;
    InitEnemyShotByType(shot, 7);
    EXPECT_EQ(DrawEnemyShotByType(shot), 0);
    EXPECT_EQ(Calls, "");
    EXPECT_FLOAT_EQ(e.E_X, 400);
}

}   // namespace
