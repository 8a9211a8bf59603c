#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <gtest/gtest.h>

// A temporary folder that may hold names that are not UTF-8: QTemporaryDir's
// own removal lists them as Qt spells them and leaves them behind, so the
// folder is removed by its bytes first.
class ByteNamesTemporaryDir : public QTemporaryDir {
public:
    using QTemporaryDir::QTemporaryDir;
    ~ByteNamesTemporaryDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(path()).toStdString(), ignored);
    }
    ByteNamesTemporaryDir(const ByteNamesTemporaryDir&) = delete;
    ByteNamesTemporaryDir& operator=(const ByteNamesTemporaryDir&) = delete;
};

// A file of the test's own temporary folder written whole; a failure fails the test.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

// The file's bytes; empty when it is missing.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
