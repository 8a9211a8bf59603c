#pragma once

#include <QString>
#include <optional>

// A lock on a file that the system lets go of when its holder ends, however it
// ends, so that a crash never leaves a folder locked.
class FolderLock {
public:
    explicit FolderLock(QString path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock; false when another process holds it, with the reason
    // when the file cannot be opened at all.
    bool take(QString& reason);

    // The process that holds the lock on `path`, none when nobody does. The
    // lock is only looked at, never taken.
    static std::optional<qint64> holder(const QString& path);

private:
    QString filePath;
    int fd = -1;
};
