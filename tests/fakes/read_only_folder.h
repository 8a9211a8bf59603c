#pragma once

#include <QFile>
#include <QString>

// Takes the write permission from a folder for one test and gives it back at
// the end. `stopsWrites` is false for a user the permissions do not stop (root).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path) : path(std::move(path))
    {
        QFile::setPermissions(this->path, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool stopsWrites() const
    {
        QFile probe(path + "/probe");
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    QString path;
};
