#pragma once

#include <QAbstractListModel>
#include <QStringList>

class Playlist;

// The display list as the list view shows it: the playlist's display names,
// taken afresh by sync() whenever they may have changed.
class PlaylistNamesModel : public QAbstractListModel {
    Q_OBJECT

public:
    static inline const QString entryMimeType = QStringLiteral("application/x-corvala-playlist-entry");

    explicit PlaylistNamesModel(const Playlist& playlist, QObject* parent = nullptr);

    // True when the names had changed and the view was reset.
    bool sync();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const Playlist& playlist;
    QStringList shown;
};
