// libFuzzer target over the scenario reader and its commands; scripts/fuzz-scenario builds it.
#include <cstdlib>
#include "fuzz/scenario_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunScenarioFuzzInput(data, size) != 0) abort();
    return 0;
}
