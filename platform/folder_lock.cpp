#include "folder_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct flock wholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

}

FolderLock::FolderLock(QString path) : filePath(std::move(path)) {}

FolderLock::~FolderLock()
{
    if (fd >= 0)
        ::close(fd);
}

bool FolderLock::take(QString& reason)
{
    if (fd < 0)
        fd = ::open(QFile::encodeName(filePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    struct flock lock = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &lock) == 0)
        return true;
    reason = QString::fromLocal8Bit(strerror(errno));
    return false;
}

std::optional<qint64> FolderLock::holder(const QString& path)
{
    const int probe = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (probe < 0)
        return std::nullopt;
    // F_GETLK with a write lock asks who holds any lock on the file.
    struct flock lock = wholeFile(F_WRLCK);
    const bool asked = ::fcntl(probe, F_GETLK, &lock) == 0;
    ::close(probe);
    if (!asked || lock.l_type == F_UNLCK)
        return std::nullopt;
    return qint64(lock.l_pid);
}
