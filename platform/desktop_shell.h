#pragma once

#include "shell.h"

class DesktopShell : public Shell {
public:
    void open(const QString& target) override;
    void startProgram(const QString& program, const QStringList& arguments) override;
    void startProgramLoggingTo(const QString& program, const QStringList& arguments, const QString& logFile) override;
};
