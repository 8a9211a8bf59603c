// The companion's start over a bad task file of 10,000 lines (damaged,
// duplicated, far-future and ordinary ones): the file read, each line read
// back, the run state read and written, and the first check, which works
// out every task's next due time.
#include "player_launcher.h"
#include "run_state.h"
#include "schedule_inputs.h"
#include "scheduler.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class NoPlayer : public PlayerLauncher {
public:
    QString launch(const QString&, const QString&) override { return {}; }
};

QByteArray badTaskFile()
{
    QByteArray bytes;
    for (int i = 0; i < 10000; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 5) {
        case 0:
            bytes += "Enabled*07:30:00*EveryDay********60*-1*30*120*5**same\r\n";   // duplicated
            break;
        case 1:
            bytes += "Enabled*07:30:00*2099-12-31********60*-1*30*120*5**far " + n + "\r\n";
            break;
        case 2:
            bytes += "Enabled*07:3x*EveryDay********60*-1*30*120*5**damaged " + n + "\r\n";
            break;
        case 3:
            bytes += "Enabled*06:" + QByteArray::number(i % 60).rightJustified(2, '0')
                + ":00*EveryYear-2-29********60*-1*30*120*5**leap " + n + "\r\n";
            break;
        case 4:
            bytes += "Enabled*05:00:00**Mon**Wed**Fri**30*0*60*100*0*/m/x.m3u*weekly " + n + "\r\n";
            break;
        }
    }
    return bytes;
}

void StartOverTenThousandLines(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("autoplay.dat"));
    file.open(QIODevice::WriteOnly);
    file.write(badTaskFile());
    file.close();
    const ServiceLog quiet = [](const QString&) {};
    NoPlayer player;
    const QTimeZone zone("Europe/Berlin");
    for (auto _ : state) {
        QFile::remove(dir.filePath("lastrun.dat"));
        RunState runs(dir.path());
        runs.load(quiet);
        Scheduler scheduler(readScheduledTasks(dir.path(), quiet), runs, player, quiet);
        benchmark::DoNotOptimize(scheduler.check(QDateTime::currentDateTimeUtc(), zone));
        state.counters["tasks"] = double(scheduler.tasks().size());
    }
}
BENCHMARK(StartOverTenThousandLines)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
