// Scenario scripts of the sample data, Shift-JIS like the game's own (this file's literals are
// compiled to CP932): per stage the event scripts of the four scenario parts and the talk files.
// Together they use every token and every family of commands, so a run on the sample data goes
// through all of the interpreter.
#include <cstdio>
#include <string>
#include "tools/sampledata/sample_data.h"

enum { SampleTalkBlocks = 67 };

static std::string FullwidthNumber(int n)
{
    static const char* const Digits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string s = n >= 10 ? FullwidthNumber(n / 10) : "";
    return s + Digits[n % 10];
}

static std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The opening talk of each stage; the commands differ per stage so that every one is used. A
// page ends at its '\\' (or a wait); after a '$' the commands run with the window away. Stages 1
// to 4 open in their talk room: the talk's last page warps into the stage's first area (on stage
// 3 it first stands the player up, whom the room holds lying).
static std::string OpeningTalk(int stage)
{
    std::string n = FullwidthNumber(stage);
    std::string head = "# opening talk of stage " + std::to_string(stage) + "\r\n";
    switch (stage) {
    case 0:
        return head +
               ">1A0<007?010<003?000GN第" + n + "面。ここはどこだろう……~見覚えのない森だ。\\\r\n"
               ">1B0<004?001誰かの気配がする。D090続けて話そう。%二行目から次の行へ。\\\r\n"
               ">1C0<005?001あなたは誰？\\\r\n"
               "W030"
               ">1D0S1答える者はいない。$<024?000<025?000<036?000<013?030\\\r\n"
               ">1E0<006?000<008?000<010?000Eそれなら先へ進むだけ。_\r\n";
    case 1:
        return head +
               ">1A0<022?000<011?001第" + n + "面。霧の湖に着いた。\\\r\n"
               ">3C0<015?002<017?001誰かいるの？\\\r\n"
               ">1A0<021?003<017?009<010?000<009?416通してもらうよ。_\r\n";
    case 2:
        return head +
               ">1A0<029?000<012?001第" + n + "面。風の谷。\\\r\n"
               ">4D1<016?004<037?002ここは通さないぞ。\\\r\n"
               ">1A0<045?000<037?009<010?000<009?416押し通る！_\r\n";
    case 3:
        return head +
               ">1A0<031?000<042?000第" + n + "面。地の底へ。\\\r\n"
               ">3F0<043?000<032?000揺れている……？\\\r\n"
               ">1A0<010?000<025?000<030?416急ごう。_\r\n";
    case 4:
        return head +
               ">1A0<039?000第" + n + "面。空の上。\\\r\n"
               ">1G0<023?000<044?000何か来る。\\\r\n"
               ">1A0<041?000<010?000<009?416受けて立つ！_\r\n";
    case 9:
        return head +
               ">1A0序章。すべてはここから始まった。\\\r\n"
               ">1B0<046?000物語を始めよう。\\\r\n"
               ">1C0ここで幕が上がる。_\r\n";
    default:
        return head + ">1A0第" + n + "面。ここからが本番だ。~気を引き締めよう。\\\r\n>1B0<010?000行くぞ。_\r\n";
    }
}

// The boss stands before the talk: its poses and moves.
static std::string PreBossTalk(int stage)
{
    std::string n = FullwidthNumber(stage);
    return "# pre-boss talk\r\n"
           ">2B1<014?000<026?000第" + n + "面の主だ。\\\r\n"
           ">1A0<028?000<047?000<027?001相手になろう。\\\r\n"
           "<001?040"
           ">2B1<033?000<035?000<027?009覚悟しろ！_\r\n";
}

// After the boss: the player's scripted moves and the music.
static std::string PostBossTalk(int stage)
{
    std::string n = FullwidthNumber(stage);
    return "# post-boss talk\r\n"
           ">2B1<034?000参った……第" + n + "面はここまでだ。\\\r\n"
           ">1A0<038?001<038?009<048?002<048?009<000?000<040?000勝ったよ。_\r\n";
}

// A talk in the middle of a stage: the player's walk and the waits of the actors' moves. It
// plays where the stage goes on, so it warps nowhere: the first area's warps would send the
// player back over the lines of that area's events.
static std::string MidStageTalk(int stage)
{
    std::string n = FullwidthNumber(stage);
    return "# mid-stage talk\r\n"
           ">1A0第" + n + "面の途中。道が分かれている。\\\r\n"
           "<002?030"
           ">1A0<018?020<019?020<020?020こちらへ行こう。_\r\n";
}

// One talk block: the situation lines and reactions, with every page token among them.
static std::string TalkBlock(int stage, char letter, int block)
{
    std::string speaker = block % 3 == 2 ? ">2" : ">1";
    std::string face(1, (char)('A' + block % 9));
    std::string n = FullwidthNumber(block);
    std::string text;
    switch (block % 8) {
    case 0: text = "よし、行くぞ！（" + n + "）"; break;
    case 1: text = "まだまだ！~負けない。（" + n + "）"; break;
    case 2: text = "GNそこだ！（" + n + "）"; break;
    case 3: text = "E油断した……（" + n + "）"; break;
    case 4: text = "一つ目の文。%二つ目の文。（" + n + "）"; break;
    case 5: text = "少し待って……D045続きの言葉。（" + n + "）"; break;
    case 6: text = "ページ一。\\ページ二。（" + n + "）"; break;
    default: text = "S1ソ表示する！（" + n + "）\r\n# a comment line\r\n"; break;
    }
    char tag[48];
    snprintf(tag, sizeof tag, "# stage %d%c block %d\r\n", stage, letter, block);
    return std::string(tag) + "&" + speaker + face + "0" + text + "_\r\n";
}

static std::string TalkFile(int stage, char letter)
{
    std::string file = "# talk file\r\n";
    for (int block = 0; block < SampleTalkBlocks; block++) file += TalkBlock(stage, letter, block);
    return file;
}

void AddScenarioSampleFiles(SampleDataSet& set)
{
    static const int Stages[] = {0, 1, 2, 3, 4, 5, 6, 9};
    for (int stage : Stages) {
        std::string folder = "Resource4\\Srd\\" + std::to_string(stage);
        set.Add(folder + "1.srd", Bytes(OpeningTalk(stage)));
        set.Add(folder + "2.srd", Bytes(PreBossTalk(stage)));
        set.Add(folder + "3.srd", Bytes(PostBossTalk(stage)));
        set.Add(folder + "4.srd", Bytes(MidStageTalk(stage)));
        for (char letter : {'a', 'b', 'c'}) set.Add(folder + letter + ".srd", Bytes(TalkFile(stage, letter)));
    }
}
