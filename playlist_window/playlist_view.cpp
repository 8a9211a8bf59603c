#include "playlist_view.h"

#include "playlist_names_model.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <memory>

namespace {

// Every entry is one height, whatever the font asks for.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), PlaylistView::entryHeight};
    }
};

}

PlaylistView::PlaylistView(QWidget* parent) : QListView(parent)
{
    setItemDelegate(new EntryDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameShape(QFrame::NoFrame);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The drop rule scrolls by itself, a line per report; currentChanged
    // keeps the current entry in view outside a drag.
    setAutoScroll(false);
    setDropIndicatorShown(false);
}

QMimeData* PlaylistView::entryDragData() const
{
    auto* data = new QMimeData;
    data->setData(PlaylistNamesModel::entryMimeType,
                  QByteArray::number(QCoreApplication::applicationPid()) + ':'
                      + QByteArray::number(quintptr(this)));
    return data;
}

bool PlaylistView::ownDrag(const QMimeData* data) const
{
    if (!data || !data->hasFormat(PlaylistNamesModel::entryMimeType))
        return false;
    const std::unique_ptr<QMimeData> own(entryDragData());
    return data->data(PlaylistNamesModel::entryMimeType) == own->data(PlaylistNamesModel::entryMimeType);
}

void PlaylistView::startDrag(Qt::DropActions)
{
    if (!currentIndex().isValid())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(entryDragData());
    drag->exec(Qt::MoveAction);
}

void PlaylistView::dragEnterEvent(QDragEnterEvent* event)
{
    if (ownDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!ownDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    const int y = event->position().toPoint().y();
    QScrollBar* bar = verticalScrollBar();
    if (y <= entryHeight / 4)
        bar->setValue(bar->value() - 1);
    else if (y >= viewport()->height() - entryHeight)
        bar->setValue(bar->value() + 1);
    event->acceptProposedAction();
}

void PlaylistView::dropEvent(QDropEvent* event)
{
    if (!ownDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QModelIndex target = indexAt(event->position().toPoint());
    emit entryDropped(target.isValid() ? target.row() : -1);
}

void PlaylistView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClickedEntry();
}

void PlaylistView::mousePressEvent(QMouseEvent* event)
{
    // An entry clicked half in view stays under the pointer, so that a drag can start from it.
    pressing = true;
    QListView::mousePressEvent(event);
    pressing = false;
}

void PlaylistView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    if (!pressing)
        showCurrent();
}

void PlaylistView::showCurrent()
{
    if (!currentIndex().isValid() || state() == DraggingState)
        return;
    if (isVisible())
        scrollTo(currentIndex());
    else
        scrollOnShow = true;
}

void PlaylistView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    if (scrollOnShow && currentIndex().isValid())
        scrollTo(currentIndex());
    scrollOnShow = false;
}
