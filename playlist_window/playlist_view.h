#pragma once

#include <QListView>

class QMimeData;

// The display list `listbox_show`: drags its current entry within itself and
// scrolls a line at a time while one is dragged near its top or bottom; at any
// other time its current entry stays in view. Anything else dropped on it goes
// on to the window.
class PlaylistView : public QListView {
    Q_OBJECT

public:
    static constexpr int entryHeight = 13;

    explicit PlaylistView(QWidget* parent = nullptr);

    // What a drag of an entry carries: it names this view, so only this view takes it.
    QMimeData* entryDragData() const;
    // Scrolls the current entry into view, unless an entry is being dragged;
    // a hidden list does it when it is shown.
    void showCurrent();

signals:
    // row: the entry under the pointer, -1 below the last.
    void entryDropped(int row);
    void doubleClickedEntry();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;

private:
    bool ownDrag(const QMimeData* data) const;

    bool pressing = false;
    bool scrollOnShow = false;
};
