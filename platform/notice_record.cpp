#include "notice_record.h"

#include "text_file.h"

#include <QFile>

#include <cerrno>
#include <csignal>

QList<NoticeRecord::Entry> NoticeRecord::read(const QString& path)
{
    QList<Entry> entries;
    for (const QString& line : TextFile::readLines(path).value_or(QStringList())) {
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() != 3)
            continue;
        bool pidOk = false;
        bool idOk = false;
        Entry entry{fields[0].toLongLong(&pidOk), fields[1], fields[2].toUInt(&idOk)};
        if (pidOk && idOk && entry.pid > 0 && !entry.server.isEmpty())
            entries << entry;
    }
    return entries;
}

void NoticeRecord::write(const QString& path, const QList<Entry>& entries)
{
    if (entries.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QStringList lines;
    for (const Entry& entry : entries)
        lines << QStringLiteral("%1 %2 %3").arg(entry.pid).arg(entry.server).arg(entry.id);
    TextFile::writeLines(path, lines);
}

bool NoticeRecord::running(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
