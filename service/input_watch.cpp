#include "input_watch.h"

#include "program_directory.h"

#include <QFile>

InputWatch::InputWatch(QString directory, QStringList names, std::chrono::milliseconds settleTime)
    : directory(std::move(directory)), names(std::move(names))
{
    settle.setSingleShot(true);
    settle.setInterval(settleTime);
    QObject::connect(&settle, &QTimer::timeout, this, &InputWatch::settled);
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &InputWatch::somethingMoved);
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, this, &InputWatch::somethingMoved);
    watcher.addPath(this->directory);
    watchFiles();
    seen = contents();
}

void InputWatch::somethingMoved()
{
    // A file renamed over an input is a new file: its watch is made anew.
    watchFiles();
    settle.start();
}

void InputWatch::settled()
{
    watchFiles();
    QByteArray now = contents();
    if (now == seen)
        return;
    seen = std::move(now);
    emit changed();
}

void InputWatch::watchFiles()
{
    for (const QString& name : names) {
        // Watched afresh: the path may name another file than when it was added.
        const QString path = programFile(directory, name);
        if (watcher.files().contains(path))
            watcher.removePath(path);
        if (QFile::exists(path))
            watcher.addPath(path);
    }
}

QByteArray InputWatch::contents() const
{
    QByteArray all;
    for (const QString& name : names) {
        QFile file(programFile(directory, name));
        // Missing, unreadable and empty differ: each reads differently.
        if (!file.exists())
            all += "missing\n";
        else if (!file.open(QIODevice::ReadOnly))
            all += "unreadable\n";
        else
            all += QByteArray::number(file.size()) + '\n' + file.readAll();
    }
    return all;
}
