#include "playlist_files.h"

#include "app_error.h"
#include "program_directory.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

QString fullName(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// One stat, following links as opening the file would: a long playlist is
// checked line by line, and QFileInfo costs several times as much.
bool isRegularFile(const QString& path)
{
    const std::optional<QByteArray> name = systemFileName(path);
    struct stat status;
    return name && ::stat(name->constData(), &status) == 0 && S_ISREG(status.st_mode);
}

QStringList readPlaylistFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(fullName(path), file.errorString()));
    return TextFile::splitLines(file.readAll());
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
    const QDir playlistFolder = QFileInfo(path).absoluteDir();
    QStringList named;
    for (const QString& line : readPlaylistFile(path)) {
        // Lines are taken unchanged: an m3u comment or a blank line names no file.
        if (!line.isEmpty())
            named.append(QDir::isAbsolutePath(line) ? line : playlistFolder.filePath(line));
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
