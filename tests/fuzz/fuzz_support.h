#pragma once

// What the fuzz targets share: a broken invariant ends the run with its reason,
// which libFuzzer reports as a finding and keeps the input for.

#include "app_error.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>

namespace fuzz {

[[noreturn]] inline void fail(const char* invariant, const QString& detail = {})
{
    std::fprintf(stderr, "invariant broken: %s\n%s\n", invariant, qPrintable(detail));
    std::abort();
}

inline void require(bool holds, const char* invariant, const QString& detail = {})
{
    if (!holds)
        fail(invariant, detail);
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Runs `read`; an AppError must carry one of the reader's documented messages
// (a message that starts with one of `allowed`), and nothing else may be thrown.
// True when `read` returned.
inline bool readsOrRefuses(const std::function<void()>& read, std::initializer_list<const char*> allowed)
{
    try {
        read();
        return true;
    } catch (const AppError& error) {
        for (const char* message : allowed)
            if (error.message().startsWith(QLatin1String(message)))
                return false;
        fail("the reader throws only its documented errors", error.message());
    }
}

// One folder for the whole run: the readers under test read and write files.
// In memory where the system has such a folder: each write is synced to disk,
// and on a disk that costs most of the run.
inline const QTemporaryDir& workFolder()
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/corvala-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/corvala-fuzz-XXXXXX"));
    if (!folder.isValid())
        fail("a temporary folder can be made");
    return folder;
}

inline QString showBytes(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

}
