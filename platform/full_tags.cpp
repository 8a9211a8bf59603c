#include "full_tags.h"

#include "file_name.h"
#include "loaded_library.h"
#include "program_directory.h"
#include "tag_module.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

QStringList TagModule::folders(const QString& executableDirectory)
{
    // Relative, so that an installed program never looks into the tree it was built in.
    return {executableDirectory, QDir::cleanPath(executableDirectory + QStringLiteral("/" CORVALA_INSTALLED_MODULE_DIR))};
}

namespace {

// The module runs as the player, so it is taken only from a folder and a file
// of the user's or root's that no other user may write: a player copied into
// a shared folder loads nothing another user put beside it or under ../lib.
void refuseUnlessTrusted(const QString& folder, const QString& path)
{
    for (const QString& name : {folder, path}) {
        struct stat status {};
        if (::stat(QFile::encodeName(name).constData(), &status) != 0)
            throw AppError(QStringLiteral("%1 cannot be read").arg(name));
        if (status.st_uid != ::geteuid() && status.st_uid != 0)
            throw AppError(QStringLiteral("%1 is another user's, so it is not loaded").arg(name));
        if (status.st_mode & S_IWOTH)
            throw AppError(QStringLiteral("%1 may be written by any user, so it is not loaded").arg(name));
    }
}

}

TagReader::Entry TagReader::open() const
{
    for (const QString& folder : folders) {
        const QString path = programFile(folder, QLatin1String(TagModule::fileName));
        if (!QFile::exists(path))
            continue;
        refuseUnlessTrusted(folder, path);
        void* library = LoadedLibrary::open(QFile::encodeName(path).constData(), QStringLiteral("the tag reader could not be loaded"));
        Entry found = nullptr;
        LoadedLibrary::find(library, found, TagModule::entryName, path);
        return found;
    }
    throw AppError(QStringLiteral("no %1 in %2").arg(QLatin1String(TagModule::fileName), folders.join(QStringLiteral(" or "))));
}

std::optional<FullTags> TagReader::read(const QByteArray& fileName, TagDetail detail)
{
    std::call_once(opened, [this] {
        try {
            entry = open();
        } catch (const AppError& error) {
            std::fprintf(stderr, "corvala: tags cannot be read: %s\n", qPrintable(error.message()));
        }
    });
    if (!entry)
        return std::nullopt;
    std::optional<FullTags> tags;
    entry(fileName.constData(), detail, &tags);
    return tags;
}

std::optional<FullTags> readFullTags(const QString& path, TagDetail detail)
{
    const QByteArray name = FileName::toBytes(path);
    if (name.contains('\0'))
        return std::nullopt;
    static TagReader reader(TagModule::folders(executableDirectory()));
    return reader.read(name, detail);
}
