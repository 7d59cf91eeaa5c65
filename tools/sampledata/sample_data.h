// The sample data set: placeholder files for everything the game loads, so it starts and plays end
// to end without the shipped archives. Each loader's files are added here by its own function.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SampleFile {
    std::string path;   // the game's own path, "Resource\\SE\\jump.wav"
    std::vector<uint8_t> bytes;
    bool keepExisting = false;   // a file already there (a player's save) is left as it is
};

struct SampleDataSet {
    std::vector<SampleFile> files;
    void Add(const std::string& path, std::vector<uint8_t> bytes) { files.push_back({path, std::move(bytes)}); }
    void AddUnlessPresent(const std::string& path, std::vector<uint8_t> bytes)
    {
        files.push_back({path, std::move(bytes), true});
    }
};

struct SpriteSheetRow;

// Every loader's files, as the game asks for them.
void BuildSampleDataSet(SampleDataSet& set);
void AddCoreSampleFiles(SampleDataSet& set);
void AddSheetSampleFiles(SampleDataSet& set);
// The menu and end-scene sheets drawn with their words (item names, labels, digits, logos, page
// captions); false for a sheet that keeps the plain labelled cells.
bool MakeMenuSheetPicture(const SpriteSheetRow& row, std::vector<uint8_t>* png);
// The words of a menu sheet's cells, or null for a sheet drawn otherwise.
const std::vector<std::string>* MenuSheetWords(const char* sheet);
// The boss intro's portraits, plates, captions, texture, bars and emblem, the stage's own with
// the stage's number; false for any other sheet.
bool MakeBossIntroSheetPicture(const SpriteSheetRow& row, int stage, uint32_t colour, std::vector<uint8_t>* png);
// "Data\\playdata.sav" and "Data\\playdata2.sav" of a cleared game, for pictures and tests that need
// every menu item; never part of the set that make run plays on.
void AddClearedGameSaveFiles(SampleDataSet& set);
// The extra modes' sheets drawn with their words and shapes (labels, collection names and
// descriptions, gallery cells); false for a sheet that is not theirs.
bool MakeExtraSheetPicture(const SpriteSheetRow& row, std::vector<uint8_t>* png);
// The gallery's eight bonus pictures, "Resource4\\bonus_00.dat" to "bonus_07.dat".
void AddBonusPictureSampleFiles(SampleDataSet& set);
void AddPlayerMotionSampleFiles(SampleDataSet& set);
// The stage music: an intro and a loop per piece and part, and the single piece 97.
void AddMusicSampleFiles(SampleDataSet& set);
// The enemy pictures of every stage's roster, walked through the types' table builders.
void AddEnemySampleFiles(SampleDataSet& set);
// The stages' own cut-in pictures.
void AddStageCutInSampleFiles(SampleDataSet& set);
// Map files of every stage: floors, a slope, a platform and a few placed enemies per area.
void AddMapSampleFiles(SampleDataSet& set);
// The sky-dome models of the stage and menu sets, with their texture.
void AddModelSampleFiles(SampleDataSet& set);
// The message window's font pictures: every Shift-JIS code's glyph at its place in the pictures.
void AddFontSampleFiles(SampleDataSet& set);
// The pause menu's tutorial pages and list pictures.
void AddPausePictureSampleFiles(SampleDataSet& set);
// The scenario scripts of every stage: the event scripts of parts 1 to 4 and the talk files.
void AddScenarioSampleFiles(SampleDataSet& set);
// The files a regeneration left as they were, by their paths below the folder: those changed since
// the generator made them, and those it finds there without having made them.
struct SampleKeptFiles {
    std::vector<std::string> changed;
    std::vector<std::string> unknown;
};
// Writes the set under folder: files of a resource folder are packed into its archive, the rest
// written as they are; the key is written to archive.key, and what was made to the folder's
// manifest. With kept, a file already there is replaced only when it is exactly as the generator
// made it, and every other one is kept and named in kept; without, every file is replaced (a save
// marked keepExisting never is). 0, or -1 when anything failed.
int WriteSampleData(const SampleDataSet& set, const char* folder, const char* key, SampleKeptFiles* kept = nullptr);
