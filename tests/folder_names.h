// The names a folder holds, for tests of which files the game made and which it left alone.
#pragma once
#include <dirent.h>
#include <set>
#include <string>

// Every entry but "." and "..", of any kind (empty when the folder cannot be read).
inline std::set<std::string> NamesInFolder(const std::string& path)
{
    std::set<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (struct dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        closedir(dir);
    }
    return names;
}
