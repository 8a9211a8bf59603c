#include "playlist_names_model.h"

#include "playlist.h"

PlaylistNamesModel::PlaylistNamesModel(const Playlist& playlist, QObject* parent)
    : QAbstractListModel(parent), playlist(playlist), shown(playlist.names())
{
}

bool PlaylistNamesModel::sync()
{
    // Shared list data compares at once, so an unchanged list costs nothing.
    if (shown == playlist.names())
        return false;
    beginResetModel();
    shown = playlist.names();
    endResetModel();
    return true;
}

int PlaylistNamesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown.size());
}

QVariant PlaylistNamesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shown.size())
        return {};
    return shown.at(index.row());
}

Qt::ItemFlags PlaylistNamesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
