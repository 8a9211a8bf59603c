#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// Starts `program` as a process of its own: it is not the caller's child, so
// it outlives the caller and leaves no zombie behind. The new process waits
// until `beforeExec` has run with its id, so that the caller can move it
// elsewhere (a scope of the user manager) before the program runs; it must
// not throw. Throws
// AppError with the system's reason when the program cannot be started.
qint64 startDetachedProcess(const QString& program, const QStringList& arguments,
                            const std::function<void(qint64 pid)>& beforeExec);
// The same with the environment `environment` instead of the caller's.
qint64 startDetachedProcess(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment, const std::function<void(qint64 pid)>& beforeExec);
