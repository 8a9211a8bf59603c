#include "detached_process.h"

#include "app_error.h"

#include <QByteArray>
#include <initializer_list>
#include <vector>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A pipe whose ends close themselves, and close on exec.
class Pipe {
public:
    Pipe()
    {
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw AppError(QStringLiteral("Cannot start a process: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    int readEnd() const { return ends[0]; }
    int writeEnd() const { return ends[1]; }
    void closeRead() { closeEnd(ends[0]); }
    void closeWrite() { closeEnd(ends[1]); }

private:
    static void closeEnd(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int ends[2] = {-1, -1};
};

bool readAll(int fd, void* data, size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

void writeAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        bytes += put;
        size -= size_t(put);
    }
}

// Between fork and exec only async-signal-safe calls: the caller has threads.
[[noreturn]] void runGrandchild(char* const* argv, char* const* envp, int goRead, int failWrite,
                                std::initializer_list<int> unused)
{
    // Its own copy of the go pipe's write end would keep the pipe open for ever.
    for (int fd : unused)
        ::close(fd);
    char go = 0;
    while (::read(goRead, &go, 1) < 0 && errno == EINTR) {
    }
    execve(argv[0], argv, envp);
    const int error = errno;
    writeAll(failWrite, &error, sizeof error);
    _exit(127);
}

}

namespace {

// Texts kept alive, and the null-ended list of pointers into them that exec takes.
class CStrings {
public:
    explicit CStrings(const QStringList& strings)
    {
        for (const QString& string : strings)
            texts.push_back(string.toLocal8Bit());
        for (QByteArray& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
    }
    char* const* list() { return pointers.data(); }

private:
    std::vector<QByteArray> texts;
    std::vector<char*> pointers;
};

}

qint64 startDetachedProcess(const QString& program, const QStringList& arguments,
                            const std::function<void(qint64 pid)>& beforeExec)
{
    return startDetachedProcess(program, arguments, QProcessEnvironment::systemEnvironment(), beforeExec);
}

qint64 startDetachedProcess(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment, const std::function<void(qint64 pid)>& beforeExec)
{
    CStrings argv(QStringList{program} + arguments);
    CStrings envp(environment.toStringList());

    Pipe pidPipe, goPipe, failPipe;
    const pid_t child = fork();
    if (child < 0)
        throw AppError(QStringLiteral("Cannot start %1: %2").arg(program, QString::fromLocal8Bit(strerror(errno))));
    if (child == 0) {
        // The middle process only gives the program a session of its own and ends.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0)
            runGrandchild(argv.list(), envp.list(), goPipe.readEnd(), failPipe.writeEnd(),
                          {goPipe.writeEnd(), pidPipe.readEnd(), pidPipe.writeEnd(), failPipe.readEnd()});
        writeAll(pidPipe.writeEnd(), &grandchild, sizeof grandchild);
        _exit(0);
    }
    pidPipe.closeWrite();
    goPipe.closeRead();
    failPipe.closeWrite();
    pid_t grandchild = -1;
    const bool told = readAll(pidPipe.readEnd(), &grandchild, sizeof grandchild);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (!told || grandchild < 0)
        throw AppError(QStringLiteral("Cannot start %1: the system refused a new process").arg(program));

    beforeExec(grandchild);
    goPipe.closeWrite();
    int error = 0;
    if (readAll(failPipe.readEnd(), &error, sizeof error))
        throw AppError(QStringLiteral("Cannot start %1: %2").arg(program, QString::fromLocal8Bit(strerror(error))));
    return grandchild;
}
