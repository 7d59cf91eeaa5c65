// The sample data in the working folder, read the way the program reads it: through the archive
// layer, with the key the set was packed with.
#pragma once
#include "tools/sampledata/sample_data.h"

// Writes the set (the whole sample data set when none is given) and routes every resource read
// through the archives from now on, whether or not the kit has started yet; pictures are shared
// with the other test processes from now on (TestSharePictures).
void InstallSampleData(const SampleDataSet* set = nullptr);
