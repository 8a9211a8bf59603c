#pragma once

#include <QStringList>

class QDragEnterEvent;
class QDropEvent;

// Files dropped from the desktop on a window, as Qt's drag and drop brings them.
namespace DroppedFiles {

// Takes a drag that carries file addresses.
void acceptDrag(QDragEnterEvent& event);

// The local paths of a drop, in the desktop's order; other addresses are left out.
QStringList take(QDropEvent& event);

}
