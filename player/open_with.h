#pragma once

#include <QStringList>
#include <optional>

// The program's arguments as a file manager passes files to open ("Open
// With", the desktop entry's %F), rather than a launch command line.
struct OpenWith {
    QStringList files;      // the existing files named, in order: media files and playlists
    QStringList launches;   // the arguments that look like a launch command line
    QStringList missing;    // the others, which name no file: each "cannot be opened"
};

// An argument with a "*" is taken for a launch command line; any other for a file.
bool looksLikeLaunchCommandLine(const QString& argument);

// The arguments with each one that names an existing file made absolute, so
// that a player running in another folder finds it; the others as they are.
QStringList absoluteFileArguments(const QStringList& arguments);

// The files to open, and the arguments that name none; nullopt when there
// are no arguments, or none names a file and the first looks like a launch
// command line, which it is then taken for.
std::optional<OpenWith> openWithArguments(const QStringList& arguments);

// "Cannot open file "<name>": <why>" for an argument that names no file.
QString cannotOpenMessage(const QString& argument);
