#pragma once

#include <QStringList>
#include <optional>

// The program's arguments as a file manager passes files to open ("Open
// With", the desktop entry's %F), rather than a launch command line.
struct OpenWith {
    QStringList files;    // the existing files named, in order: media files and playlists
    QStringList others;   // the arguments that name none
};

// The arguments with each one that names an existing file made absolute, so
// that a player running in another folder finds it; the others as they are.
QStringList absoluteFileArguments(const QStringList& arguments);

// The files to open when some argument names an existing file; nullopt when
// none does, and the first argument is then the launch command line.
std::optional<OpenWith> openWithArguments(const QStringList& arguments);
