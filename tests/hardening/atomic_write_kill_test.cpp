// Files that survive a kill: a writer process rewrites default.m3u, auto.ini
// and autoplay.dat with the program's own code and is killed with SIGKILL at
// random moments; after each kill every file holds one of the two contents,
// whole.

#include "kill_contents.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

constexpr int killCount = 500;

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The bytes of each file after a whole write of either content.
struct Contents {
    QList<QByteArray> first;
    QList<QByteArray> second;
};

Contents expectedContents()
{
    QTemporaryDir scratch;
    KillContents::prepare(scratch.path());
    KillContents::Writer writer(scratch.path());
    Contents contents;
    for (bool second : {false, true}) {
        writer.write(second);
        for (const QString& name : KillContents::fileNames)
            (second ? contents.second : contents.first).append(readBytes(scratch.filePath(name)));
    }
    return contents;
}

struct KillFigures {
    int kills = 0;
    int torn = 0;
    int changes = 0;   // files found changed since the kill before
};

class AtomicWriteKill : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        contents = expectedContents();
        KillContents::prepare(dir.path());
        KillContents::Writer(dir.path()).write(false);
    }

    // How long the writer takes from its start to the end of its second round
    // here, where a sanitizer may slow it many times.
    static qint64 twoRoundsUs(QProcess& writer)
    {
        QElapsedTimer clock;
        clock.start();
        int rounds = 0;
        while (rounds < 2 && writer.waitForReadyRead(30000)) {
            while (writer.canReadLine())
                rounds += writer.readLine().startsWith("written") ? 1 : 0;
        }
        return rounds == 2 ? clock.nsecsElapsed() / 1000 : -1;
    }

    static bool started(QProcess& writer, const QString& dir, const QStringList& extraArguments)
    {
        writer.start(QStringLiteral(CORVALA_KILL_WRITER), QStringList{dir} + extraArguments);
        return writer.waitForReadyRead(10000) && writer.readLine().startsWith("ready");
    }

    // Starts the writer, kills it at a random moment of its first four rounds
    // or so, and sorts what each of the files named holds.
    KillFigures killRepeatedly(int kills, const QStringList& extraArguments, qsizetype files)
    {
        QTemporaryDir calibration;
        KillContents::prepare(calibration.path());
        QProcess timed;
        if (!started(timed, calibration.path(), {})) {
            ADD_FAILURE() << "the writer did not start";
            return {};
        }
        const qint64 longestDelayUs = twoRoundsUs(timed);
        timed.kill();
        timed.waitForFinished(10000);
        if (longestDelayUs < 0) {
            ADD_FAILURE() << "the writer wrote no two rounds";
            return {};
        }
        std::cout << "the writer's first two rounds take " << longestDelayUs / 1000 << " ms" << std::endl;

        std::mt19937 random(20240613);
        std::uniform_int_distribution<qint64> delayUs(0, 2 * longestDelayUs);
        KillFigures figures;
        QList<QByteArray> previous = contents.first.mid(0, files);
        for (int i = 0; i < kills; ++i) {
            QProcess writer;
            if (!started(writer, dir.path(), extraArguments)) {
                ADD_FAILURE() << "the writer did not start";
                return figures;
            }
            QThread::usleep(delayUs(random));
            writer.kill();
            writer.waitForFinished(10000);
            ++figures.kills;
            for (qsizetype f = 0; f < files; ++f) {
                const QByteArray now = readBytes(dir.filePath(KillContents::fileNames.at(f)));
                if (now != contents.first.at(f) && now != contents.second.at(f))
                    ++figures.torn;
                if (now != previous.at(f))
                    ++figures.changes;
                previous[f] = now;
            }
        }
        return figures;
    }

    QStringList leftovers() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : KillContents::fileNames)
            names.removeAll(name);
        return names;
    }

    QTemporaryDir dir;
    Contents contents;
};

TEST_F(AtomicWriteKill, EveryFileIsWholeAfterEachKill)
{
    const KillFigures figures = killRepeatedly(killCount, {}, KillContents::fileNames.size());
    const QStringList left = leftovers();
    std::cout << "kills done: " << figures.kills << ", files found torn: " << figures.torn
              << ", files found changed since the kill before: " << figures.changes
              << ", temporary files left beside them: " << left.size() << " (" << left.join(", ").toStdString() << ")" << std::endl;
    EXPECT_EQ(figures.kills, killCount);
    EXPECT_EQ(figures.torn, 0);
    // Without changes the kills would have hit nothing but the start.
    EXPECT_GT(figures.changes, killCount / 10);

    // What a kill left beside the files is never read: each reader takes its file by name.
    const std::optional<QStringList> playlist = PlaylistFiles(dir.path()).readDefaultPlaylist();
    EXPECT_TRUE(playlist == KillContents::playlist(false) || playlist == KillContents::playlist(true));
    const QString time = IniFile(dir.filePath("auto.ini")).readString("auto", "time", QString());
    EXPECT_TRUE(time == "07:30:00" || time == "22:15:00") << time.toStdString();
    TaskFile tasks(dir.path());
    ASSERT_TRUE(tasks.load());
    EXPECT_EQ(tasks.count(), KillContents::lineCount);
    const TaskRecord task = tasks.task(tasks.count() / 2).record;
    EXPECT_TRUE(task == KillContents::task(false) || task == KillContents::task(true));
}

// The check itself: the same kills find a file that is written in place torn.
TEST_F(AtomicWriteKill, TheSameKillsTearAFileWrittenInPlace)
{
    const KillFigures figures = killRepeatedly(60, {QStringLiteral("--plain")}, 1);
    std::cout << "written in place: kills done: " << figures.kills << ", files found torn: " << figures.torn << std::endl;
    EXPECT_GT(figures.torn, 0);
}

}
