// libFuzzer target over the map-file readers and what uses their tables; scripts/fuzz-files builds it
// with the scratch data folder of fuzz/scratch_data_folder.cpp.
#include <cstdlib>
#include "fuzz/map_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunMapFuzzInput(data, size) != 0) abort();
    return 0;
}
