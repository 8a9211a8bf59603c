#include "create_playlist.h"

#include "file_dialogs.h"
#include "playlist_files.h"

#include <QFileInfo>
#include <algorithm>

CreatePlaylist::CreatePlaylist(FileDialogs& dialogs, const PlaylistFiles& files, PlaylistFieldTarget& target)
    : dialogs(dialogs), files(files), target(target)
{
}

void CreatePlaylist::load()
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("*.m3u"), QStringLiteral("*.*")};
    const QString chosen = dialogs.openFile(request);
    if (chosen.isEmpty())
        return;
    list.clear();
    list = files.playlistEntries(chosen);
}

void CreatePlaylist::add()
{
    // The main window's open dialog, with its own title here.
    FileDialogRequest request;
    request.title = QStringLiteral("Add file(s)");
    request.filters = {QStringLiteral("*.mp3;*.wma"), QStringLiteral("*.avi"), QStringLiteral("*.wav"),
                       QStringLiteral("*.*")};
    const StorablePaths chosen = storablePaths(dialogs.openFiles(request));
    list += chosen.kept;
    if (chosen.refusal)
        throw *chosen.refusal;
}

void CreatePlaylist::remove(QList<int> rows)
{
    // From the last row up, so that the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row >= 0 && row < list.size())
            list.removeAt(row);
    }
}

bool CreatePlaylist::save()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save as ...");
    request.filters = {QStringLiteral("*.m3u"), QStringLiteral("*.*")};
    request.defaultSuffix = QStringLiteral("mp3.txt");
    const QString chosen = dialogs.saveFile(request);
    if (chosen.isEmpty() || !files.savePlaylist(chosen, list))
        return false;
    target.setPlaylistPath(QFileInfo(chosen).absoluteFilePath());
    return true;
}
