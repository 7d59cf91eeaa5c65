// The temporary files that whole-file writes leave beside their file, for tests of what a write
// cut short or raced leaves behind.
#pragma once
#include <dirent.h>
#include <cstring>
#include <string>
#include <vector>

// The names in the host folder that start with "<name>." and end with ".tmp".
inline std::vector<std::string> TemporaryFilesBeside(const char* folder, const char* name)
{
    std::vector<std::string> found;
    DIR* dir = opendir(folder);
    if (!dir) return found;
    std::string prefix = std::string(name) + ".";
    while (dirent* e = readdir(dir)) {
        std::string entry = e->d_name;
        if (entry.size() >= prefix.size() + 3 && entry.compare(0, prefix.size(), prefix) == 0 &&
            entry.compare(entry.size() - 4, 4, ".tmp") == 0)
            found.push_back(entry);
    }
    closedir(dir);
    return found;
}
