// One input of the archive fuzzer: its first byte picks the route (LZ stream, archive image in
// place, image with a copied head block, archive file) and the rest is the bytes. The fuzz target
// and the test suite's replay of the corpus both run it.
#pragma once
#include <cstddef>
#include <cstdint>

enum { FuzzRouteLz = 0, FuzzRouteInPlace = 1, FuzzRouteHeadCopy = 2, FuzzRouteFile = 3 };

// 0, or -1 when a rule was broken that memory checks cannot see (an image not restored on close,
// a read longer than its entry).
int RunArchiveFuzzInput(const uint8_t* data, size_t size);
