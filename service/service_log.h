#pragma once

#include <QString>
#include <functional>

// One line of the companion's log: the standard error, which is the journal
// when the user manager runs it.
using ServiceLog = std::function<void(const QString& line)>;

// Writes each line to the standard error.
ServiceLog standardErrorLog();
