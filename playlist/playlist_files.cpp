#include "playlist_files.h"

#include "app_error.h"
#include "program_directory.h"
#include "text_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString fullName(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

QStringList readPlaylistFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(fullName(path), file.errorString()));
    return TextFile::splitLines(file.readAll());
}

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

void PlaylistFiles::ImportPlaylistFile(const QString& path) const
{
    QStringList kept;
    for (const QString& line : readPlaylistFile(path)) {
        // Lines are taken unchanged: an m3u comment or a blank line names no file.
        if (QFileInfo(line).isFile())
            kept.append(line);
    }
    SaveDefaultPlaylist(kept);
}

bool PlaylistFiles::savePlaylist(const QString& path, const QStringList& paths) const
{
    return !TextFile::writeLines(path, paths).has_value();
}
