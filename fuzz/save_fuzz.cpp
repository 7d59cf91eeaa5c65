// libFuzzer target over the settings, save and replay readers; scripts/fuzz-files builds it
// with the scratch data folder of fuzz/scratch_data_folder.cpp.
#include <cstdlib>
#include "fuzz/save_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunSaveFuzzInput(data, size) != 0) abort();
    return 0;
}
