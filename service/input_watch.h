#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <chrono>

// Tells when the companion's input files in its folder change, however they
// change: written in place, replaced by a rename, made or removed, by the
// player, by hand or by another program. Changes that come together are told
// once, shortly after the last; a write that leaves a file as it was, or a
// change to another file of the folder, is not told.
class InputWatch : public QObject {
    Q_OBJECT

public:
    // Long enough for a save of several files to end, short enough that a
    // change takes effect within a second.
    static constexpr std::chrono::milliseconds defaultSettle{200};

    // The folder is watched for names coming and going, each file for writes;
    // a change is told once nothing more changed for `settleTime` (tests shorten it).
    InputWatch(QString directory, QStringList names, std::chrono::milliseconds settleTime = defaultSettle);

signals:
    void changed();

private:
    void somethingMoved();
    void settled();
    void watchFiles();
    QByteArray contents() const;

    QString directory;
    QStringList names;
    QFileSystemWatcher watcher;
    QTimer settle;
    QByteArray seen;
};
