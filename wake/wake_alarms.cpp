#include "wake_alarms.h"

#include "app_error.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString errnoText(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd(fd) {}
    Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Fd& operator=(Fd&&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

private:
    int fd;
};

// One write of a number, as the clock's file takes it: opened, written, closed.
void writeNumber(const QString& path, qint64 value)
{
    const QByteArray text = QByteArray::number(value) + '\n';
    const Fd fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (!fd.isOpen())
        throw AppError(QStringLiteral("%1: %2").arg(path, errnoText()));
    if (::write(fd.get(), text.constData(), size_t(text.size())) != text.size())
        throw AppError(QStringLiteral("%1: %2").arg(path, errnoText()));
}

// The state's folder, opened without following a link and refused unless the
// helper's own user owns it and no one else may write in it: root must not be
// led to write where another user chose. No folder gives no descriptor.
Fd openStateFolder(const QString& folder)
{
    Fd fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isOpen() && errno == ENOENT)
        return fd;
    if (!fd.isOpen() && (errno == ELOOP || errno == ENOTDIR))
        throw AppError(QStringLiteral("%1 is refused: it is a symbolic link or not a folder").arg(folder));
    if (!fd.isOpen())
        throw AppError(QStringLiteral("%1: %2").arg(folder, errnoText()));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw AppError(QStringLiteral("%1: %2").arg(folder, errnoText()));
    if (info.st_uid != ::geteuid())
        throw AppError(QStringLiteral("%1 is refused: it belongs to uid %2, not to uid %3")
                           .arg(folder).arg(info.st_uid).arg(::geteuid()));
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        throw AppError(QStringLiteral("%1 is refused: others may write in it").arg(folder));
    return fd;
}

// Made readable by its owner only, whatever the umask.
Fd makeStateFolder(const QString& folder)
{
    const QString parent = QFileInfo(folder).path();
    if (!QDir().mkpath(parent))
        throw AppError(QStringLiteral("%1 cannot be made").arg(parent));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        throw AppError(QStringLiteral("%1 cannot be made: %2").arg(folder, errnoText()));
    return openStateFolder(folder);
}

// The file's text; none when it does not exist. A link is refused.
QByteArray readState(int folder, const QByteArray& name, const QString& path)
{
    const Fd fd(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isOpen() && errno == ENOENT)
        return {};
    if (!fd.isOpen() && errno == ELOOP)
        throw AppError(QStringLiteral("%1 is refused: it is a symbolic link").arg(path));
    if (!fd.isOpen())
        throw AppError(QStringLiteral("%1: %2").arg(path, errnoText()));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw AppError(QStringLiteral("%1 is refused: it is not a plain file").arg(path));
    QByteArray text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd.get(), buffer, sizeof buffer)) > 0)
        text.append(buffer, got);
    if (got < 0)
        throw AppError(QStringLiteral("%1: %2").arg(path, errnoText()));
    return text;
}

// The temporary files of saves that were cut short are named "<name>.<something>".
void removeStrays(int folder, const QByteArray& name)
{
    const QByteArray prefix = name + '.';
    const int copy = ::dup(folder);
    DIR* entries = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!entries) {
        if (copy >= 0)
            ::close(copy);
        return;
    }
    while (const dirent* entry = ::readdir(entries))
        if (QByteArray(entry->d_name).startsWith(prefix))
            ::unlinkat(folder, entry->d_name, 0);
    ::closedir(entries);
}

// Written beside the file and renamed over it, so that a stop halfway leaves
// the old state or the new one; a link put in the file's place is refused.
void writeState(int folder, const QByteArray& name, const QString& path, const QByteArray& text)
{
    const QByteArray temporary = name + ".new-" + QByteArray::number(::getpid());
    ::unlinkat(folder, temporary.constData(), 0);
    const Fd fd(::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.isOpen())
        throw AppError(QStringLiteral("%1: %2").arg(path, errnoText()));
    const bool written = ::write(fd.get(), text.constData(), size_t(text.size())) == text.size() && ::fsync(fd.get()) == 0;
    const int writeError = errno;
    struct stat existing {};
    const bool plainOrNone = ::fstatat(folder, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) != 0
        || S_ISREG(existing.st_mode);
    if (!written || !plainOrNone || ::renameat(folder, temporary.constData(), folder, name.constData()) != 0) {
        const int error = !written ? writeError : errno;
        ::unlinkat(folder, temporary.constData(), 0);
        if (!plainOrNone)
            throw AppError(QStringLiteral("%1 is refused: it is not a plain file").arg(path));
        throw AppError(QStringLiteral("%1: %2").arg(path, errnoText(error)));
    }
    ::fsync(folder);
}

}

WakeAlarms::WakeAlarms(QString stateFile, QString rtcFile, qint64 now)
    : stateFile(std::move(stateFile)), rtcFile(std::move(rtcFile))
{
    load(now);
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

void WakeAlarms::restore() const
{
    if (earliest())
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

// Lines "<uid> <unix seconds>"; anything else, and a time that has passed or
// lies beyond what check() takes, is skipped.
void WakeAlarms::load(qint64 now)
{
    const QFileInfo path(stateFile);
    const Fd folder = openStateFolder(path.path());
    if (!folder.isOpen())
        return;
    const QByteArray name = QFile::encodeName(path.fileName());
    removeStrays(folder.get(), name);
    for (QByteArray line : readState(folder.get(), name, stateFile).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QList<QByteArray> fields = line.split(' ');
        bool uidRead = false;
        bool atRead = false;
        const uint uid = fields.value(0).toUInt(&uidRead);
        const qint64 at = fields.value(1).toLongLong(&atRead);
        if (fields.size() == 2 && uidRead && atRead && at > 0 && check(quint64(at), now) == Request::Accepted)
            kept.insert(uid, at);
    }
}

void WakeAlarms::save(const QMap<uint, qint64>& times) const
{
    QByteArray text;
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        text += QByteArray::number(it.key()) + ' ' + QByteArray::number(it.value()) + '\n';
    const QFileInfo path(stateFile);
    const Fd folder = makeStateFolder(path.path());
    writeState(folder.get(), QFile::encodeName(path.fileName()), stateFile, text);
}

// The clock refuses a new alarm while one is set: it is cleared first.
void WakeAlarms::program() const
{
    writeNumber(rtcFile, 0);
    if (const std::optional<qint64> first = earliest())
        writeNumber(rtcFile, *first);
}
