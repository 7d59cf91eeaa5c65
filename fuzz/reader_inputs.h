// One input of the picture and model fuzzers: the bytes of a file as the kit loads it, pictures by
// content through every decoder in the kit's order, models through the MQO reader. The fuzz
// targets and the test suite's replay of their corpora both run them.
#pragma once
#include <cstddef>
#include <cstdint>

// 0, or -1 when a rule was broken that memory checks cannot see (a picture larger than the limit
// accepted, a triangle or material index outside what the model holds).
int RunPictureFuzzInput(const uint8_t* data, size_t size);
int RunModelFuzzInput(const uint8_t* data, size_t size);
