#include <strings.h>
#include <sys/stat.h>
#include <cstdio>
#include <map>
#include <string>
#include "tools/archive_writer/archive_writer.h"
#include "support/file_bytes.h"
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
    return WriteFileBytes(path, bytes) ? 0 : -1;
}

// The game reads its resource folders from the archives beside them: "Resource" and
// "Resource1" to "Resource4".
static bool IsResourceFolder(const std::string& name)
{
    static const char* folders[] = {"Resource", "Resource1", "Resource2", "Resource3", "Resource4"};
    for (const char* folder : folders)
        if (strcasecmp(name.c_str(), folder) == 0) return true;
    return false;
}

static int WriteArchive(const std::string& host, const std::vector<const SampleFile*>& files,
    const std::vector<std::string>& inside, const char* key)
{
    std::vector<ArchivePackItem> items;
    for (size_t i = 0; i < files.size(); i++)
        items.push_back({inside[i].c_str(), files[i]->bytes.data(), files[i]->bytes.size(), 1});
    ArchivePackOptions options = {6, key, 0, 932, 0};
    ArchiveImage image;
    if (PackArchive(items.data(), (int)items.size(), &options, &image) != 0) return -1;
    int result = WriteHostFile(host, std::vector<uint8_t>(image.bytes, image.bytes + image.size));
    FreeArchiveImage(&image);
    return result;
}

int WriteSampleData(const SampleDataSet& set, const char* folder, const char* key)
{
    int result = 0;
    std::map<std::string, std::vector<const SampleFile*>> archived;
    std::map<std::string, std::vector<std::string>> insidePaths;
    for (const SampleFile& file : set.files) {
        size_t split = file.path.find('\\');
        std::string top = file.path.substr(0, split);
        if (split != std::string::npos && IsResourceFolder(top)) {
            archived[top].push_back(&file);
            insidePaths[top].push_back(file.path.substr(split + 1));
            continue;
        }
        std::string host = std::string(folder) + "/" + file.path;
        for (char& c : host)
            if (c == '\\') c = '/';
        struct stat existing;
        if (file.keepExisting && stat(host.c_str(), &existing) == 0) continue;
        if (WriteHostFile(host, file.bytes) != 0) {
            fprintf(stderr, "sampledata: cannot write %s\n", host.c_str());
            result = -1;
        }
    }
    for (const auto& [top, files] : archived) {
        std::string host = std::string(folder) + "/" + top + ".qzd";
        if (WriteArchive(host, files, insidePaths[top], key) != 0) {
            fprintf(stderr, "sampledata: cannot write %s\n", host.c_str());
            result = -1;
        }
    }
    std::string keyFile = std::string(folder) + "/archive.key";
    std::string keyText = std::string(key) + "\n";
    if (WriteHostFile(keyFile, std::vector<uint8_t>(keyText.begin(), keyText.end())) != 0) result = -1;
    return result;
}
