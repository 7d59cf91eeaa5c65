// Where text leaves the game (window title, log, host file names, glyph lookup) it becomes UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>

// Converts NUL-terminated Shift-JIS (CP932) to UTF-8; undecodable bytes become '?'. Returns the
// length written (the output is always terminated when outSize > 0).
size_t ShiftJisToUtf8(const char* text, char* out, size_t outSize);
size_t Utf8ToShiftJis(const char* text, char* out, size_t outSize);
int IsShiftJisLeadByte(unsigned char byte);
// The next code point of UTF-8 text, stepping past it; malformed bytes come out as '?'.
uint32_t NextUtf8CodePoint(const char** text);
