/*
 * Checks the archive format's small parts one at a time: how key strings give twelve-byte keys,
 * what the global key-string and extension settings keep, that bulk scrambling matches a
 * byte-by-byte key cycle, how path components become padded name search keys with checksums, where
 * each version starts the key for stored data and for the head block, and which code pages give
 * which character sets. KeyOf and SameKey derive keys and compare their raw bytes.
 */
#include <cstring>
#include "tests/archive/archive_fixture.h"

using namespace archive_test;

namespace {
ArchiveKey KeyOf(const char* text)
{
    ArchiveKey key;
    DeriveArchiveKey(text, &key);
    return key;
}

bool SameKey(const ArchiveKey& a, const ArchiveKey& b)
{
    return memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}
}   // namespace

TEST(ArchiveFormat, KeyStringsRepeatToTwelveBytes)
{
    // A five-character string repeated out to twelve characters gives the same key, so shorter
    // strings are cycled to fill twelve bytes.
    EXPECT_TRUE(SameKey(KeyOf("abcde"), KeyOf("abcdeabcdeab")));
    ArchiveKey whole = KeyOf("abcdefghijkl");
    // Strings that differ only in their twelfth character differ only in the twelfth key byte.
    ArchiveKey last = KeyOf("abcdefghijkm");
    for (int i = 0; i < 11; i++) EXPECT_EQ(whole.bytes[i], last.bytes[i]) << i;
    EXPECT_NE(whole.bytes[11], last.bytes[11]);
    // No key string and an empty one are the same default key; the fallback key is another.
    EXPECT_TRUE(SameKey(KeyOf(nullptr), KeyOf("")));
    ArchiveKey fallback;
    MakeFallbackArchiveKey(&fallback);
    EXPECT_FALSE(SameKey(KeyOf(nullptr), fallback));
}

TEST(ArchiveFormat, KeyStringSettingKeepsTwelveCharactersAndEmptyMeansNone)
{
    SetArchiveKeyString("0123456789abcdef");
    // Only the first twelve characters are kept.
    EXPECT_STREQ(ArchiveKeyString, "0123456789ab");
    EXPECT_EQ(ArchiveKeyStringSet, 1);
    SetArchiveKeyString("");
    EXPECT_EQ(ArchiveKeyStringSet, 0);
    SetArchiveKeyString(nullptr);
    EXPECT_EQ(ArchiveKeyStringSet, 0);
    std::string tooLong(64, 'x');
    SetArchiveExtension("qzd");
    EXPECT_STREQ(CurrentArchiveExtension(), "qzd");
    // The extension is reset to qzd before each bad value, so reading DXA shows that a bad value
    // gives the default rather than keeping the previous extension.
    for (const char* bad : {"", tooLong.c_str(), (const char*)nullptr}) {
        SetArchiveExtension("qzd");
        SetArchiveExtension(bad);
        EXPECT_STREQ(CurrentArchiveExtension(), "DXA");
    }
}

TEST(ArchiveFormat, ScramblingByWholeKeysEqualsByteByByte)
{
    ArchiveKey key = KeyOf("scramble");
    // Positions and lengths straddle the twelve-byte key period; for example, position 13 starts
    // at key byte 1, and lengths 47 and 48 end just before and just on a whole number of keys.
    for (uint64_t position : {0ull, 1ull, 11ull, 12ull, 13ull, 1000003ull}) {
        for (uint64_t length : {0ull, 1ull, 5ull, 12ull, 25ull, 47ull, 48ull, 100ull, 250ull}) {
            Bytes data = PatternBytes(length, 9, false);
            Bytes fast = data;
            XorArchiveKey(fast.data(), length, &key, position);
            for (uint64_t i = 0; i < length; i++)
                ASSERT_EQ(fast[i], data[i] ^ key.bytes[(position + i) % 12]) << position << " " << i;
        }
    }
}

TEST(ArchiveFormat, NameKeysPadToWholeUnits)
{
    // length counts four-byte units of the uppercased name plus at least one zero byte, so abcd
    // needs two units; consumed counts source bytes up to the separator, so se\x.wav consumes 2
    // and stores SE plus two zeros.
    struct Case {
        const char* component;
        int length;
        int consumed;
        const char* stored;
    } cases[] = {
        {"abcd", 2, 4, "ABCD\0\0\0\0"},
        {"se\\x.wav", 1, 2, "SE\0\0"},
        {"a.b", 1, 3, "A.B\0"},
        // ソ ends in 0x5C: the pair is copied whole, not cut at the separator.
        {"\x83\x5cz", 1, 3, "\x83\x5cZ\0"},
        // A lead byte just before the terminator stops there.
        {"a\x83", 1, 2, "A\x83\0\0"},
    };
    for (const Case& c : cases) {
        NameSearchKey key;
        int consumed = -1;
        ASSERT_EQ(BuildNameSearchKey(c.component, &key, 1, &consumed), 0) << c.component;
        EXPECT_EQ(key.length, c.length) << c.component;
        EXPECT_EQ(consumed, c.consumed) << c.component;
        EXPECT_EQ(memcmp(key.name, c.stored, (size_t)c.length * 4), 0) << c.component;
        // The checksum is the byte sum of the padded name, cut to 16 bits.
        unsigned sum = 0;
        for (int i = 0; i < c.length * 4; i++) sum += key.name[i];
        EXPECT_EQ(key.checkSum, (uint16_t)sum) << c.component;
    }
    // 1020 characters take 256 units and are the most accepted; one more character is refused.
    std::string longest(1020, 'n'), tooLong(1021, 'n');
    NameSearchKey key;
    EXPECT_EQ(BuildNameSearchKey(longest.c_str(), &key, 1, nullptr), 0);
    EXPECT_EQ(key.length, 256);
    EXPECT_EQ(BuildNameSearchKey(tooLong.c_str(), &key, 1, nullptr), -1);
}

TEST(ArchiveFormat, BytesAreScrambledAtTheirVersionsPositions)
{
    // A 5-byte file first, so the 100-byte file's first stored byte lies at an offset whose
    // remainder differs from 100's.
    std::vector<FileEntry> files = {{"a.dat", PatternBytes(5, 1, false), 0}, {"b.dat", PatternBytes(100, 2, false), 0}};
    ArchiveKey key = KeyOf("positions");
    for (int version : {4, 5, 6}) {
        Bytes image = Pack(files, version, "positions");
        // The second file's first stored byte comes right after the header and the five-byte first
        // file.
        uint64_t fileOffset = (uint64_t)ArchiveHeaderSize(version) + 5;
        // Version 4 keys data by its file offset, while versions 5 and 6 start each file's key at
        // its size modulo twelve: 100 % 12 = 4.
        int expected = version == 4 ? (int)(fileOffset % 12) : 100 % 12;
        EXPECT_EQ(image[fileOffset] ^ files[1].data[0], key.bytes[expected]) << version;

        ArchiveContext context = {};
        Bytes copy = image;
        ASSERT_EQ(OpenArchiveFromMemory(&context, copy.data(), copy.size(), 0, 1, "positions", nullptr), 0) << version;
        uint64_t headOffset = context.header.headOffset;
        // The head block is keyed from its file offset in version 4 and from key byte 0 in later
        // versions.
        int headKey = version == 4 ? (int)(headOffset % 12) : 0;
        EXPECT_EQ(image[headOffset] ^ context.headBlock[0], key.bytes[headKey]) << version;
        CloseArchive(&context);
    }
}

TEST(ArchiveFormat, CodePagesGiveTheirCharacterSets)
{
    struct Case {
        int version;
        uint64_t codePage;
        int charSet;
    } cases[] = {
        {4, 932, 1}, {5, 949, 2}, {6, 950, 3}, {6, 936, 4}, {4, 1252, 0},
        {3, 932, 0}, {6, (1ull << 32) | 932, 0},
    };
    // Version 3, unlisted code pages and values with upper bits set above the low 32 all give
    // character set 0.
    for (const Case& c : cases) EXPECT_EQ(ArchiveCharSetOf(c.version, c.codePage), c.charSet) << c.codePage;
}
