#include "program_directory.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An installed build's executable, in <prefix>/bin beside <prefix>/share/corvala;
// a build folder's, in build/bin with nothing of the kind beside it.
class ProgramPlacesTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString prefix = dir.filePath("usr");
    QString build = dir.filePath("build/bin");

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
        ASSERT_TRUE(QDir().mkpath(prefix + "/share/corvala"));
        ASSERT_TRUE(QDir().mkpath(build));
    }
};

TEST_F(ProgramPlacesTest, ABuildFolderKeepsEverythingBesideTheExecutable)
{
    const ProgramPlaces places = programPlaces(build, "/home/u/.cfg", "/home/u");
    EXPECT_EQ(places.data, build);
    EXPECT_EQ(places.shared, build);
}

TEST_F(ProgramPlacesTest, AnInstalledBuildKeepsItsFilesInTheUsersConfiguration)
{
    for (const auto& [xdg, data] : {std::pair{"/home/u/.cfg", "/home/u/.cfg/corvala"},
                                    {"", "/home/u/.config/corvala"},
                                    {"relative/cfg", "/home/u/.config/corvala"}}) {
        const ProgramPlaces places = programPlaces(prefix + "/bin", xdg, "/home/u");
        EXPECT_EQ(places.data, data) << "XDG_CONFIG_HOME=" << xdg;
        EXPECT_EQ(places.shared, prefix + "/share/corvala");
    }
}

}
