// libFuzzer target over the picture decoders, by content as the kit loads them; scripts/fuzz-readers
// builds it.
#include <cstdlib>
#include "fuzz/reader_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunPictureFuzzInput(data, size) != 0) abort();
    return 0;
}
