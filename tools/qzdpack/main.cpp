// qzdpack: packs a folder into a data archive the game reads.
//   qzdpack [-v VERSION] [-k KEY] [--fallback-key] [--store] FOLDER OUTPUT
// Without -k the key is the game's own setting (QUENVARY_ARCHIVE_KEY or archive.key); an empty
// key packs with the default key. Files are LZ-compressed when that makes them smaller, unless
// --store is given. The key is never printed.
#include "tools/qzdpack/pack_folder.h"

int main(int argc, char** argv)
{
    return RunQzdpack(argc, argv);
}
