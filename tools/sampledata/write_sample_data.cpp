#include <strings.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdint>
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

// What the generator made in a folder, one line per file: "<size> <hash> <path>", the path below
// the folder. A later run replaces only files that are still exactly as it made them, so a map
// edited in the folder survives a regeneration.
static const char ManifestName[] = "sampledata.manifest";

struct MadeFile {
    uint64_t size;
    uint64_t hash;
};
typedef std::map<std::string, MadeFile> Manifest;

static MadeFile Fingerprint(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 14695981039346656037ull;   // FNV-1a: a change, not an attack, is looked for
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return {bytes.size(), hash};
}

static Manifest ReadManifest(const std::string& folder)
{
    Manifest manifest;
    std::vector<uint8_t> bytes = ReadFileBytes(folder + "/" + ManifestName);
    std::string text(bytes.begin(), bytes.end());
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        unsigned long long size, hash;
        int used = 0;
        // A line that does not parse names no file: that file is then kept as a changed one.
        if (sscanf(line.c_str(), "%llu %llx %n", &size, &hash, &used) == 2 && used > 0 && (size_t)used < line.size())
            manifest[line.substr((size_t)used)] = {size, hash};
    }
    return manifest;
}

static int WriteManifest(const std::string& folder, const Manifest& manifest)
{
    std::string text;
    char head[64];
    for (const auto& [path, made] : manifest) {
        snprintf(head, sizeof head, "%llu %016llx ", (unsigned long long)made.size, (unsigned long long)made.hash);
        text += head + path + "\n";
    }
    return WriteHostFile(folder + "/" + ManifestName, std::vector<uint8_t>(text.begin(), text.end()));
}

// Where the files go, what was made there before, and what is kept.
struct SampleFolder {
    std::string folder;
    Manifest manifest;
    SampleKeptFiles* kept;   // null: every file is replaced
};

static bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Writes one file below the folder unless it is to be kept: 0, or -1 (said) when the write failed.
static int PlaceSampleFile(SampleFolder& to, const std::string& relative, const std::vector<uint8_t>& bytes,
    bool keepExisting)
{
    std::string host = to.folder + "/" + relative;
    if (Exists(host)) {
        if (keepExisting) return 0;
        if (to.kept) {
            auto made = to.manifest.find(relative);
            MadeFile now = Fingerprint(ReadFileBytes(host));
            if (made == to.manifest.end() || made->second.size != now.size || made->second.hash != now.hash) {
                // What was made stays listed, so the next run still tells a changed file from one
                // it never made, and replaces it once it is put back as it was made.
                (made == to.manifest.end() ? to.kept->unknown : to.kept->changed).push_back(relative);
                return 0;
            }
        }
    }
    if (WriteHostFile(host, bytes) != 0) {
        fprintf(stderr, "sampledata: cannot write %s\n", host.c_str());
        to.manifest.erase(relative);
        return -1;
    }
    to.manifest[relative] = Fingerprint(bytes);
    return 0;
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

static int WriteArchive(SampleFolder& to, const std::string& relative, const std::vector<const SampleFile*>& files,
    const std::vector<std::string>& inside, const char* key)
{
    std::vector<ArchivePackItem> items;
    for (size_t i = 0; i < files.size(); i++)
        items.push_back({inside[i].c_str(), files[i]->bytes.data(), files[i]->bytes.size(), 1});
    ArchivePackOptions options = {6, key, 0, 932, 0};
    ArchiveImage image;
    if (PackArchive(items.data(), (int)items.size(), &options, &image) != 0) {
        fprintf(stderr, "sampledata: cannot pack %s\n", relative.c_str());
        return -1;
    }
    int result = PlaceSampleFile(to, relative, std::vector<uint8_t>(image.bytes, image.bytes + image.size), false);
    FreeArchiveImage(&image);
    return result;
}

int WriteSampleData(const SampleDataSet& set, const char* folder, const char* key, SampleKeptFiles* kept)
{
    SampleFolder to = {folder, ReadManifest(folder), kept};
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
        std::string relative = file.path;
        for (char& c : relative)
            if (c == '\\') c = '/';
        if (PlaceSampleFile(to, relative, file.bytes, file.keepExisting) != 0) result = -1;
    }
    for (const auto& [top, files] : archived)
        if (WriteArchive(to, top + ".qzd", files, insidePaths[top], key) != 0) result = -1;
    std::string keyText = std::string(key) + "\n";
    if (PlaceSampleFile(to, "archive.key", std::vector<uint8_t>(keyText.begin(), keyText.end()), false) != 0) result = -1;
    if (WriteManifest(folder, to.manifest) != 0) {
        fprintf(stderr, "sampledata: cannot write %s/%s\n", folder, ManifestName);
        result = -1;
    }
    return result;
}
