#include "tag_block.h"

#include "file_name.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int blockSize = 128;
constexpr int fieldSize = 30;
constexpr int titleOffset = 3;
constexpr int artistOffset = 33;

QString decodeField(const char* field)
{
    const char* end = std::find(field, field + fieldSize, '\0');
    const QByteArrayView bytes(field, end - field);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Closes the descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

}

std::optional<QByteArray> systemFileName(const QString& path)
{
    if (path.contains(QChar(0)))
        return std::nullopt;
    return FileName::toBytes(path);
}

TagBlock parseTagBlock(const char* block)
{
    return {decodeField(block + titleOffset), decodeField(block + artistOffset)};
}

std::optional<TagBlock> ReadFileTag(const QString& path)
{
    // One open, one fstat and one read at the offset the fstat gives. Opening
    // without blocking and reading only regular files keeps a FIFO or a device
    // named in a playlist from hanging the window.
    const std::optional<QByteArray> systemName = systemFileName(path);
    if (!systemName)
        return std::nullopt;
    const QByteArray& name = *systemName;
    const FileDescriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status;
    if (file.get() < 0) {
        // A file that exists but cannot be read is still a file, with no tag to read.
        const bool regular = ::stat(name.constData(), &status) == 0 && S_ISREG(status.st_mode);
        return regular ? std::optional<TagBlock>(TagBlock{}) : std::nullopt;
    }
    if (::fstat(file.get(), &status) < 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    if (status.st_size < blockSize)
        return TagBlock{};
    char block[blockSize];
    ssize_t got = 0;
    while (got < blockSize) {
        const ssize_t n = ::pread(file.get(), block + got, blockSize - got, status.st_size - blockSize + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return TagBlock{};
        got += n;
    }
    return parseTagBlock(block);
}

TagBlock ReadTagBlock(const QString& path)
{
    return ReadFileTag(path).value_or(TagBlock{});
}
