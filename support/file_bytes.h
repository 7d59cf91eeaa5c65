// Whole files as bytes, for the fixtures, benchmark data and tool output made on the host.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> ReadFileBytes(const std::string& path);   // empty when it cannot be read
// Creates or replaces the file; false when it could not be written whole.
bool WriteFileBytes(const std::string& path, const void* data, size_t size);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
