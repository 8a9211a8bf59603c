#include "program_directory.h"

#include <QCoreApplication>

QString programDirectory()
{
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString& directory, const QString& name)
{
    return directory + QLatin1Char('/') + name;
}
