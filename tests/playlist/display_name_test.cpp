#include "display_name.h"
#include "media_files.h"
#include "tagged_media.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

const NowPlaying nothingPlaying;
const NowPlaying dancingQueen{"/music/queen.mp3", "5. Dancing Queen"};

struct NameCase {
    const char* name;
    QString path;
    int n;
    bool currentFileRule;
    NowPlaying nowPlaying;
    TagBlock tag;
    QString expected;
    NameRule rule;
};

class DisplayNameRules : public testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameRules, MakesTheNameByTheFirstRuleThatApplies)
{
    const NameCase& c = GetParam();
    const DisplayName name = makeDisplayName(c.path, c.n, c.currentFileRule, c.nowPlaying, c.tag);
    EXPECT_EQ(name.text, c.expected);
    EXPECT_EQ(name.rule, c.rule);
}

const QString track01 = "/music/Track01.mp3";

INSTANTIATE_TEST_SUITE_P(
    TagRule, DisplayNameRules,
    testing::Values(
        NameCase{"ArtistAndTitle", track01, 3, false, nothingPlaying, {"Waterloo", "ABBA"}, "3. ABBA - Waterloo", NameRule::Tag},
        NameCase{"AtTheLimits", track01, 12, false, nothingPlaying, {QString(20, 't'), QString(15, 'a')},
                 "12. " + QString(15, 'a') + " - " + QString(20, 't'), NameRule::Tag},
        NameCase{"ArtistOf16", track01, 4, false, nothingPlaying, {"Waterloo", QString(16, 'a')}, "4. Track01", NameRule::FileName},
        NameCase{"TitleOf21", track01, 4, false, nothingPlaying, {QString(21, 't'), "ABBA"}, "4. Track01", NameRule::FileName},
        NameCase{"EmptyArtist", track01, 4, false, nothingPlaying, {"Waterloo", ""}, "4. Track01", NameRule::FileName},
        NameCase{"TitlePaddedTo30Fails", track01, 4, false, nothingPlaying, {"Waterloo" + QString(22, ' '), "ABBA"},
                 "4. Track01", NameRule::FileName},
        NameCase{"EmptyTitleTrimsTheDash", track01, 3, false, nothingPlaying, {"", "ABBA"}, "3. ABBA -", NameRule::Tag},
        NameCase{"TrailingBlanksAndControlsTrimmed", track01, 3, false, nothingPlaying, {"Waterloo \t\x01", "ABBA"},
                 "3. ABBA - Waterloo", NameRule::Tag},
        NameCase{"SurrogatePairCountsAsOneCharacter", track01, 1, false, nothingPlaying,
                 {"Waterloo", QString(14, 'a') + QString::fromUtf8("\xf0\x9f\x8e\xb5")},
                 "1. " + QString(14, 'a') + QString::fromUtf8("\xf0\x9f\x8e\xb5") + " - Waterloo", NameRule::Tag},
        NameCase{"WinsOverTheCurrentFileRule", "/music/queen.mp3", 2, true, dancingQueen, {"Waterloo", "ABBA"},
                 "2. ABBA - Waterloo", NameRule::Tag}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    CurrentFileRule, DisplayNameRules,
    testing::Values(
        NameCase{"NumberAndTitleFromItsFirstDot", "/music/queen.mp3", 4, true, dancingQueen, {}, "4. Dancing Queen",
                 NameRule::CurrentFile},
        NameCase{"OnlyTheFirstDotCounts", "/music/queen.mp3", 7, true, {"/music/queen.mp3", "12. Mr. Blue Sky"}, {},
                 "7. Mr. Blue Sky", NameRule::CurrentFile},
        NameCase{"RuleOff", "/music/queen.mp3", 4, false, dancingQueen, {}, "4. queen", NameRule::FileName},
        NameCase{"PathComparedCaseSensitively", "/music/Queen.mp3", 4, true, dancingQueen, {}, "4. Queen", NameRule::FileName},
        // An empty line of default.m3u is an empty path; it never matches "nothing loaded".
        NameCase{"EmptyPathWhileNothingIsLoaded", "", 1, true, {"", "1. x"}, {}, "1.", NameRule::FileName},
        NameCase{"TitleTextWithoutDotFallsToTheFileName", "/music/queen.mp3", 4, true, {"/music/queen.mp3", "Queen"}, {},
                 "4. queen", NameRule::FileName}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    FileNameRule, DisplayNameRules,
    testing::Values(
        NameCase{"LessTheExtension", track01, 4, true, nothingPlaying, {}, "4. Track01", NameRule::FileName},
        NameCase{"LongerExtensionKeepsItsHead", "/music/song.flac", 5, false, nothingPlaying, {}, "5. song.", NameRule::FileName},
        NameCase{"NoFolder", "Track01.wav", 10, false, nothingPlaying, {}, "10. Track01", NameRule::FileName},
        NameCase{"OnlyTheLastFolderSeparatorCounts", "/a.b/c d/ x .mp3", 2, false, nothingPlaying, {}, "2.  x",
                 NameRule::FileName},
        NameCase{"NameShorterThanFourCharacters", "/music/abc", 6, false, nothingPlaying, {}, "6.", NameRule::FileName}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(DisplayName, ReadsTheTagOfTheFileAndTellsWhenTheCurrentFileRuleNamesIt)
{
    QTemporaryDir dir;
    const QString tagged = dir.filePath("waterloo.mp3");
    MediaFiles::writeTagged(tagged, "Waterloo", "ABBA");
    const QString untagged = dir.filePath("Track01.mp3");
    MediaFiles::writeBytes(untagged, QByteArray(200, '\0'));
    const QString wide = dir.filePath("wide.mp3");
    const QByteArray fifteenUmlauts = QString(15, QChar(0xc4)).toUtf8();  // 30 bytes, 15 characters
    MediaFiles::writeTagged(wide, "Waterloo", fifteenUmlauts);

    EXPECT_EQ(MakeDisplayName(tagged, 3, false, nothingPlaying), "3. ABBA - Waterloo");
    EXPECT_EQ(MakeDisplayName(untagged, 4, false, nothingPlaying), "4. Track01");
    EXPECT_EQ(MakeDisplayName(wide, 1, false, nothingPlaying), "1. " + QString(15, QChar(0xc4)) + " - Waterloo");

    // On Linux the playing file stays readable, so its tag still wins.
    EXPECT_FALSE(usesCurrentFileRule(tagged, {tagged, "1. Old name"}));
    EXPECT_TRUE(usesCurrentFileRule(untagged, {untagged, "1. Old name"}));
    EXPECT_EQ(MakeDisplayName(untagged, 4, true, {untagged, "1. Old name"}), "4. Old name");
    EXPECT_FALSE(usesCurrentFileRule(untagged, {tagged, "1. Old name"}));
}

// Files named by their file name under the ID3v1 rule, with and without the
// names from all tags.
struct AllTagsCase {
    const char* name;
    const char* file;
    std::function<bool(const QString&)> make;
    QString off;   // the name as ever
    QString on;    // with names from all tags
};

void PrintTo(const AllTagsCase& c, std::ostream* out) { *out << c.name; }

class AllTagsRule : public testing::TestWithParam<AllTagsCase> {};

TEST_P(AllTagsRule, NamesFromAllTagsOnlyWhereTheId3v1RuleWouldUseTheFileName)
{
    if (!TaggedMedia::encoderAvailable())
        GTEST_SKIP() << "ffmpeg is not installed";
    const AllTagsCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(c.file);
    ASSERT_TRUE(c.make(path));
    EXPECT_EQ(MakeDisplayName(path, 7, true, nothingPlaying), c.off);
    EXPECT_EQ(MakeDisplayName(path, 7, true, nothingPlaying, true), c.on);
    // The playing file keeps its name under its new number, as without the option.
    EXPECT_EQ(MakeDisplayName(path, 7, true, {path, "2. Playing name"}, true).startsWith("7. "), true);
    if (makeDisplayName(path, 7, true, nothingPlaying).rule == NameRule::FileName) {
        EXPECT_EQ(MakeDisplayName(path, 7, true, {path, "2. Playing name"}, true), "7. Playing name");
    }
}

bool encoded(const QString& path) { return TaggedMedia::encode(path); }

INSTANTIATE_TEST_SUITE_P(
    Files, AllTagsRule,
    testing::Values(
        AllTagsCase{"LongArtistAndTitleInVorbisComments", "dawn.flac",
                    [](const QString& p) {
                        return encoded(p)
                               && TaggedMedia::tagOther(p, {"The First Light Over The Hills", "The Morning Orchestra", {}, 0});
                    },
                    "7. dawn.", "7. The Morning Orchestra - The First Light Over The Hills"},
        AllTagsCase{"Id3v24Utf16Only", "song.mp3",
                    [](const QString& p) {
                        return encoded(p) && TaggedMedia::tagMp3(p, {"Песня", "Оркестр", {}, 0}, 4, TagLib::String::UTF16);
                    },
                    "7. song", "7. Оркестр - Песня"},
        AllTagsCase{"Id3v1WinsWhenItsRuleApplies", "both.mp3",
                    [](const QString& p) {
                        return encoded(p)
                               && TaggedMedia::tagMp3(p, {"Full Title", "Full Artist", {}, 0}, 3, TagLib::String::Latin1, {},
                                                      TaggedMedia::Tags{"Short", "Old", {}, 0});
                    },
                    "7. Old - Short", "7. Old - Short"},
        AllTagsCase{"EmptyTitleTrimsTheDash", "artist.opus",
                    [](const QString& p) { return encoded(p) && TaggedMedia::tagOther(p, {{}, "Only An Artist", {}, 0}); },
                    "7. artist.", "7. Only An Artist -"},
        AllTagsCase{"NoArtistKeepsTheFileName", "title.m4a",
                    [](const QString& p) { return encoded(p) && TaggedMedia::tagOther(p, {"Only a title", {}, {}, 0}); },
                    "7. title", "7. title"},
        AllTagsCase{"UntaggedKeepsTheFileName", "plain.ogg", encoded, "7. plain", "7. plain"},
        AllTagsCase{"NotMediaKeepsTheFileName", "noise.flac",
                    [](const QString& p) {
                        MediaFiles::writeBytes(p, QByteArray(3000, '\x5a'));
                        return true;
                    },
                    "7. noise.", "7. noise."}),
    [](const testing::TestParamInfo<AllTagsCase>& info) { return std::string(info.param.name); });

TEST(DisplayName, TrimControlRemovesBlanksAndControlCharactersAtBothEnds)
{
    EXPECT_EQ(trimControl(QString(" \t\x01 a b\x1f \r\n")), "a b");
    EXPECT_EQ(trimControl(" \x02 "), "");
    EXPECT_EQ(trimControl(QString::fromUtf8("\xc2\xa0x\xc2\xa0")), QString::fromUtf8("\xc2\xa0x\xc2\xa0"));
}

}
