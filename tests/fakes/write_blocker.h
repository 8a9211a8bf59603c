#pragma once

#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

// Makes the writes into a folder fail for one test, and undoes it at the end.
// A read-only folder refuses the open, but not to root, whom permissions do
// not stop; a file-size limit of no bytes, with SIGXFSZ ignored so that the
// process lives on, fails the write itself for every user.
class WriteBlocker {
public:
    enum class Way { ReadOnlyFolder, FileSizeLimit };

    WriteBlocker(Way way, QString folder) : way(way), folder(std::move(folder))
    {
        if (way == Way::ReadOnlyFolder) {
            QFile::setPermissions(this->folder, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        rlimit none = oldLimit;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~WriteBlocker()
    {
        if (way == Way::ReadOnlyFolder) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return;
        }
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    }
    WriteBlocker(const WriteBlocker&) = delete;
    WriteBlocker& operator=(const WriteBlocker&) = delete;

    // False when the way does not stop this user: a read-only folder for root.
    bool stopsWrites() const
    {
        QFile probe(folder + "/probe");
        const bool written = probe.open(QIODevice::WriteOnly) && probe.write("x") == 1 && probe.flush();
        probe.remove();
        return !written;
    }
    // The system's reason, as a failed save reports it.
    QString reason() const { return way == Way::ReadOnlyFolder ? "Permission denied" : "File too large"; }

private:
    Way way;
    QString folder;
    rlimit oldLimit{};
    void (*oldHandler)(int) = SIG_DFL;
};
