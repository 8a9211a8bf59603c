#include "open_with.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OpenWithTest : public testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        for (const char* name : {"a.mp3", "b.mp3", "list.m3u", "-x.mp3"})
            QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
        QDir(dir.path()).mkdir("folder");
    }
    // "@" stands for the test's folder.
    QStringList placed(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths << QString(name).replace('@', dir.path());
        return paths;
    }
};

TEST_F(OpenWithTest, ArgumentsThatNameFilesAreOpenedOnlyALaunchLookingOneIsParsed)
{
    struct Case {
        const char* what;
        QStringList arguments;
        std::optional<OpenWith> expected;
    };
    const Case cases[] = {
        {"no argument", {}, std::nullopt},
        {"a launch command line", {"45*-1*30*100*0*"}, std::nullopt},
        {"a broken launch command line", {"45*x*30*100*0*"}, std::nullopt},
        {"a missing file", {"@/gone.mp3"}, OpenWith{{}, {}, {"@/gone.mp3"}}},
        {"a folder", {"@/folder"}, OpenWith{{}, {}, {"@/folder"}}},
        {"a missing file, then a launch", {"@/gone.mp3", "45*-1*30*100*0*"},
         OpenWith{{}, {"45*-1*30*100*0*"}, {"@/gone.mp3"}}},
        {"one file", {"@/a.mp3"}, OpenWith{{"@/a.mp3"}, {}, {}}},
        {"files and a playlist, in order", {"@/b.mp3", "@/list.m3u", "@/a.mp3"},
         OpenWith{{"@/b.mp3", "@/list.m3u", "@/a.mp3"}, {}, {}}},
        {"files among others", {"x", "@/a.mp3", "@/gone.mp3", "45*-1*30*100*0*"},
         OpenWith{{"@/a.mp3"}, {"45*-1*30*100*0*"}, {"x", "@/gone.mp3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<OpenWith> got = openWithArguments(placed(c.arguments));
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->files, placed(c.expected->files));
            EXPECT_EQ(got->launches, placed(c.expected->launches));
            EXPECT_EQ(got->missing, placed(c.expected->missing));
        }
    }
}

TEST_F(OpenWithTest, FilesAreMadeAbsoluteAndOtherArgumentsKeptAsTheyAre)
{
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QStringList absolute = absoluteFileArguments({"a.mp3", "-x.mp3", "45*-1*30*100*0*", "gone.mp3", "folder"});
    QDir::setCurrent(before);
    // An argument that starts with "-" becomes a path the media engine cannot take for an option.
    EXPECT_EQ(absolute, placed({"@/a.mp3", "@/-x.mp3", "45*-1*30*100*0*", "gone.mp3", "folder"}));
}

}
