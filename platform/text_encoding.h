// Where text leaves the game (window title, log, host file names, glyph lookup) it becomes UTF-8.
#pragma once
#include <cstddef>

// Converts NUL-terminated Shift-JIS (CP932) to UTF-8; undecodable bytes become '?'. Returns the
// length written (the output is always terminated when outSize > 0).
size_t ShiftJisToUtf8(const char* text, char* out, size_t outSize);
size_t Utf8ToShiftJis(const char* text, char* out, size_t outSize);
int IsShiftJisLeadByte(unsigned char byte);
