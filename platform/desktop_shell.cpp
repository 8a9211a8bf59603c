#include "desktop_shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

void DesktopShell::open(const QString& target)
{
    const QUrl url = target.contains(QLatin1String(":")) && !target.startsWith('/')
        ? QUrl(target)
        : QUrl::fromLocalFile(target);
    QDesktopServices::openUrl(url);
}

void DesktopShell::startProgram(const QString& program, const QStringList& arguments)
{
    QProcess::startDetached(program, arguments);
}

void DesktopShell::startProgramLoggingTo(const QString& program, const QStringList& arguments, const QString& logFile)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(logFile, QIODevice::Append);
    process.setStandardErrorFile(logFile, QIODevice::Append);
    process.startDetached();
}
