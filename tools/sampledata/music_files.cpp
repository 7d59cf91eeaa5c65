#include <cstdio>
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_sounds.h"

// Each piece is a short intro and a loop on its own root note; 97 is a single file that plays once.
void AddMusicSampleFiles(SampleDataSet& set)
{
    struct Piece {
        int number, parts;
    };
    static const Piece Pieces[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2},
                                   {94, 1}, {95, 1}, {96, 1}, {98, 1}, {99, 1}};
    char path[48];
    for (const Piece& piece : Pieces) {
        for (int part = 1; part <= piece.parts; part++) {
            float root = 110.0f + 15.0f * (float)(piece.number % 16) + 40.0f * (float)(part - 1);
            snprintf(path, sizeof path, "Resource\\BGM\\%02d_%d.bgm", piece.number, part);
            set.Add(path, MakeMusicWav(root * 1.5f, 0.2f));
            snprintf(path, sizeof path, "Resource\\BGM\\%02d_%db.bgm", piece.number, part);
            set.Add(path, MakeMusicWav(root, 0.4f));
        }
    }
    set.Add("Resource\\BGM\\97.bgm", MakeMusicWav(196.0f, 0.4f));
}
