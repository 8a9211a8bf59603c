#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Tells when the companion's input files in its folder change, however they
// change: written in place, replaced by a rename, made or removed, by the
// player, by hand or by another program. Changes that come together are told
// once, shortly after the last; a write that leaves a file as it was, or a
// change to another file of the folder, is not told.
class InputWatch : public QObject {
    Q_OBJECT

public:
    // The folder is watched for names coming and going, each file for writes.
    InputWatch(QString directory, QStringList names);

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
