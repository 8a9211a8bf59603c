#pragma once

#include <QString>

// The directory of the running executable: every file of the program lives there.
QString programDirectory();

// `name` inside the program directory `directory`.
QString programFile(const QString& directory, const QString& name);
