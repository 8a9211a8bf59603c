// The playlist file and its import: any file is read without an error; what
// it yields are the files among its lines that exist, in their order, each
// with its tag block; the import writes exactly those to default.m3u; and any
// lines written as a playlist read back the same.

#include "fuzz_support.h"

#include "file_name.h"
#include "playlist_files.h"
#include "tag_block.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A few files, a folder and a link for the lines to name.
const QDir& musicFolder()
{
    static const QDir folder = [] {
        QDir dir(fuzz::workFolder().path());
        dir.mkpath(QStringLiteral("music/sub"));
        dir.cd(QStringLiteral("music"));
        for (const char* name : {"a.mp3", "b.wav", "sub/c.mp3", " d .mp3", "e\\f.mp3"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(200, 'x')) != 200)
                fuzz::fail("the music files are written");
        }
        QFile::link(dir.filePath(QStringLiteral("a.mp3")), dir.filePath(QStringLiteral("link.mp3")));
        return dir;
    }();
    return folder;
}

// The input with every name kept inside the music folder, so that the run
// reads no file of the machine's: no line starts at the root or climbs out
// with "..", and "@/" stands for the folder, so absolute names are read too.
QByteArray confined(QByteArray bytes)
{
    bytes.replace("..", "._");
    if (bytes.startsWith('/'))
        bytes.prepend('.');
    bytes.replace("\n/", "\n./");
    return bytes.replace("@/", QFile::encodeName(musicFolder().path()) + '/');
}

// What a line names, as a user would read the file: the line as it stands
// when absolute, else beside the playlist.
QString named(const QString& line)
{
    return QDir::isAbsolutePath(line) ? line : musicFolder().filePath(line);
}

void checkEntries(const QString& playlist, const QStringList& lines)
{
    const PlaylistFiles files(musicFolder().path());
    QStringList expected;
    for (const QString& line : lines) {
        if (!line.isEmpty() && FileName::isFile(named(line)))
            expected.append(named(line));
    }
    const QStringList entries = files.playlistEntries(playlist);
    fuzz::require(entries == expected, "the entries are the lines that name existing files",
                  entries.join('|') + QLatin1String(" <> ") + expected.join('|'));

    const QList<PlaylistEntry> imported = files.ImportPlaylistFile(playlist);
    QStringList importedPaths;
    for (const PlaylistEntry& entry : imported) {
        importedPaths.append(entry.path);
        const TagBlock tag = ReadTagBlock(entry.path);
        fuzz::require(entry.tag.title == tag.title && entry.tag.artist == tag.artist, "an import reads each tag block");
    }
    fuzz::require(importedPaths == expected, "the import takes the same entries");
    fuzz::require(files.readDefaultPlaylist() == std::optional<QStringList>(expected),
                  "default.m3u holds exactly the imported entries");
}

void checkRoundTrip(const QString& path, const QStringList& lines)
{
    const PlaylistFiles files(fuzz::workFolder().path());
    fuzz::require(files.savePlaylist(path, lines), "a playlist is saved");
    fuzz::require(TextFile::readLines(path) == std::optional<QStringList>(lines), "saved lines read back the same",
                  lines.join(QLatin1String("\\n")));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString playlist = musicFolder().filePath(QStringLiteral("list.m3u"));
    {
        QFile file(playlist);
        const QByteArray bytes = confined(fuzz::bytes(data, size));
        fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
                      "the playlist is written");
    }
    const std::optional<QStringList> lines = TextFile::readLines(playlist);
    fuzz::require(lines.has_value(), "a playlist that exists reads");
    checkEntries(playlist, *lines);
    checkRoundTrip(fuzz::workFolder().filePath(QStringLiteral("saved.m3u")), *lines);
    return 0;
}
