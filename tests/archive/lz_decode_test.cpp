#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "archive/archive.h"
#include "tools/archive_writer/archive_writer.h"

namespace {
typedef std::vector<uint8_t> Bytes;

// The 9-byte header (decoded size, encoded size with the header, escape) before the code bytes.
Bytes Stream(uint32_t decodedSize, uint8_t escape, const Bytes& codes)
{
    uint32_t encoded = (uint32_t)(codes.size() + 9);
    Bytes s;
    for (int i = 0; i < 4; i++) s.push_back((uint8_t)(decodedSize >> (8 * i)));
    for (int i = 0; i < 4; i++) s.push_back((uint8_t)(encoded >> (8 * i)));
    s.push_back(escape);
    for (uint8_t b : codes) s.push_back(b);
    return s;
}

int64_t Decode(const Bytes& stream, Bytes* out)
{
    out->assign(64, 0xCD);
    int64_t n = DecodeArchiveData(stream.data(), stream.size(), out->data(), out->size());
    if (n >= 0) out->resize((size_t)n);
    return n;
}
}   // namespace

TEST(LzDecode, TokensDecodeAsTheFormatDefines)
{
    // Match codes are written with the escape 0x41: a code above it is stored one higher.
    struct Case {
        const char* what;
        Bytes stream;
        Bytes expected;
    } cases[] = {
        {"no tokens", Stream(0, 0x41, {}), {}},
        {"escape twice is the escape byte", Stream(1, 0x41, {0x41, 0x41}), {0x41}},
        // length 10 = 4 + 6: code 6 << 3 = 0x30, one distance byte 0 (distance 1).
        {"run of a byte at distance 1", Stream(11, 0x41, {'x', 0x41, 0x30, 0x00}), Bytes(11, 'x')},
        // code byte 0x42 is above the escape: reduced to 0x41 = length 8 + 4, bit 0 set: two distance bytes.
        {"a code above the escape is reduced", Stream(14, 0x41, {'a', 'b', 0x41, 0x42, 0x01, 0x00}),
            {'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b'}},
        // code 0x04 | 3 = 0x07: a length byte 1 follows (length 0 + 32 + 4), no distance field.
        {"length byte and repeated distance", Stream(37, 0x41, {'q', 0x41, 0x07, 0x01}), Bytes(37, 'q')},
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_EQ(Decode(c.stream, &out), (int64_t)c.expected.size()) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(LzDecode, RepeatedDistanceCodesCountUpFromThePreviousMatch)
{
    // 'a'..'e', then a match of 4 at distance 2 (code 0, byte 1), then two matches with size code 3:
    // distances 3 and 4.
    Bytes stream = Stream(17, 0xFF, {'a', 'b', 'c', 'd', 'e', 0xFF, 0x00, 0x01, 0xFF, 0x03, 0xFF, 0x03});
    Bytes out;
    ASSERT_EQ(Decode(stream, &out), 17);
    std::string text = "abcdedede";
    for (int i = 0; i < 4; i++) text += text[text.size() - 3];
    for (int i = 0; i < 4; i++) text += text[text.size() - 4];
    EXPECT_EQ(std::string(out.begin(), out.end()), text);
}

TEST(LzDecode, NullOutputGivesTheDecodedSize)
{
    Bytes stream = Stream(11, 0x41, {'x', 0x41, 0x30, 0x00});
    EXPECT_EQ(DecodeArchiveData(stream.data(), stream.size(), nullptr, 0), 11);
}

TEST(LzDecode, MalformedStreamsFailWithoutTouchingMemoryOutside)
{
    struct Case {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"distance before the start", Stream(8, 0x41, {'x', 0x41, 0x00, 0x05})},
        {"length past the decoded size", Stream(5, 0x41, {'x', 0x41, 0x30, 0x00})},
        {"literal past the decoded size", Stream(1, 0x41, {'x', 'y'})},
        {"truncated after the escape", Stream(2, 0x41, {'x', 0x41})},
        {"truncated length byte", Stream(40, 0x41, {'x', 0x41, 0x05})},
        {"truncated distance", Stream(40, 0x41, {'x', 0x41, 0x02, 0x00})},
        {"ends before the decoded size", Stream(9, 0x41, {'x', 0x41, 0x00, 0x00})},
        {"decoded size but no tokens", Stream(5, 0x41, {})},
        {"header shorter than nine bytes", Bytes{1, 0, 0, 0, 9, 0, 0}},
        {"encoded size below the header", Bytes{0, 0, 0, 0, 3, 0, 0, 0, 0x41}},
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_EQ(Decode(c.stream, &out), -1) << c.what;
    }
    // An encoded size beyond the bytes given is refused, not read past.
    Bytes longer = Stream(1, 0x41, {'x'});
    longer[4] = 200;
    Bytes out;
    EXPECT_EQ(Decode(longer, &out), -1);
    // An output buffer smaller than the decoded size is refused before anything is written.
    Bytes fits = Stream(11, 0x41, {'x', 0x41, 0x30, 0x00});
    uint8_t small[4] = {};
    EXPECT_EQ(DecodeArchiveData(fits.data(), fits.size(), small, sizeof small), -1);
}

TEST(LzDecode, EncoderOutputDecodesToTheSameBytes)
{
    struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"one byte", {7}},
        {"all one byte", Bytes(20000, 0x41)},
        {"every byte value", Bytes()},
        {"long period", Bytes()},
        {"short periods broken by noise", Bytes()},
    };
    for (int i = 0; i < 256 * 40; i++) cases[3].data.push_back((uint8_t)(i * 7));
    for (int i = 0; i < 300000; i++) cases[4].data.push_back((uint8_t)((i % 70001) * 13 >> 3));
    // Periods of 1 to 9 bytes with a stray byte every few: many short matches at short distances,
    // literals between them and far repeats of whole stretches.
    uint32_t x = 12345;
    for (int i = 0; i < 200000; i++) {
        x = x * 1103515245u + 12345u;
        int period = 1 + (i / 500) % 9;
        bool stray = (x >> 27) == 0 || i < period;
        cases[5].data.push_back(stray ? (uint8_t)(x >> 16) : cases[5].data[(size_t)(i - period)]);
    }
    for (const Case& c : cases) {
        Bytes encoded(ArchiveEncodeBound(c.data.size()));
        int64_t n = EncodeArchiveData(c.data.data(), c.data.size(), encoded.data(), encoded.size());
        ASSERT_GE(n, 9) << c.what;
        Bytes decoded(c.data.size() + 1);
        ASSERT_EQ(DecodeArchiveData(encoded.data(), (uint64_t)n, decoded.data(), decoded.size()),
            (int64_t)c.data.size()) << c.what;
        decoded.resize(c.data.size());
        EXPECT_EQ(decoded, c.data) << c.what;
    }
}

namespace {
// A match code for the escape 0xFF (no code is ever above it): length 4..8195, distance field size.
Bytes MatchCode(int length, int distance)
{
    int stored = length - 4;
    Bytes code = {0xFF, (uint8_t)((stored & 31) << 3 | (stored > 31 ? 4 : 0))};
    if (stored > 31) code.push_back((uint8_t)(stored >> 5));
    code.push_back((uint8_t)(distance - 1));
    return code;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Slice(const Bytes& bytes, size_t from, size_t to)
{
    return Bytes(bytes.begin() + (long)from, bytes.begin() + (long)to);
}

Bytes Repeated(const Bytes& seed, size_t size)
{
    Bytes out;
    while (out.size() < size) out.push_back(seed[out.size() % seed.size()]);
    return out;
}
}   // namespace

TEST(LzDecode, SpansAndOverlapsDecodeByteForByteAndNeverPastTheEnd)
{
    Bytes literals;
    for (int i = 0; i < 70000; i++) literals.push_back((uint8_t)(i * 7 % 255));   // never the escape 0xFF
    Bytes forty = Slice(literals, 0, 40);
    struct Case {
        std::string what;
        Bytes codes;
        Bytes expected;
    };
    std::vector<Case> cases = {
        {"one literal run through the whole stream", literals, literals},
        // 8195 = 4 + 31 + 255 * 32: the longest length a code and its length byte can give.
        {"the longest match, overlapping at distance 3", Join({{'a', 'b', 'c'}, MatchCode(8195, 3)}),
            Repeated({'a', 'b', 'c'}, 3 + 8195)},
        {"overlap at distance 1", Join({{'z'}, MatchCode(37, 1)}), Bytes(1 + 37, 'z')},
        // A short run with room behind it is filled past its end; the literals after it replace that.
        {"a short run at distance 1 with literals after it", Join({{'z'}, MatchCode(10, 1), Slice(literals, 0, 40)}),
            Join({Bytes(1 + 10, 'z'), Slice(literals, 0, 40)})},
        {"overlap at distance 2", Join({{'p', 'q'}, MatchCode(37, 2)}), Repeated({'p', 'q'}, 2 + 37)},
        {"overlap at distance 3", Join({{'r', 's', 't'}, MatchCode(37, 3)}), Repeated({'r', 's', 't'}, 3 + 37)},
        // The copy must stop at the output's last byte.
        {"a short match far back ends exactly at the end", Join({forty, MatchCode(20, 20)}),
            Join({forty, Slice(forty, 20, 40)})},
        // The literals after it replace whatever the copy ran ahead into.
        {"a short match far back with literals after it",
            Join({forty, MatchCode(20, 30), Slice(literals, 100, 133)}),
            Join({forty, Slice(forty, 10, 30), Slice(literals, 100, 133)})},
    };
    // Matches with room behind them are copied in chunks and patterns: every period the chunks
    // must not read ahead of what they wrote, and the literals after them must come out whole.
    for (int distance : {2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 40}) {
        Bytes seed = Slice(literals, 200, 200 + (size_t)distance);
        cases.push_back({"overlap at distance " + std::to_string(distance) + " with literals after it",
            Join({seed, MatchCode(45, distance), forty}), Join({Repeated(seed, seed.size() + 45), forty})});
    }
    for (const Case& c : cases) {
        Bytes stream = Stream((uint32_t)c.expected.size(), 0xFF, c.codes);
        Bytes out(c.expected.size() + 64, 0xCD);
        ASSERT_EQ(DecodeArchiveData(stream.data(), stream.size(), out.data(), out.size()), (int64_t)c.expected.size())
            << c.what;
        EXPECT_EQ(Slice(out, 0, c.expected.size()), c.expected) << c.what;
        EXPECT_EQ(Slice(out, c.expected.size(), out.size()), Bytes(64, 0xCD)) << c.what << ": written past the decoded size";
    }
}

TEST(LzDecode, ShortMatchesAtEveryDistanceDecodeExactlyUpToTheOutputEnd)
{
    // Short matches are written by fixed-size word stores that run past them, literals eight at a
    // time: at every period, with the output's end at every distance behind the match, the bytes
    // must be those of a byte-by-byte copy and nothing may be written past the end.
    Bytes literals;
    for (int i = 0; i < 300; i++) literals.push_back((uint8_t)(i * 7 % 255));   // never the escape 0xFF
    // An escaped escape among the literals decodes to one 0xFF.
    Bytes seedCodes = Join({Slice(literals, 0, 40), {0xFF, 0xFF}, Slice(literals, 40, 80)});
    Bytes seed = Join({Slice(literals, 0, 40), {0xFF}, Slice(literals, 40, 80)});
    for (int distance : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 16, 17, 31, 32, 40}) {
        for (int length : {4, 5, 13, 31, 32, 33}) {
            for (size_t tail : {0, 1, 7, 8, 9, 40, 63, 64, 65, 150}) {
                Bytes expected = seed;
                for (int i = 0; i < length; i++) expected.push_back(expected[expected.size() - (size_t)distance]);
                Bytes after = Slice(literals, 100, 100 + tail);
                expected.insert(expected.end(), after.begin(), after.end());
                Bytes stream = Stream((uint32_t)expected.size(), 0xFF, Join({seedCodes, MatchCode(length, distance), after}));
                Bytes out(expected.size() + 64, 0xCD);
                std::string what = "distance " + std::to_string(distance) + ", length " + std::to_string(length) +
                    ", " + std::to_string(tail) + " literals after";
                ASSERT_EQ(DecodeArchiveData(stream.data(), stream.size(), out.data(), out.size()),
                    (int64_t)expected.size()) << what;
                EXPECT_EQ(Slice(out, 0, expected.size()), expected) << what;
                EXPECT_EQ(Slice(out, expected.size(), out.size()), Bytes(64, 0xCD)) << what << ": written past the decoded size";
            }
        }
    }
}

// A file cut to what its kind can use is decoded only that far: wherever the cut falls (inside a
// run of literals, on an escaped escape, inside a match), the bytes are the whole file's first
// ones and nothing is written past the cut.
TEST(LzDecode, APrefixIsTheWholeFilesFirstBytesWhereverTheCutFalls)
{
    Bytes data = Join({Bytes{'a', 'b', 'c'}, Bytes(3, 0xFF), Repeated({'x', 'y', 'z', 0xFF}, 5000), Bytes{1, 2, 3, 4, 5}});
    for (int i = 0; i < 3000; i++) data.push_back((uint8_t)((i * 2654435761u) >> 24));
    data.insert(data.end(), data.begin(), data.begin() + 4000);
    Bytes encoded(ArchiveEncodeBound(data.size()));
    int64_t n = EncodeArchiveData(data.data(), data.size(), encoded.data(), encoded.size());
    ASSERT_GE(n, 9);
    for (size_t cut = 1; cut <= data.size(); cut += cut < 300 ? 1 : 97) {
        Bytes out(cut);
        ASSERT_EQ(DecodeArchivePrefix(encoded.data(), (uint64_t)n, out.data(), cut), (int64_t)cut) << cut;
        ASSERT_EQ(out, Slice(data, 0, cut)) << cut;
    }
    // Room for the whole file gives the whole file, and a file cut short is refused by the exact decode.
    Bytes whole(data.size() + 10);
    EXPECT_EQ(DecodeArchivePrefix(encoded.data(), (uint64_t)n, whole.data(), whole.size()), (int64_t)data.size());
    EXPECT_EQ(Slice(whole, 0, data.size()), data);
    EXPECT_EQ(DecodeArchiveData(encoded.data(), (uint64_t)n, whole.data(), data.size() - 1), -1);
    // A stream that ends before the cut is damaged, cut or not.
    Bytes shortStream = Stream(50, 0x41, {'a', 'b'});
    Bytes out(10);
    EXPECT_EQ(DecodeArchivePrefix(shortStream.data(), shortStream.size(), out.data(), out.size()), -1);
}
