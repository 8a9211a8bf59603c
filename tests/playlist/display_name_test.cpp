#include "display_name.h"
#include "media_files.h"

#include <QTemporaryDir>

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

TEST(DisplayName, TrimControlRemovesBlanksAndControlCharactersAtBothEnds)
{
    EXPECT_EQ(trimControl(QString(" \t\x01 a b\x1f \r\n")), "a b");
    EXPECT_EQ(trimControl(" \x02 "), "");
    EXPECT_EQ(trimControl(QString::fromUtf8("\xc2\xa0x\xc2\xa0")), QString::fromUtf8("\xc2\xa0x\xc2\xa0"));
}

}
