// Data folders nested deep below the current one, made and entered one folder at a time and
// taken down the same way: the whole path may pass the system's limit, which no single call
// made here is ever given.
#pragma once
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <string>

struct NestedFolders {
    int depth = 0;
    // 100 bytes a name.
    static std::string Name(int level) { return std::string(99, 'd') + (char)('a' + level % 26); }
    bool Descend(int levels)
    {
        for (int i = 0; i < levels; i++, depth++)
            if (mkdir(Name(depth).c_str(), 0755) != 0 || chdir(Name(depth).c_str()) != 0) return false;
        return true;
    }
    // Empties the deepest folder with emptyDeepest, then climbs back out, removing each folder.
    void Remove(const std::function<void()>& emptyDeepest)
    {
        emptyDeepest();
        while (depth > 0) {
            depth--;
            if (chdir("..") != 0 || rmdir(Name(depth).c_str()) != 0) return;
        }
    }
};
