#include "companion_unit.h"
#include "folder_lock.h"
#include "input_watch.h"
#include "program_directory.h"
#include "restart_request.h"
#include "schedule_inputs.h"
#include "task_file.h"
#include "task_list_page.h"
#include "text_file.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>

namespace {

const QByteArray wakeUp = "Enabled*07:30:00*EveryDay********30*-1*30*100*0*/music/wake.m3u*Wake up\r\n";
const QByteArray lunch = "Enabled*12:00:00*EveryDay********30*-1*30*100*0*/music/lunch.m3u*Lunch\r\n";

class InputWatchTest : public testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A watch that settles in 20 ms, so that a case waits only for what it checks.
    InputWatch quickWatch() { return {dir.path(), scheduleInputNames(), std::chrono::milliseconds(20)}; }
    // The changes told until the watch has said nothing for 150 ms (many times
    // its settling) after the change or its last word; 1.5 s at most, as a
    // change must be told within a second.
    int toldWithin(InputWatch& watch, const std::function<void()>& change)
    {
        QSignalSpy told(&watch, &InputWatch::changed);
        change();
        const QDeadlineTimer bound(1500);
        QDeadlineTimer quiet(150);
        for (qsizetype seen = 0; !bound.hasExpired() && !quiet.hasExpired();) {
            QTest::qWait(10);
            if (told.count() != seen) {
                seen = told.count();
                quiet.setRemainingTime(150);
            }
        }
        return int(told.count());
    }

    QTemporaryDir dir;
};

TEST_F(InputWatchTest, EachWayOfChangingAnInputIsToldOnceAndNothingElseIs)
{
    write("autoplay.dat", wakeUp);
    InputWatch watch = quickWatch();
    struct Case {
        const char* what;
        std::function<void()> change;
        int told;
    };
    const Case cases[] = {
        {"written in place", [&] { write("autoplay.dat", wakeUp + lunch); }, 1},
        {"emptied", [&] { write("autoplay.dat", {}); }, 1},
        {"renamed over", [&] {
             write("autoplay.tmp", lunch);
             ASSERT_TRUE(::rename(qPrintable(path("autoplay.tmp")), qPrintable(path("autoplay.dat"))) == 0);
         }, 1},
        {"written again after the rename", [&] { write("autoplay.dat", wakeUp); }, 1},
        {"rewritten with the same bytes", [&] { write("autoplay.dat", wakeUp); }, 0},
        {"another file of the folder", [&] { write("lastrun.dat", "x 1\r\n"); }, 0},
        {"auto.ini made", [&] { write("auto.ini", "[auto]\r\nw0=1\r\n"); }, 1},
        {"removed", [&] { QFile::remove(path("autoplay.dat")); }, 1},
        {"made again", [&] { write("autoplay.dat", wakeUp); }, 1},
        {"several writes together", [&] {
             write("autoplay.dat", lunch);
             write("auto.ini", "[auto]\r\nw0=0\r\n");
             write("autoplay.dat", wakeUp + lunch);
         }, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toldWithin(watch, c.change), c.told) << c.what;
}

// Writes that each reach the watch before the next, all within its real
// settling time, are told once and only after the last has settled.
TEST_F(InputWatchTest, WritesWithinTheSettlingTimeAreToldOnceAfterTheLast)
{
    write("autoplay.dat", wakeUp);
    InputWatch watch(dir.path(), scheduleInputNames());
    QSignalSpy told(&watch, &InputWatch::changed);
    for (const QByteArray& bytes : {lunch, wakeUp + lunch, lunch + wakeUp}) {
        write("autoplay.dat", bytes);
        QTest::qWait(20);
    }
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(told.wait(1000));
    QTest::qWait(400);
    EXPECT_EQ(told.count(), 1);
}

class NoRestart : public RestartRequest {
public:
    void requestRestart() override {}
};

// The task page's Delete asks for no restart: the watch is what the companion hears.
TEST_F(InputWatchTest, TheTaskPagesDeleteIsToldAndLeavesNoTask)
{
    write("autoplay.dat", wakeUp + lunch);
    InputWatch watch = quickWatch();
    TaskFile file(dir.path());
    NoRestart restart;
    TaskListPage page(file, restart);
    ASSERT_TRUE(page.LoadTaskList());
    const ServiceLog quiet = [](const QString&) {};
    ASSERT_EQ(readScheduledTasks(dir.path(), quiet).size(), 2);
    EXPECT_EQ(toldWithin(watch, [&] { page.remove(0); }), 1);
    EXPECT_EQ(readScheduledTasks(dir.path(), quiet).size(), 1);
    EXPECT_EQ(toldWithin(watch, [&] { page.remove(0); }), 1);
    EXPECT_TRUE(readScheduledTasks(dir.path(), quiet).isEmpty());
}

// Two companions on one folder: the second says so and ends with a failure,
// and the first one's end lets the next one run.
TEST(OneCompanionPerFolder, TheSecondEndsAndTheFirstsEndFreesTheFolder)
{
    QTemporaryDir dir;
    const QString service = dir.filePath("corvala-service");
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALA_SERVICE), service));
    const QString lock = companionLockFile(dir.path());
    auto start = [&](QProcess& process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.filePath("no-bus"));
        process.setProcessEnvironment(environment);
        process.start(service, {});
        ASSERT_TRUE(process.waitForStarted());
    };
    auto waitForHolder = [&]() -> std::optional<qint64> {
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20))
            if (const auto pid = FolderLock::holder(lock))
                return pid;
        return std::nullopt;
    };

    QProcess first;
    start(first);
    ASSERT_EQ(waitForHolder(), first.processId());
    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), CompanionUnit::anotherRunsStatus);
    EXPECT_TRUE(second.readAllStandardError().contains("another corvala-service runs for"));
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
    EXPECT_FALSE(FolderLock::holder(lock));
    QProcess third;
    start(third);
    EXPECT_EQ(waitForHolder(), third.processId());
    third.kill();
    third.waitForFinished();
}

}
