// libFuzzer target over the MQO model reader; scripts/fuzz-readers builds it.
#include <cstdlib>
#include "fuzz/reader_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunModelFuzzInput(data, size) != 0) abort();
    return 0;
}
