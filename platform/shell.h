#pragma once

#include <QString>
#include <QStringList>

// Opens documents and links with the desktop's default programs and starts
// programs directly, never through a command interpreter. Failures are not reported.
class Shell {
public:
    virtual ~Shell() = default;
    // A local file path or a URL such as "https:" or "mailto:".
    virtual void open(const QString& target) = 0;
    virtual void startProgram(const QString& program, const QStringList& arguments) = 0;
    // The same, with the program's output appended to `logFile` instead of
    // the caller's, for a program that outlives it.
    virtual void startProgramLoggingTo(const QString& program, const QStringList& arguments, const QString& logFile)
    {
        Q_UNUSED(logFile);
        startProgram(program, arguments);
    }
};
