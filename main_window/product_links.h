#pragma once

#include "program_directory.h"

#include <QString>
#include <QUrl>

// What the main window's menu and the playlist window's about page offer. The
// program has no web site of its own: its page is the help it carries (in
// /usr/share/corvala for an installed build), and feedback goes to the
// package's maintainer.
namespace ProductLinks {
inline QString helpPage()
{
    return QUrl::fromLocalFile(programFile(sharedDirectory(), QStringLiteral("help.html"))).toString();
}
inline const QString feedbackAddress = QStringLiteral("maintainers@users.noreply.c-seed-0e82d86e.example");
}
