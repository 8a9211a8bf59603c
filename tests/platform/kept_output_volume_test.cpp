#include "fakes.h"
#include "ini_file.h"
#include "kept_output_volume.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class KeptOutputVolumeTest : public testing::Test {
protected:
    QTemporaryDir dir;
    FakeOutputVolume output;
    QString settings = dir.filePath("auto.ini");
};

TEST_F(KeptOutputVolumeTest, LevelLastWrittenIsReadAtTheNextStart)
{
    {
        KeptOutputVolume first(output, settings);
        EXPECT_EQ(first.read(), 0xFFFFFFFFu);   // nothing kept yet: the output's own
        first.write(0x64006400);
        first.write(0x32003200);
        EXPECT_EQ(output.writes, QList<quint32>({0x64006400, 0x32003200}));
        EXPECT_EQ(first.read(), 0x32003200u);
        // The burst is stored once, after it.
        EXPECT_EQ(IniFile(settings).readString("play", "volume", "none"), "none");
        EXPECT_TRUE(QTest::qWaitFor([&] { return IniFile(settings).readString("play", "volume", "") != ""; }, 2000));
        EXPECT_EQ(IniFile(settings).readString("play", "volume", ""), QString::number(0x32003200));
        first.write(0x0A000A00);
    }   // a level still pending at exit is stored then
    KeptOutputVolume second(output, settings);
    EXPECT_EQ(second.read(), 0x0A000A00u);
}

TEST_F(KeptOutputVolumeTest, BadOrUnwritableSettingsFallBackQuietly)
{
    IniFile(settings).writeString("play", "volume", "loud");
    KeptOutputVolume kept(output, settings);
    EXPECT_EQ(kept.read(), 0xFFFFFFFFu);

    KeptOutputVolume homeless(output, dir.filePath("missing/auto.ini"));
    homeless.write(0x01000100);
    EXPECT_NO_THROW(homeless.store());
    EXPECT_EQ(output.value, 0x01000100u);
}

}
