#include "support/file_bytes.h"
#include <sys/stat.h>
#include <cstdio>

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::vector<uint8_t> out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return out;
    // Read in one go where the size is known: a map file of megabytes grown a block at a time is
    // copied over and over, which under the sanitizers costs the fuzz tests most of their time.
    // Only a regular file's size is believed: a folder opened by mistake tells a size of its own.
    struct stat info;
    if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        out.resize((size_t)info.st_size);
        out.resize(fread(out.data(), 1, out.size(), f));
    }
    uint8_t block[4096];
    size_t n;
    while ((n = fread(block, 1, sizeof block, f)) > 0) out.insert(out.end(), block, block + n);
    fclose(f);
    return out;
}

bool WriteFileBytes(const std::string& path, const void* data, size_t size)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool written = size == 0 || fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && written;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return WriteFileBytes(path, bytes.data(), bytes.size());
}
