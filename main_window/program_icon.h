#pragma once

#include <QIcon>

// The program's own icon, a music clock, at the icon theme's sizes: the
// pictures tools/program_icon draws, as the desktop's menu shows them too.
QIcon programIcon();
