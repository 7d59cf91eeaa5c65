// What the kit's log in the current folder holds, for tests of the game's failure lines.
#pragma once
#include <cstdio>
#include <string>

// All that "Log.txt" holds (empty when there is no log).
inline std::string LoggedText()
{
    std::string log;
    if (FILE* f = fopen("Log.txt", "rb")) {
        for (int c; (c = fgetc(f)) != EOF;) log += (char)c;
        fclose(f);
    }
    return log;
}

// How often the text stands in "Log.txt" (0 when there is no log).
inline int CountLogged(const char* text)
{
    std::string log = LoggedText();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) n++;
    return n;
}
