// The rebuild reads one tag block per entry; it should cost little more than
// the bare open, read of the last 128 bytes and close of every file. So should
// the playlist window's Load: the chosen file imported into default.m3u, read
// back, every entry named from its tag, and the display list's model refilled.
// With "Names From All Tags" on, the files the ID3v1 rule names by their file
// name are read whole by TagLib: a tenth of the ID3v1 library, and every file
// of a library of ID3v2-only files, as most MP3 files are today.
#include "playlist_names_model.h"
#include "playlist_rebuild.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <taglib/id3v2tag.h>

#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// An ID3v2.4 tag with an artist and a title far beyond the ID3v1 rule's
// lengths, before the same body and no ID3v1 block.
QByteArray id3v2File(int i)
{
    TagLib::ID3v2::Tag tag;
    tag.setTitle(TagLib::String(("A long title of the modern kind, number " + std::to_string(i)).c_str()));
    tag.setArtist(TagLib::String(("The Artist Of Today " + std::to_string(i % 97)).c_str()));
    tag.setAlbum("An Album");
    tag.setTrack(uint(i % 20 + 1));
    const TagLib::ByteVector rendered = tag.render();
    return QByteArray(rendered.data(), qsizetype(rendered.size())) + QByteArray(4096, '\x55');
}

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

    explicit Library(int count, QByteArray (*make)(int) = mediaFile)
    {
        for (int i = 0; i < count; ++i) {
            const QString path = dir.filePath(QString("song %1.mp3").arg(i, 5, 10, QChar('0')));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(make(i)) < 0)
                throw std::runtime_error("cannot write " + path.toStdString());
            paths.append(path);
            nativePaths.push_back(QFile::encodeName(path).toStdString());
        }
        PlaylistFiles(dir.path()).SaveDefaultPlaylist(paths);
        PlaylistFiles(dir.path()).savePlaylist(chosenPlaylist(), paths);
    }

    QString chosenPlaylist() const { return dir.filePath("chosen.m3u"); }
};

Library& library(int count, QByteArray (*make)(int) = mediaFile)
{
    static std::map<std::pair<int, QByteArray (*)(int)>, std::unique_ptr<Library>> made;
    auto& entry = made[{count, make}];
    if (!entry)
        entry = std::make_unique<Library>(count, make);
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

// range(0) entries; range(1): 1 with names from all tags; range(2): 1 for the ID3v2-only library.
void BM_Rebuild(benchmark::State& state)
{
    const Library& files = library(int(state.range(0)), state.range(2) ? id3v2File : mediaFile);
    const PlaylistFiles playlistFiles(files.dir.path());
    const NowPlaying nowPlaying{files.paths.at(0), "1. A title far too long"};
    Playlist playlist;
    playlist.setNamesFromAllTags(state.range(1) != 0);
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
BENCHMARK(BM_Rebuild)
    ->ArgNames({"entries", "allTags", "id3v2Only"})
    ->Args({1000, 0, 0})
    ->Args({10000, 0, 0})
    ->Args({10000, 1, 0})
    ->Args({10000, 0, 1})
    ->Args({10000, 1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIntoTheWindow)->Arg(10000)->Unit(benchmark::kMillisecond);

// The rebuild over a folder of the caller's, whose default.m3u lists its files:
// bench/playlist/audacious_load.sh times it beside Audacious's load of that list.
void rebuildTheCallersList(benchmark::State& state, const QString& folder, bool allTags)
{
    const PlaylistFiles playlistFiles(folder);
    Playlist playlist;
    playlist.setNamesFromAllTags(allTags);
    for (auto _ : state)
        benchmark::DoNotOptimize(rebuildPlaylist(playlist, playlistFiles, {}));
    state.SetItemsProcessed(state.iterations() * playlist.count());
    state.counters["entries"] = playlist.count();
}

int main(int argc, char** argv)
{
    const QString folder = qEnvironmentVariable("CORVALA_BENCH_LIST_FOLDER");
    if (!folder.isEmpty()) {
        for (const bool allTags : {false, true})
            benchmark::RegisterBenchmark(allTags ? "BM_RebuildTheCallersList/allTags:1" : "BM_RebuildTheCallersList/allTags:0",
                                         rebuildTheCallersList, folder, allTags)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
