#include <sys/stat.h>
#include <cstdio>
#include <string>
#include "tools/sampledata/sample_data.h"

static int MakeFolders(const std::string& path)
{
    for (size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1)) {
        std::string folder = path.substr(0, at);
        if (!folder.empty()) mkdir(folder.c_str(), 0755);
    }
    return 0;
}

static int WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    MakeFolders(path);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return -1;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok &= fclose(f) == 0;
    return ok ? 0 : -1;
}

int WriteSampleData(const SampleDataSet& set, const char* folder, const char* key)
{
    int result = 0;
    for (const SampleFile& file : set.files) {
        std::string host = std::string(folder) + "/" + file.path;
        for (char& c : host)
            if (c == '\\') c = '/';
        if (WriteHostFile(host, file.bytes) != 0) {
            fprintf(stderr, "sampledata: cannot write %s\n", host.c_str());
            result = -1;
        }
    }
    std::string keyFile = std::string(folder) + "/archive.key";
    std::string keyText = std::string(key) + "\n";
    if (WriteHostFile(keyFile, std::vector<uint8_t>(keyText.begin(), keyText.end())) != 0) result = -1;
    return result;
}
