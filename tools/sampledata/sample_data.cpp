/*
 * Fills the set by calling each loader's adder in a fixed order. Because Add appends, the set's
 * files follow that order.
 */
#include "tools/sampledata/sample_data.h"

void BuildSampleDataSet(SampleDataSet& set)
{
    AddCoreSampleFiles(set);
    AddSheetSampleFiles(set);
    AddPlayerMotionSampleFiles(set);
    AddEnemySampleFiles(set);
    AddStageCutInSampleFiles(set);
    AddMapSampleFiles(set);
    AddMusicSampleFiles(set);
    AddModelSampleFiles(set);
    AddFontSampleFiles(set);
    AddScenarioSampleFiles(set);
    AddPausePictureSampleFiles(set);
    AddBonusPictureSampleFiles(set);
}
