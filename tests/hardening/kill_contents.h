#pragma once

// The two contents that the kill test's writer alternates between, written
// by the program's own code: default.m3u, a key of auto.ini and a task of
// autoplay.dat. The files are large enough that a write takes a while.

#include "ini_file.h"
#include "playlist_files.h"
#include "task_file.h"
#include "text_file.h"

#include <QDir>
#include <QStringList>

namespace KillContents {

inline const QStringList fileNames{QStringLiteral("default.m3u"), QStringLiteral("auto.ini"), QStringLiteral("autoplay.dat")};
constexpr int lineCount = 4000;

inline QStringList playlist(bool second)
{
    QStringList paths;
    for (int i = 0; i < lineCount; ++i)
        paths.append(QStringLiteral("/music/%1/song %2.mp3").arg(second ? "second" : "first").arg(i));
    return paths;
}

inline TaskRecord task(bool second)
{
    TaskRecord record;
    record.startTime = QTime(7, 30);
    record.volume = second ? 150 : 50;
    record.playlistFile = QStringLiteral("/music/%1.m3u").arg(second ? "second" : "first");
    record.title = QString(2000, second ? QLatin1Char('b') : QLatin1Char('a'));
    return record;
}

// The lines that no write changes, written once before the writer starts.
inline void prepare(const QString& dir)
{
    QStringList settings{QStringLiteral("[play]")};
    QStringList tasks;
    for (int i = 0; i < lineCount; ++i) {
        settings.append(QStringLiteral("key%1=%1").arg(i));
        tasks.append(buildTaskLine(task(false)));
    }
    TextFile::writeLines(QDir(dir).filePath(QStringLiteral("auto.ini")), settings);
    TextFile::writeLines(QDir(dir).filePath(QStringLiteral("autoplay.dat")), tasks);
}

// Writes all three files with one of the two contents.
class Writer {
public:
    explicit Writer(const QString& dir) : dir(dir), files(dir), settings(QDir(dir).filePath(QStringLiteral("auto.ini"))), tasks(dir)
    {
        tasks.load();
    }

    void write(bool second)
    {
        files.SaveDefaultPlaylist(playlist(second));
        settings.writeString(QStringLiteral("auto"), QStringLiteral("time"), second ? QStringLiteral("22:15:00") : QStringLiteral("07:30:00"));
        tasks.replace(tasks.count() / 2, task(second));
    }

private:
    QString dir;
    PlaylistFiles files;
    IniFile settings;
    TaskFile tasks;
};

}
