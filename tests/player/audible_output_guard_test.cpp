#include "audible_output_guard.h"
#include "captured_warnings.h"
#include "fake_output_sink.h"
#include "qt_print.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using State = OutputSink::State;

constexpr quint32 normal = OutputSink::normalVolume;
constexpr quint32 floorVolume = AudibleOutputGuard::audibleFloor;

State stereo(bool muted, quint32 left, quint32 right) { return {muted, {left, right}}; }
State stereo(bool muted, quint32 both) { return stereo(muted, both, both); }

class AudibleOutputGuardTest : public testing::Test {
protected:
    QTemporaryDir folder;
    QString settings = folder.filePath("auto.ini");
    FakeOutputSink sink;
    std::unique_ptr<AudibleOutputGuard> guard = std::make_unique<AudibleOutputGuard>(sink, settings);

    // A launch's start and first sound.
    void startTask()
    {
        guard->launchStarting();
        guard->taskSounding();
    }
    State speakers() const { return sink.sinks.value("speakers"); }
    QString setOf(const State& state) const { return FakeOutputSink::described("speakers", state); }
};

TEST_F(AudibleOutputGuardTest, AMutedOrLowOutputIsMadeAudibleForTheTaskAndPutBackAfter)
{
    struct Case {
        const char* what;
        State user;
        std::optional<State> set;   // nothing: left alone
        QString notice;
    };
    const Case cases[] = {
        {"muted, loud enough", stereo(true, normal * 8 / 10), stereo(false, normal * 8 / 10),
         "The sound output was unmuted for it."},
        {"muted at 0 %", stereo(true, 0), stereo(false, floorVolume),
         "The sound output was unmuted and turned up for it."},
        {"at 0 %", stereo(false, 0), stereo(false, floorVolume), "The sound output was turned up for it."},
        {"below the floor", stereo(false, floorVolume - 1, normal / 10), stereo(false, floorVolume),
         "The sound output was turned up for it."},
        {"one channel above the floor", stereo(false, normal / 10, normal / 2), std::nullopt, ""},
        {"at the floor", stereo(false, floorVolume), std::nullopt, ""},
        {"at 100 %", stereo(false, normal), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.sinks["speakers"] = c.user;
        sink.sets.clear();
        startTask();
        EXPECT_EQ(speakers(), c.set.value_or(c.user));
        EXPECT_EQ(guard->noticeText(), c.notice);
        guard->playingStopped();
        EXPECT_EQ(speakers(), c.user);
        const QStringList expected = c.set ? QStringList{setOf(*c.set), setOf(c.user)} : QStringList{};
        EXPECT_EQ(sink.sets, expected);
        EXPECT_EQ(guard->noticeText(), "");
    }
}

TEST_F(AudibleOutputGuardTest, TheSinkThePlayerPlaysOnIsTheOneGuarded)
{
    sink.sinks["speakers"] = stereo(false, normal);
    sink.sinks["headphones"] = stereo(true, 0);
    sink.playing = "headphones";
    startTask();
    EXPECT_EQ(sink.sets, QStringList{FakeOutputSink::described("headphones", stereo(false, floorVolume))});
    // The stream moves meanwhile: the sink that was changed is the one put back.
    sink.playing = "speakers";
    guard->playingStopped();
    EXPECT_EQ(sink.sinks.value("headphones"), stereo(true, 0));
    EXPECT_EQ(speakers(), stereo(false, normal));
}

TEST_F(AudibleOutputGuardTest, AnOutputTheUserChangedWhileTheTaskPlayedIsLeftAsItIs)
{
    struct Case {
        const char* what;
        State changedTo;
        bool putBack;
    };
    const Case cases[] = {
        {"muted again", stereo(true, floorVolume), false},
        {"turned up", stereo(false, normal * 6 / 10), false},
        {"turned down", stereo(false, floorVolume - normal / 20), false},
        {"one channel moved", stereo(false, floorVolume, normal / 2), false},
        // PipeWire reads back a float: a step off is still what the guard set.
        {"read back a step off", stereo(false, floorVolume + 1, floorVolume - 2), true},
        {"as set", stereo(false, floorVolume), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.sinks["speakers"] = stereo(true, normal / 10);
        startTask();
        sink.sinks["speakers"] = c.changedTo;
        const CapturedWarnings warnings;
        guard->playingStopped();
        EXPECT_EQ(speakers(), c.putBack ? stereo(true, normal / 10) : c.changedTo);
        ASSERT_EQ(warnings.lines.size(), 1);
        EXPECT_TRUE(warnings.lines[0].startsWith("corvala: the sound output \"speakers\" "))
            << warnings.lines[0].toStdString();
        EXPECT_EQ(warnings.lines[0].contains("changed while the scheduled task played"), !c.putBack);
    }
}

TEST_F(AudibleOutputGuardTest, OnlyTheEndOfATaskThatSoundedPutsTheOutputBack)
{
    sink.sinks["speakers"] = stereo(true, 0);
    // The launch's clips cannot be opened: the player stops before the chime sounds.
    guard->launchStarting();
    guard->playingStopped();
    EXPECT_EQ(speakers(), stereo(false, floorVolume));
    guard->taskSounding();
    guard->playingStopped();
    EXPECT_EQ(speakers(), stereo(true, 0));
    // Playing that is no task's: nothing to put back.
    sink.sets.clear();
    guard->playingStopped();
    EXPECT_TRUE(sink.sets.isEmpty());
}

TEST_F(AudibleOutputGuardTest, TheProgramsEndPutsTheOutputBack)
{
    sink.sinks["speakers"] = stereo(true, normal / 2);
    startTask();
    EXPECT_EQ(speakers(), stereo(false, normal / 2));
    guard.reset();
    EXPECT_EQ(speakers(), stereo(true, normal / 2));
}

TEST_F(AudibleOutputGuardTest, ALaunchWhileTheOutputIsStillSetKeepsWhatTheUserLeft)
{
    sink.sinks["speakers"] = stereo(true, 0);
    guard->launchStarting();   // never sounded
    guard->launchStarting();
    guard->taskSounding();
    EXPECT_EQ(guard->noticeText(), "The sound output was unmuted and turned up for it.");
    guard->playingStopped();
    EXPECT_EQ(speakers(), stereo(true, 0));
}

TEST_F(AudibleOutputGuardTest, TheSettingTurnsItOffAtTheNextLaunch)
{
    const std::pair<QByteArray, bool> cases[] = {
        {"[play]\r\nunmute=0\r\n", false},
        {"[PLAY]\r\nUnmute= 0 \r\n", false},
        {"[play]\r\nunmute=1\r\n", true},
        {"[play]\r\nunmute=no\r\n", true},   // only "0" is off: the default is on
        {"[play]\r\nunmute=\r\n", true},
        {"[play]\r\nvolume=100\r\n", true},
    };
    for (const auto& [file, on] : cases) {
        SCOPED_TRACE(file.toStdString());
        writeFile(settings, file);
        sink.sinks["speakers"] = stereo(true, 0);
        sink.sets.clear();
        startTask();
        EXPECT_EQ(!sink.sets.isEmpty(), on);
        EXPECT_EQ(guard->noticeText().isEmpty(), !on);
        guard->playingStopped();
        EXPECT_EQ(speakers(), stereo(true, 0));
    }
}

TEST_F(AudibleOutputGuardTest, NoSoundServerMeansNothingDoneAndOneLine)
{
    sink.sinks["speakers"] = stereo(true, 0);
    sink.unreachable = true;
    {
        const CapturedWarnings warnings;
        startTask();
        EXPECT_EQ(warnings.lines, QStringList{"corvala: the sound output could not be made audible for the "
                                              "scheduled task: cannot reach the sound server: Connection refused"});
    }
    EXPECT_EQ(guard->noticeText(), "");
    EXPECT_TRUE(sink.sets.isEmpty());

    // The server goes away while the task plays: nothing is kept for a later stop.
    sink.unreachable = false;
    startTask();
    sink.unreachable = true;
    {
        const CapturedWarnings warnings;
        guard->playingStopped();
        ASSERT_EQ(warnings.lines.size(), 1);
        EXPECT_TRUE(warnings.lines[0].startsWith("corvala: the sound output \"speakers\" could not be put back: "));
    }
    sink.unreachable = false;
    guard->playingStopped();
    EXPECT_EQ(speakers(), stereo(false, floorVolume));
}

TEST_F(AudibleOutputGuardTest, WhatIsKeptGoesToAnotherGuardThatPutsItBack)
{
    sink.sinks["speakers"] = stereo(true, normal / 10, normal / 5);
    startTask();
    const QVariantMap saved = guard->saved();
    EXPECT_EQ(GuardedOutput::fromMap(saved),
              (GuardedOutput{"speakers", stereo(true, normal / 10, normal / 5), stereo(false, floorVolume)}));
    // The task moves to another player process; this one ends without putting anything back.
    guard->forget();
    EXPECT_TRUE(guard->saved().isEmpty());
    guard.reset();
    EXPECT_EQ(speakers(), stereo(false, floorVolume));

    AudibleOutputGuard taker(sink, settings);
    taker.restoreSaved(saved);
    EXPECT_EQ(taker.noticeText(), "The sound output was unmuted and turned up for it.");
    taker.playingStopped();
    EXPECT_EQ(speakers(), stereo(true, normal / 10, normal / 5));
}

TEST_F(AudibleOutputGuardTest, AMalformedRecordHandedOverIsLoggedAndLeavesTheOutputAlone)
{
    QVariantMap saved = GuardedOutput{"speakers", stereo(true, 0), stereo(false, floorVolume)}.toMap();
    for (const char* key : {"sink", "userMuted", "userVolumes", "setVolumes"}) {
        SCOPED_TRACE(key);
        QVariantMap broken = saved;
        broken.remove(key);
        sink.sinks["speakers"] = stereo(false, floorVolume);
        sink.sets.clear();
        const CapturedWarnings warnings;
        guard->restoreSaved(broken);
        EXPECT_EQ(warnings.lines.size(), 1);
        EXPECT_TRUE(guard->saved().isEmpty());
        guard->playingStopped();
        EXPECT_TRUE(sink.sets.isEmpty());
    }
    QVariantMap wrongVolume = saved;
    wrongVolume["userVolumes"] = QVariantList{"loud"};
    EXPECT_FALSE(GuardedOutput::fromMap(wrongVolume));
    // Nothing handed over is nothing kept, and no line.
    const CapturedWarnings warnings;
    guard->restoreSaved({});
    EXPECT_TRUE(warnings.lines.isEmpty());
}

}
