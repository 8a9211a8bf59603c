#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "test_files.h"

#include <gtest/gtest.h>

// Media files for the tests: any body, optionally ending in a tag block.
namespace MediaFiles {

// A 128-byte ID3v1 block; title and artist are cut or zero-padded to 30 bytes.
inline QByteArray tagBlock(const QByteArray& title, const QByteArray& artist)
{
    QByteArray block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, qMin<qsizetype>(title.size(), 30), title.left(30));
    block.replace(33, qMin<qsizetype>(artist.size(), 30), artist.left(30));
    return block;
}

inline void writeBytes(const QString& path, const QByteArray& bytes) { writeFile(path, bytes); }

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A file of some audio-sized body followed by the tag.
inline void writeTagged(const QString& path, const QByteArray& title, const QByteArray& artist)
{
    writeBytes(path, QByteArray(1000, '\x55') + tagBlock(title, artist));
}

}
