#pragma once

#include <QString>

// The folder of the running executable: the program's other executables lie beside it.
QString executableDirectory();

// Where the program keeps its files (auto.ini, default.m3u, autoplay.dat):
// beside the executable for a build run from its build folder; for an
// installed build, whose system folder is not writable, $XDG_CONFIG_HOME/corvala
// (by default ~/.config/corvala), created on first use.
QString dataDirectory();

// Where the files the program only reads lie (the help): <prefix>/share/corvala
// for an installed build, else beside the executable.
QString sharedDirectory();

// The choice both make, from the executable's folder and the environment's
// XDG_CONFIG_HOME and HOME. A build is installed when <prefix>/share/corvala
// lies beside the folder of its executable (<prefix>/bin).
struct ProgramPlaces {
    QString data;
    QString shared;
};
ProgramPlaces programPlaces(const QString& executableDirectory, const QString& xdgConfigHome, const QString& home);

// `name` inside the folder `directory`.
QString programFile(const QString& directory, const QString& name);

// The file whose lock the running companion of `dataDirectory` holds: one
// companion per data folder.
QString companionLockFile(const QString& dataDirectory);
