#include "full_tags.h"

#include "file_name.h"
#include "loaded_library.h"
#include "program_directory.h"
#include "tag_module.h"

#include <QDir>
#include <QFile>
#include <cstdio>

QStringList TagModule::folders(const QString& executableDirectory)
{
    // Relative, so that an installed program never looks into the tree it was built in.
    return {executableDirectory, QDir::cleanPath(executableDirectory + QStringLiteral("/" CORVALA_INSTALLED_MODULE_DIR))};
}

TagReader::Entry TagReader::open() const
{
    for (const QString& folder : folders) {
        const QString path = programFile(folder, QLatin1String(TagModule::fileName));
        if (!QFile::exists(path))
            continue;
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
