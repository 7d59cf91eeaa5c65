/*
 * Makes uniquely named temporary folders with mkdtemp and removes them recursively, first leaving
 * the folder if the process works inside it.
 */
#include "support/scratch_folder.h"
#include <unistd.h>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string MakeScratchFolder(const char* name)
{
    std::error_code error;
    fs::path temporary = fs::temp_directory_path(error);
    if (error) temporary = "/tmp";
    // mkdtemp rewrites the XXXXXX in the string's own buffer, so on success pattern holds the
    // created path.
    std::string pattern = (temporary / ("quenvary-" + std::string(name) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void RemoveScratchFolder(const std::string& path)
{
    if (path.empty()) return;
    std::error_code error;
    fs::path folder = fs::weakly_canonical(path, error);
    if (error) return;
    fs::path here = fs::current_path(error);
    if (!error) {
        // All the folder's parts prefixing the current path, as /tmp/a does /tmp/a/b, means the
        // process stands inside it.
        auto [end, inside] = std::mismatch(folder.begin(), folder.end(), here.begin(), here.end());
        if (end == folder.end() && chdir(folder.parent_path().c_str()) != 0) return;
    }
    fs::remove_all(folder, error);
    if (error) fprintf(stderr, "could not remove %s: %s\n", path.c_str(), error.message().c_str());
}
