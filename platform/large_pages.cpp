/*
 * Re-runs the program through /proc/self/exe with the large-page malloc tunable added to
 * GLIBC_TUNABLES, after any tunables already there.
 */
#include "platform/large_pages.h"
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string>

static const char* const LargePagesTunable = "glibc.malloc.hugetlb";

void RestartWithLargePages(char** argv)
{
    const char* tunables = getenv("GLIBC_TUNABLES");
    // The re-run process finds its own setting here, so it never restarts a second time.
    if (tunables && strstr(tunables, LargePagesTunable)) return;
    std::string value = std::string(LargePagesTunable) + "=1";
    if (tunables && *tunables) value = tunables + (":" + value);
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
}
