// Scratch folders for tests, benchmarks and tools: a fresh folder per user of it, so their data
// files and logs never meet, deleted whole afterwards.
#pragma once
#include <string>

// A new empty folder under the system's temporary folder, "quenvary-NAME-XXXXXX"; empty on failure.
std::string MakeScratchFolder(const char* name);
// Deletes the folder and all it holds. A process standing in it first steps out to its parent, so
// the working folder never vanishes under the process.
void RemoveScratchFolder(const std::string& path);
