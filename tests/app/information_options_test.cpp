#include "information_options.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Case {
    QStringList arguments;
    const char* starts;   // nullptr: the player starts as ever
};

class InformationOptionsTest : public testing::TestWithParam<Case> {};

TEST_P(InformationOptionsTest, AnswersOnlyTheHelpAndVersionOptions)
{
    const Case& c = GetParam();
    const std::optional<QString> text = informationText(c.arguments);
    if (!c.starts) {
        EXPECT_FALSE(text.has_value()) << text->toStdString();
        return;
    }
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->startsWith(QLatin1String(c.starts))) << text->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Arguments, InformationOptionsTest,
                         testing::Values(Case{{"--help"}, "Usage: corvala"}, Case{{"-h"}, "Usage: corvala"},
                                         Case{{"-platform", "offscreen", "--help"}, "Usage: corvala"},
                                         Case{{"--version", "--help"}, "Usage: corvala"},
                                         Case{{"--version"}, "corvala "}, Case{{}, nullptr},
                                         Case{{"45*-1*30*100*0*"}, nullptr}, Case{{"/music/a.mp3"}, nullptr},
                                         Case{{"-help"}, nullptr}, Case{{"--versions"}, nullptr}));

TEST(InformationOptions, VersionIsOneLineWithTheReleaseNumber)
{
    const QString text = informationText({QStringLiteral("--version")}).value();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^corvala \\d+\\.\\d+\\.\\d+\\n$")).match(text).hasMatch())
        << text.toStdString();
}

TEST(InformationOptions, HelpNamesTheLaunchCommandLineTheFilesAndQtsOptions)
{
    const QString text = informationText({QStringLiteral("--help")}).value();
    for (const char* part : {"MINUTES*ACTION*NOTICE*VOLUME*FADE*PLAYLIST", "~/.config/corvala", "auto.ini",
                             "autoplay.dat", "default.m3u", "-platform", "-display", "--version"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
}

}
