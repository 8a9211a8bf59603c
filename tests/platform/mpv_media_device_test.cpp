#include "mpv_media_device.h"
#include "mpv_test_clips.h"

#include "app_error.h"
#include "captured_warnings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr int clipMs = 2000;
constexpr int shortClipMs = 1000;
// Every wait is bounded, so that a regression fails instead of hanging.
constexpr int waitMs = 5000;

QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

bool waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, waitMs);
}

// The device with its default options: no sound card here, so mpv falls back
// to its null output, which still keeps time.
class MpvMediaDeviceTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeToneWav(path("tone.wav"), clipMs));
        ASSERT_TRUE(writeToneWav(path("short.wav"), shortClipMs));
        clip = path("tone.wav");
        if (QByteArray(GetParam()) == "mp3") {
            if (!lameAvailable())
                GTEST_SKIP() << "the lame command is missing";
            clip = path("tone.mp3");
            ASSERT_TRUE(encodeMp3(path("tone.wav"), clip));
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    void openAndPlayFor(qint64 ms)
    {
        device.open(clip);
        device.play();
        ASSERT_TRUE(waitFor([&] { return device.position() >= ms; })) << "position " << device.position();
    }

    QTemporaryDir dir;
    QString clip;
    MpvMediaDevice device{silentOutput};
};

TEST_P(MpvMediaDeviceTest, OpenHoldsTheClipAtItsStart)
{
    device.open(clip);
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.mode(), MediaMode::Stopped);
    EXPECT_NEAR(device.length(), clipMs, 100);

    QTest::qWait(300);
    EXPECT_EQ(device.position(), 0);
    EXPECT_EQ(device.mode(), MediaMode::Stopped);
}

TEST_P(MpvMediaDeviceTest, PauseToggleHoldsAndResumesPlaying)
{
    openAndPlayFor(300);
    EXPECT_EQ(device.mode(), MediaMode::Playing);

    device.pauseToggle();
    EXPECT_EQ(device.mode(), MediaMode::Paused);
    QTest::qWait(100);
    const qint64 pausedAt = device.position();
    QTest::qWait(300);
    EXPECT_EQ(device.position(), pausedAt);

    device.pauseToggle();
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_TRUE(waitFor([&] { return device.position() >= pausedAt + 200; }));
}

TEST_P(MpvMediaDeviceTest, StopHaltsOutputAndKeepsTheClipOpen)
{
    openAndPlayFor(300);

    device.stop();
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.mode(), MediaMode::Stopped);
    device.pauseToggle();
    EXPECT_EQ(device.mode(), MediaMode::Stopped) << "a toggle does nothing while stopped";
    QTest::qWait(100);
    const qint64 stoppedAt = device.position();
    QTest::qWait(300);
    EXPECT_EQ(device.position(), stoppedAt);

    device.play();
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_TRUE(waitFor([&] { return device.position() >= stoppedAt + 200; }));
}

TEST_P(MpvMediaDeviceTest, SeekMovesToTheTargetWhateverTheMode)
{
    openAndPlayFor(300);
    device.stop();
    device.seek(1200);
    EXPECT_NEAR(device.position(), 1200, 30);
    QTest::qWait(300);
    EXPECT_NEAR(device.position(), 1200, 30) << "held at the target";
    EXPECT_EQ(device.mode(), MediaMode::Stopped) << "a seek does not start output";

    device.play();
    EXPECT_TRUE(waitFor([&] { return device.position() >= 1400; }));
    device.pauseToggle();
    device.seek(800);
    QTest::qWait(300);
    EXPECT_NEAR(device.position(), 800, 30);
    EXPECT_EQ(device.mode(), MediaMode::Paused);

    device.pauseToggle();
    device.seek(300);
    EXPECT_NEAR(device.position(), 300, 30);
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_TRUE(waitFor([&] { return device.position() >= 500; }));
}

TEST_P(MpvMediaDeviceTest, ClipPlayedToItsEndStaysOpenAndStopped)
{
    device.open(clip);
    device.seek(device.length() - 300);
    device.play();
    ASSERT_TRUE(waitFor([&] { return device.mode() != MediaMode::Playing; }));

    EXPECT_EQ(device.mode(), MediaMode::Stopped);
    EXPECT_TRUE(device.isOpen());
    EXPECT_NEAR(device.position(), device.length(), 100);
    device.pauseToggle();
    EXPECT_EQ(device.mode(), MediaMode::Stopped);

    // The seek bar takes an ended clip back to its start.
    device.seek(0);
    device.play();
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_TRUE(waitFor([&] { return device.position() >= 200; }));
}

TEST_P(MpvMediaDeviceTest, OpenReplacesTheOpenClip)
{
    openAndPlayFor(300);

    device.open(path("short.wav"));
    EXPECT_EQ(device.mode(), MediaMode::Stopped);
    EXPECT_EQ(device.position(), 0);
    EXPECT_NEAR(device.length(), shortClipMs, 50);
}

TEST_P(MpvMediaDeviceTest, CloseLeavesNothingOpen)
{
    openAndPlayFor(100);

    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.mode(), MediaMode::NotReady);
    EXPECT_EQ(device.position(), 0);
    EXPECT_EQ(device.length(), 0);
    device.close();
    EXPECT_FALSE(device.isOpen());
}

TEST_P(MpvMediaDeviceTest, PreparedClipOpensAtItsStartAndOthersOpenAsEver)
{
    device.prepare(clip);
    EXPECT_FALSE(device.isOpen());
    QTest::qWait(200);   // the load goes on meanwhile, paused
    device.open(clip);
    EXPECT_EQ(device.mode(), MediaMode::Stopped);
    EXPECT_EQ(device.position(), 0);
    EXPECT_NEAR(device.length(), clipMs, 100);
    device.play();
    EXPECT_TRUE(waitFor([&] { return device.position() >= 200; }));

    device.prepare(path("short.wav"));   // a clip is open: left alone
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_NEAR(device.length(), clipMs, 100);

    device.close();
    device.prepare(clip);
    device.open(path("short.wav"));   // not the prepared one
    EXPECT_NEAR(device.length(), shortClipMs, 50);
    EXPECT_EQ(device.position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, MpvMediaDeviceTest, testing::Values("wav", "mp3"),
                         [](const auto& info) { return std::string(info.param); });

TEST(MpvMediaDeviceClosedTest, CommandsOnTheClipFailWithNothingOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeToneWav(dir.filePath("tone.wav"), shortClipMs));
    const struct {
        const char* name;
        std::function<void(MpvMediaDevice&)> command;
    } commands[] = {
        {"pauseToggle", [](MpvMediaDevice& device) { device.pauseToggle(); }},
        {"play", [](MpvMediaDevice& device) { device.play(); }},
        {"stop", [](MpvMediaDevice& device) { device.stop(); }},
        {"seek", [](MpvMediaDevice& device) { device.seek(500); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        MpvMediaDevice device{silentOutput};
        EXPECT_EQ(errorOf([&] { command(device); }), "No MCI device open") << "never opened";
        device.open(dir.filePath("tone.wav"));
        device.close();
        EXPECT_EQ(errorOf([&] { command(device); }), "No MCI device open") << "closed";
        EXPECT_EQ(device.mode(), MediaMode::NotReady);
    }
}

struct OutputCase {
    const char* what;
    MpvMediaDevice::Options options;
    QStringList expectedLines;
};

void PrintTo(const OutputCase& output, std::ostream* out)
{
    *out << output.what;
}

class MpvMediaDeviceOutputTest : public testing::TestWithParam<OutputCase> {};

// No sound server answers: mpv falls back to its null output, as it does when
// the server went away. The device tells the loss once, reopens the output
// meanwhile, and the clip plays on; the null output chosen is no loss.
TEST_P(MpvMediaDeviceOutputTest, PlaysOnWithoutAServerAndTellsALossOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeToneWav(dir.filePath("tone.wav"), 5000));
    QFile config(dir.filePath("client.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("autospawn = no\n");
    config.close();
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(dir.filePath("no-server")));
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(config.fileName()));

    CapturedWarnings warnings;
    MpvMediaDevice device{GetParam().options};
    device.open(dir.filePath("tone.wav"));
    device.play();
    // Past the first reopenings, after 250 and 750 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return device.position() >= 1500; }, waitMs)) << device.position();
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_EQ(warnings.lines, GetParam().expectedLines);
    device.close();
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_CLIENTCONFIG");
}

INSTANTIATE_TEST_SUITE_P(Outputs, MpvMediaDeviceOutputTest, testing::Values(
    OutputCase{"FallenBackToNull", {{"ao", "pulse"}},
               {"corvala: no sound output (the sound server is gone or not up yet); opening it again until it plays"}},
    OutputCase{"NullChosen", silentOutput, {}}),
    [](const auto& info) { return std::string(info.param.what); });

struct UnopenableFile {
    const char* name;
    QByteArray content; // empty: the file does not exist
    const char* reason;
};

void PrintTo(const UnopenableFile& file, std::ostream* out)
{
    *out << file.name;
}

class MpvMediaDeviceOpenFailureTest : public testing::TestWithParam<UnopenableFile> {};

TEST_P(MpvMediaDeviceOpenFailureTest, FailsWithTheEngineReasonAndClosesTheOldClip)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("tone.wav");
    ASSERT_TRUE(writeToneWav(good, shortClipMs));
    const QString bad = dir.filePath(GetParam().name);
    if (!GetParam().content.isEmpty()) {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().content);
    }
    MpvMediaDevice device{silentOutput};
    device.open(good);
    device.play();

    EXPECT_EQ(errorOf([&] { device.open(bad); }),
              QStringLiteral("Cannot open file \"%1\": %2").arg(bad, GetParam().reason));
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.mode(), MediaMode::NotReady);

    device.open(good);
    EXPECT_TRUE(device.isOpen());
    EXPECT_NEAR(device.length(), shortClipMs, 50);

    // Prepared, it fails the same way, when it is opened.
    device.close();
    device.prepare(bad);
    EXPECT_EQ(errorOf([&] { device.open(bad); }),
              QStringLiteral("Cannot open file \"%1\": %2").arg(bad, GetParam().reason));
    EXPECT_FALSE(device.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Files, MpvMediaDeviceOpenFailureTest,
                         testing::Values(UnopenableFile{"missing.mp3", {}, "loading failed"},
                                         UnopenableFile{"notes.mp3", "not a sound at all\r\n",
                                                        "unrecognized file format"}),
                         [](const auto& info) { return QString(info.param.name).section('.', 0, 0).toStdString(); });

} // namespace
