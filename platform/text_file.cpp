#include "text_file.h"

#include "file_name.h"

#include <QFile>
#include <QSaveFile>

namespace TextFile {

QStringList splitLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        // Bytes that are not UTF-8 are kept, so that a rewrite gives them back as they were.
        lines.append(FileName::fromBytes(QByteArrayView(bytes.constData() + start, stop - start)));
        start = end + 1;
    }
    return lines;
}

std::optional<QStringList> readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitLines(file.readAll());
}

std::optional<QString> writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += FileName::toBytes(line);
        bytes += "\r\n";
    }
    return writeBytes(path, bytes);
}

std::optional<QString> writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered: a buffered write that fails at commit (a file-size limit,
    // a full disk) is not seen by Qt 6.4's commit, which renames the short
    // file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

}
