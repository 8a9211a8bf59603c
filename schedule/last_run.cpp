#include "last_run.h"

#include "program_directory.h"
#include "text_file.h"

#include <QCryptographicHash>
#include <QStringList>

QString LastRun::path(const QString& directory) { return programFile(directory, QStringLiteral("lastrun.dat")); }

std::optional<std::pair<QByteArray, qint64>> LastRun::parseLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char(' '));
    bool ok = fields.size() == 2;
    const qint64 seconds = ok ? fields.at(1).toLongLong(&ok) : 0;
    if (!ok)
        return std::nullopt;
    return std::pair(fields.at(0).toLatin1(), seconds);
}

QString LastRun::lineOf(const QByteArray& key, qint64 seconds)
{
    return QString::fromLatin1(key) + QLatin1Char(' ') + QString::number(seconds);
}

std::optional<QDateTime> LastRun::settledAt(const QString& directory, const QByteArray& key)
{
    const std::optional<QStringList> lines = TextFile::readLines(path(directory));
    if (!lines)
        return std::nullopt;
    for (const QString& line : *lines) {
        const auto entry = parseLine(line);
        if (entry && entry->first == key)
            return QDateTime::fromSecsSinceEpoch(entry->second, Qt::UTC);
    }
    return std::nullopt;
}

QByteArray taskKey(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(20);
}
