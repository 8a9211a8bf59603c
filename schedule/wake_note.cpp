#include "wake_note.h"

#include "program_directory.h"
#include "text_file.h"

namespace WakeNote {

QString path(const QString& directory)
{
    return programFile(directory, QStringLiteral("wake.dat"));
}

bool wakes(const QString& directory)
{
    const std::optional<QStringList> lines = TextFile::readLines(path(directory));
    return lines && lines->value(0) == QStringLiteral("1");
}

std::optional<QString> write(const QString& directory, bool wakes)
{
    return TextFile::writeLines(path(directory), {wakes ? QStringLiteral("1") : QStringLiteral("0")});
}

}
