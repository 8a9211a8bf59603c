#include "playlist_files.h"

#include "app_error.h"
#include "file_name.h"
#include "program_directory.h"
#include "text_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fullName(const QString& path) { return FileName::shown(FileName::absolute(path)); }

// One stat, following links as opening the file would: a long playlist is
// checked line by line, and QFileInfo costs several times as much.
bool isRegularFile(const QString& path)
{
    const std::optional<QByteArray> name = systemFileName(path);
    struct stat status;
    return name && ::stat(name->constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Opened by its bytes: a playlist's own name need not be UTF-8 either.
QStringList readPlaylistFile(const QString& path)
{
    int fd = ::open(FileName::toBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (fd >= 0 && (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode))) {
        ::close(fd);
        fd = -1;
        errno = EISDIR;
    }
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(fullName(path), QString::fromLocal8Bit(std::strerror(errno))));
    return TextFile::splitLines(file.readAll());
}

// A line of a playlist written in Latin-1 (an old player's .m3u) names its
// file by the same bytes when the file was copied with them, else by the
// UTF-8 name the same letters have now.
QString existingName(const QString& entry)
{
    if (!FileName::hasKeptBytes(entry) || isRegularFile(entry))
        return entry;
    const QString latin1 = QString::fromLatin1(FileName::toBytes(entry));
    return isRegularFile(latin1) ? latin1 : entry;
}

QString folderOf(const QString& path)
{
    const QString full = FileName::absolute(path);
    return full.left(full.lastIndexOf(QLatin1Char('/')) + 1);
}

}

StorablePaths storablePaths(const QStringList& paths)
{
    StorablePaths sorted;
    QStringList refused;
    for (const QString& path : paths) {
        if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
            refused.append(QLatin1Char('"') + path + QLatin1Char('"'));
        else
            sorted.kept.append(path);
    }
    if (!refused.isEmpty())
        sorted.refusal = AppError(QStringLiteral("A file name with a line break cannot be kept in a playlist: %1")
                                      .arg(refused.join(QStringLiteral(", "))));
    return sorted;
}

PlaylistFiles::PlaylistFiles(QString programDirectory) : directory(std::move(programDirectory)) {}

QString PlaylistFiles::defaultPlaylistPath() const { return programFile(directory, QStringLiteral("default.m3u")); }

void PlaylistFiles::SaveDefaultPlaylist(const QStringList& paths) const
{
    const QString path = defaultPlaylistPath();
    if (const auto reason = TextFile::writeLines(path, paths))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(fullName(path), *reason));
}

std::optional<QStringList> PlaylistFiles::readDefaultPlaylist() const
{
    return TextFile::readLines(defaultPlaylistPath());
}

QStringList PlaylistFiles::namedPaths(const QString& path)
{
    const QString playlistFolder = folderOf(path);
    QStringList named;
    for (const QString& line : readPlaylistFile(path)) {
        // Lines are taken unchanged: an m3u comment or a blank line names no file.
        if (!line.isEmpty())
            named.append(existingName(QDir::isAbsolutePath(line) ? line : playlistFolder + line));
    }
    return named;
}

QStringList PlaylistFiles::playlistEntries(const QString& path) const
{
    QStringList entries;
    for (const QString& entry : namedPaths(path))
        if (isRegularFile(entry))
            entries.append(entry);
    return entries;
}

QList<PlaylistEntry> PlaylistFiles::ImportPlaylistFile(const QString& path) const
{
    QList<PlaylistEntry> entries;
    QStringList paths;
    for (const QString& entry : namedPaths(path)) {
        if (std::optional<TagBlock> tag = ReadFileTag(entry)) {
            entries.append({entry, *tag});
            paths.append(entry);
        }
    }
    SaveDefaultPlaylist(paths);
    return entries;
}

bool PlaylistFiles::savePlaylist(const QString& path, const QStringList& paths) const
{
    return !TextFile::writeLines(path, paths).has_value();
}
