// PNG encoding into memory, for the project's tools (the sample data) and anything that stores
// pictures it made itself.
#pragma once
#include <cstddef>

// RGBA rows, top row first. Returns a buffer from malloc (the caller frees it) and its size, or
// null when the picture cannot be encoded. compression 0..9, or -1 for the library's default.
unsigned char* EncodePngImage(const unsigned char* rgba, int width, int height, int compression, size_t* size);
