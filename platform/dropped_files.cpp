#include "dropped_files.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace DroppedFiles {

void acceptDrag(QDragEnterEvent& event)
{
    if (event.mimeData()->hasUrls())
        event.acceptProposedAction();
}

QStringList take(QDropEvent& event)
{
    QStringList paths;
    for (const QUrl& url : event.mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event.acceptProposedAction();
    return paths;
}

}
