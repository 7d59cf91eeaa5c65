// libFuzzer target over the archive reader and the LZ decoder; scripts/fuzz-archive builds it.
#include <cstdlib>
#include "fuzz/archive_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunArchiveFuzzInput(data, size) != 0) abort();
    return 0;
}
