// The saves of a player who has cleared the story once and is on a second run at stage 3: records
// on the first stages, bought and offered shop items, points to spend and a few extra-mode runs,
// so that every title item (records and the extra menu included) can be reached and pictured.
#include <cstring>
#include "core/core.h"
#include "tools/sampledata/sample_data.h"

static std::vector<uint8_t> Bytes(const void* block, size_t size)
{
    const uint8_t* bytes = (const uint8_t*)block;
    return std::vector<uint8_t>(bytes, bytes + size);
}

static PlayRecord ClearedPlayRecord()
{
    SetDataBlockDefaults();
    PlayRecord play = Play;
    play.clearCount = 1;
    play.furthestStage = 3;
    play.bestAllScore[0] = 1234567;
    play.bestAllTime[0] = 60 * 60 * 42;   // 42 minutes
    play.fewestCredits[0] = 3;            // two continues
    for (int stage = 0; stage < StoryStageCount; stage++) {
        StageRecordRow& row = play.stageRecords[0][stage];
        row.bestTotal = 100000 + 25000 * (uint32_t)stage;
        row.bestClearTime = 60 * 60 * (4 + (uint32_t)stage);
        row.fewestContinues = 1 + (uint32_t)(stage % 3);
        row.mostDamageDealt = 8000 + 1000 * (uint32_t)stage;
        row.leastDamageTaken = 1 + 150 * (uint32_t)stage;
        row.bestCollectibleShare = 100 - 10 * (uint32_t)stage;
        row.mostMoveVariety = (uint16_t)(12 + stage);
        row.bestBalance = 300 + 20 * (uint32_t)stage;
        row.mostSpecialStates = (uint16_t)(2 + stage);
        row.mostWindowHits = (uint16_t)(5 * stage);
        row.bestDashRatio = 40 + (uint32_t)stage;
    }
    // Two more skills, two shop moves and two spells bought; the next ones offered.
    const uint8_t ownedSkills[] = {52, 57}, ownedMoves[] = {0, 3}, ownedSpells[] = {2, 3};
    for (uint8_t skill : ownedSkills) play.UnlockFlags[UnlockSkillOwned + skill - 51] = 1;
    for (uint8_t move : ownedMoves) play.UnlockFlags[UnlockMoveOwned + move] = 1;
    for (uint8_t spell : ownedSpells) play.UnlockFlags[UnlockSpellOwned + spell] = 1;
    const uint8_t offeredSkills[] = {55, 58, 61}, offeredMoves[] = {2, 4, 6};
    for (uint8_t skill : offeredSkills) play.UnlockFlags[UnlockSkillOffered + skill - 51] = 1;
    for (uint8_t move : offeredMoves) play.UnlockFlags[UnlockMoveOffered + move] = 1;
    play.savedGauge = 1500;
    play.savedPointTotal = 48000;
    play.savedAllTime = 60 * 60 * 11;
    play.savedAllCredit = 1;
    play.savedAllScore[0] = 345678;
    return play;
}

// Two score attacks and a boss rush completed (so the hard rush is offered), fifteen entries of
// the collection and with them the first three milestones, so three bonus pictures open.
static ExtraModeRecord ClearedExtraRecord()
{
    ExtraModeRecord extra;
    memset(&extra, 0, sizeof extra);
    extra.scoreAttackPlays = 2;
    extra.scoreAttackScore = 52000;
    extra.scoreAttackHits = 140;
    extra.rushPlays[0] = 2;
    extra.rushClears[0] = 1;
    extra.rushScore[0] = 81200;
    extra.rushTime[0] = 60 * 60 * 13 + 60 * 25 + 30;   // 13 minutes 25.5 seconds of boss phases
    extra.rushDamage[0] = 1 + 1320;                      // stored plus one
    extra.rushPerfectPhases[0] = 12;
    extra.rushStages[0] = 6;
    extra.rushRow[0] = 2;
    const uint8_t entries[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 25, 26, 27, 41, 42, 43};
    for (uint8_t entry : entries) extra.collectionFlags[entry - 1] = 1;
    return extra;
}

void AddClearedGameSaveFiles(SampleDataSet& set)
{
    PlayRecord play = ClearedPlayRecord();
    ExtraModeRecord extra = ClearedExtraRecord();
    set.AddUnlessPresent("Data\\playdata.sav", Bytes(&play, sizeof play));
    set.AddUnlessPresent("Data\\playdata2.sav", Bytes(&extra, sizeof extra));
}
