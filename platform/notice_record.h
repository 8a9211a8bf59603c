#pragma once

#include <QList>
#include <QString>

// The notices the players of one data directory show, one line each in a
// file there: "pid server id". A player that dies without withdrawing its
// notices (killed, crashed) leaves their lines; the next player withdraws
// them, while the notification server that showed them still runs.
namespace NoticeRecord {

struct Entry {
    qint64 pid = 0;
    QString server;   // the notification server's unique bus name
    uint id = 0;
    bool operator==(const Entry&) const = default;
};

// A missing or unreadable file holds none; malformed lines are left out.
QList<Entry> read(const QString& path);
// Removes the file when there is nothing to keep.
void write(const QString& path, const QList<Entry>& entries);

// Whether process `pid` still runs.
bool running(qint64 pid);

}
