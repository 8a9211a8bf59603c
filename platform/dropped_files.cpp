#include "dropped_files.h"

#include "file_name.h"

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
        if (const std::optional<QString> path = FileName::fromUrl(url))
            paths << *path;
    event.acceptProposedAction();
    return paths;
}

}
