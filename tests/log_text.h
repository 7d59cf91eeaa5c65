// What the kit's log in the current folder holds, for tests of the game's failure lines.
#pragma once
#include <cstdio>
#include <string>

// How often the text stands in "Log.txt" (0 when there is no log).
inline int CountLogged(const char* text)
{
    FILE* f = fopen("Log.txt", "rb");
    if (!f) return 0;
    std::string log;
    for (int c; (c = fgetc(f)) != EOF;) log += (char)c;
    fclose(f);
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) n++;
    return n;
}
