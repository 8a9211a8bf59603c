// The rebuild reads one tag block per entry; it should cost little more than
// the bare open, read of the last 128 bytes and close of every file. So should
// the playlist window's Load: the chosen file imported into default.m3u, read
// back, every entry named from its tag, and the display list's model refilled.
#include "playlist_names_model.h"
#include "playlist_rebuild.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

QByteArray mediaFile(int i)
{
    QByteArray block(128, '\0');
    block.replace(0, 3, "TAG");
    // Every tenth title is too long for the tag rule, so the file-name rule runs too.
    const QByteArray title = i % 10 == 0 ? QByteArray("A title far too long for the list") : "Title " + QByteArray::number(i);
    const QByteArray artist = "Artist " + QByteArray::number(i % 97);
    block.replace(3, qMin<qsizetype>(title.size(), 30), title.left(30));
    block.replace(33, artist.size(), artist);
    return QByteArray(4096, '\x55') + block;
}

// N tagged files and a default.m3u naming them, made once per size.
struct Library {
    QTemporaryDir dir;
    QStringList paths;
    std::vector<std::string> nativePaths;

    explicit Library(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString path = dir.filePath(QString("song %1.mp3").arg(i, 5, 10, QChar('0')));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(mediaFile(i)) < 0)
                throw std::runtime_error("cannot write " + path.toStdString());
            paths.append(path);
            nativePaths.push_back(QFile::encodeName(path).toStdString());
        }
        PlaylistFiles(dir.path()).SaveDefaultPlaylist(paths);
        PlaylistFiles(dir.path()).savePlaylist(chosenPlaylist(), paths);
    }

    QString chosenPlaylist() const { return dir.filePath("chosen.m3u"); }
};

Library& library(int count)
{
    static std::map<int, std::unique_ptr<Library>> made;
    auto& entry = made[count];
    if (!entry)
        entry = std::make_unique<Library>(count);
    return *entry;
}

void BM_BareTagReads(benchmark::State& state)
{
    const Library& files = library(int(state.range(0)));
    char block[128];
    for (auto _ : state) {
        for (const std::string& path : files.nativePaths) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (::lseek(fd, -128, SEEK_END) >= 0)
                benchmark::DoNotOptimize(::read(fd, block, sizeof block));
            ::close(fd);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Rebuild(benchmark::State& state)
{
    const Library& files = library(int(state.range(0)));
    const PlaylistFiles playlistFiles(files.dir.path());
    const NowPlaying nowPlaying{files.paths.at(0), "1. A title far too long"};
    Playlist playlist;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rebuildPlaylist(playlist, playlistFiles, nowPlaying));
        if (playlist.count() != state.range(0))
            state.SkipWithError("rebuild lost entries");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadIntoTheWindow(benchmark::State& state)
{
    const Library& files = library(int(state.range(0)));
    const PlaylistFiles playlistFiles(files.dir.path());
    Playlist playlist;
    ShufflePool pool;
    PlaylistNamesModel shown(playlist);
    for (auto _ : state) {
        loadPlaylist(playlist, pool, false, playlistFiles, files.chosenPlaylist());
        if (!shown.sync() || shown.rowCount() != state.range(0))
            state.SkipWithError("the list shows not what was loaded");
        state.PauseTiming();   // an empty list, so that the next load refills the model
        playlist.clear();
        shown.sync();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}

BENCHMARK(BM_BareTagReads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIntoTheWindow)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
