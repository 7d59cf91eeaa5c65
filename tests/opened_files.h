// A stream source for the kit that reads plain files and remembers every path it was asked to
// open, so tests can see which files a loader wanted.
#pragma once
#include <string>
#include <vector>
#include "platform/files.h"
#include "platform/hooks.h"

inline std::vector<std::string> OpenedFiles;

inline FileStream TracingOpen(const char* path, void* cache, int openFlag, int asyncFlag)
{
    OpenedFiles.push_back(path);
    return OsFileOpen(path, cache, openFlag, asyncFlag);
}

inline const StreamFunctionTable* TracingStreamTable()
{
    static StreamFunctionTable table = *GetOsStreamFunctions();
    table.Open = TracingOpen;
    return &table;
}
