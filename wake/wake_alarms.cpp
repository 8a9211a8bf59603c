#include "wake_alarms.h"

#include "app_error.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// One write of a number, as the clock's file takes it: opened, written, closed.
void writeNumber(const QString& path, qint64 value)
{
    const QByteArray text = QByteArray::number(value) + '\n';
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        throw AppError(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
    const int writeError = errno;
    ::close(fd);
    if (written != text.size())
        throw AppError(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(writeError))));
}

}

WakeAlarms::WakeAlarms(QString stateFile, QString rtcFile) : stateFile(std::move(stateFile)), rtcFile(std::move(rtcFile))
{
    load();
}

WakeAlarms::Request WakeAlarms::check(quint64 at, qint64 now)
{
    if (at == 0)
        return Request::Accepted;
    if (at <= quint64(std::max<qint64>(now, 0)))
        return Request::InThePast;
    if (at > quint64(now + furthestAhead))
        return Request::TooFarAhead;
    return Request::Accepted;
}

void WakeAlarms::set(uint uid, quint64 at, qint64 now)
{
    QMap<uint, qint64> next = kept;
    if (at == 0)
        next.remove(uid);
    else
        next.insert(uid, qint64(at));
    for (auto it = next.begin(); it != next.end();)
        it = it.value() <= now ? next.erase(it) : std::next(it);
    save(next);
    kept = next;
    program();
}

std::optional<qint64> WakeAlarms::earliest() const
{
    std::optional<qint64> first;
    for (qint64 at : kept)
        if (!first || at < *first)
            first = at;
    return first;
}

// Lines "<uid> <unix seconds>"; anything else is skipped.
void WakeAlarms::load()
{
    const std::optional<QStringList> lines = TextFile::readLines(stateFile);
    for (const QString& line : lines.value_or(QStringList{})) {
        const QStringList fields = line.split(QLatin1Char(' '));
        bool uidRead = false;
        bool atRead = false;
        const uint uid = fields.value(0).toUInt(&uidRead);
        const qint64 at = fields.value(1).toLongLong(&atRead);
        if (fields.size() == 2 && uidRead && atRead && at > 0)
            kept.insert(uid, at);
    }
}

void WakeAlarms::save(const QMap<uint, qint64>& times) const
{
    QStringList lines;
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        lines << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    const QString folder = QFileInfo(stateFile).path();
    if (!QDir().mkpath(folder))
        throw AppError(QStringLiteral("%1 cannot be made").arg(folder));
    if (const std::optional<QString> reason = TextFile::writeLines(stateFile, lines))
        throw AppError(QStringLiteral("%1: %2").arg(stateFile, *reason));
}

// The clock refuses a new alarm while one is set: it is cleared first.
void WakeAlarms::program() const
{
    writeNumber(rtcFile, 0);
    if (const std::optional<qint64> first = earliest())
        writeNumber(rtcFile, *first);
}
