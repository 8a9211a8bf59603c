// Opening the task page on a task file of ten thousand lines, damaged ones
// among them: the file read, every line split and the check list filled.
#include "error_loop.h"
#include "message_box.h"
#include "restart_request.h"
#include "task_file.h"
#include "task_list_page.h"
#include "task_list_panel.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class NoRestart : public RestartRequest {
public:
    void requestRestart() override {}
};

class SilentMessages : public MessageBox {
public:
    void show(const QString&) override {}
};

void writeTaskFile(const QString& path, int lines)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int row = 0; row < lines; ++row) {
        if (row % 1000 == 10)
            file.write("Enabled*07:30:00*EveryDay\r\n");
        else if (row % 1000 == 20)
            file.write("Enabled*25:99:00*EveryDay********60*0*30*120*5**late\r\n");
        else
            file.write("Enabled*07:30:00*EveryDay********60*0*30*120*5*/m/wake.m3u*Wake up " + QByteArray::number(row)
                       + "\r\n");
    }
}

void BM_OpenTheTaskPage(benchmark::State& state)
{
    QTemporaryDir dir;
    writeTaskFile(dir.filePath("autoplay.dat"), int(state.range(0)));
    NoRestart restart;
    SilentMessages messages;
    ErrorLoop errors(messages);
    for (auto _ : state) {
        TaskFile file(dir.path());
        TaskListPage page(file, restart);
        QFrame frame;
        TaskListPanel panel(frame, page, nullptr, errors);
        panel.LoadTaskList();
        benchmark::DoNotOptimize(panel.CheckListBox1->count());
    }
}
BENCHMARK(BM_OpenTheTaskPage)->Arg(10000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
