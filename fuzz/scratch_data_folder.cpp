// The file fuzzers' readers work in the data folder, so each run gets a scratch one of its own.
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "support/scratch_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string folder = MakeScratchFolder("file-fuzz");
    if (folder.empty() || chdir(folder.c_str()) != 0) abort();
    return 0;
}
