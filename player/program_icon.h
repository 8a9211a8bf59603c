#pragma once

#include <QIcon>

// The program's own icon: a note on a green disc, drawn at 16, 32 and 48 pixels.
QIcon programIcon();
