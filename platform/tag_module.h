#pragma once

#include "full_tags.h"

#include <QStringList>
#include <mutex>

// The tag reader module (corvala-tags.so), which alone links TagLib: a C++
// library that costs every start its load, though no tag is read before the
// window shows. Internal to readFullTags; the module is of the same build, so
// the types it fills are the caller's.
extern "C" __attribute__((visibility("default"))) void corvala_read_tags(const char* fileName, TagDetail detail, std::optional<FullTags>* tags) noexcept;

namespace TagModule {

inline constexpr char fileName[] = "corvala-tags.so";
inline constexpr char entryName[] = "corvala_read_tags";

// Beside the executable (a build run from its folder), then the installed
// module's folder, given relative to the installed executable's.
QStringList folders(const QString& executableDirectory);

}

// The module opened at the first read from the first of its folders that
// holds it. When it cannot be opened, every read gives nullopt and one line
// on the standard error says why, once.
class TagReader {
public:
    explicit TagReader(QStringList folders) : folders(std::move(folders)) {}
    std::optional<FullTags> read(const QByteArray& fileName, TagDetail detail);

private:
    using Entry = decltype(&corvala_read_tags);
    Entry open() const;

    QStringList folders;
    std::once_flag opened;
    Entry entry = nullptr;
};
