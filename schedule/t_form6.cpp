#include "t_form6.h"

#include "dialog_fit.h"
#include "dialog_style.h"
#include "error_loop.h"

#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

TForm6::TForm6(Form6Parts parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      errors(parts.errors),
      playlist(parts.dialogs, parts.files, parts.target)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Create Playlist"));
    setSizeGripEnabled(true);
    setMinimumSize(130, 50);
    resize(388, 387);
    setFont(dialogFont());

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(9, 32, 366, 305);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    struct ButtonPlace {
        QPushButton*& button;
        const char* name;
        const char* caption;
        int x;
        void (TForm6::*handler)();
    };
    const ButtonPlace buttons[] = {
        {Button_load, "Button_load", "Load", 8, &TForm6::Button_loadClick},
        {Button_add, "Button_add", "Add", 83, &TForm6::Button_addClick},
        {Button_remove, "Button_remove", "Remove", 158, &TForm6::Button_removeClick},
        {Button_clear, "Button_clear", "Clear", 233, &TForm6::Button_clearClick},
        {Button_save, "Button_save", "Save", 308, &TForm6::Button_saveClick},
    };
    for (const ButtonPlace& place : buttons) {
        place.button = new QPushButton(QString::fromLatin1(place.caption), this);
        place.button->setObjectName(QString::fromLatin1(place.name));
        place.button->setGeometry(place.x, 352, 67, 25);
        place.button->setAutoDefault(true);   // Enter presses the focused button
        connect(place.button, &QPushButton::clicked, this,
                errors.guard([this, handler = place.handler] { (this->*handler)(); }));
    }

    // Save is the dialog's OK: Enter in the list saves and closes.
    Button_save->setDefault(true);

    // The list's own colours, over the shared style.
    applyDialogStyle(*this, QStringLiteral("QListWidget#ListBox1 { color: purple; background: rgb(229, 244, 255); }"));
    spreadDialogType(*this);
    fitCaptions(*this);
    fitToScreen(*this);
}

void TForm6::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The design's margins at 388 x 387: 13 pixels right of the list, 50 below
    // it, the buttons 35 above the bottom.
    const QSize size = event->size();
    ListBox1->setGeometry(9, 32, std::max(0, size.width() - 9 - 13), std::max(0, size.height() - 32 - 50));
    for (QPushButton* button : {Button_load, Button_add, Button_remove, Button_clear, Button_save})
        button->move(button->x(), size.height() - 35);
}

template <typename Command>
void TForm6::showAfter(Command command)
{
    struct Refresh {
        TForm6* form;
        ~Refresh() { form->showEntries(); }
    } refresh{this};
    command();
}

void TForm6::Button_loadClick()
{
    showAfter([&] { playlist.load(); });
}

void TForm6::Button_addClick()
{
    showAfter([&] { playlist.add(); });
}

void TForm6::Button_removeClick()
{
    QList<int> rows;
    for (const QModelIndex& index : ListBox1->selectionModel()->selectedIndexes())
        rows.append(index.row());
    showAfter([&] { playlist.remove(rows); });
}

void TForm6::Button_clearClick()
{
    showAfter([&] { playlist.clear(); });
}

void TForm6::Button_saveClick()
{
    // A failed save is ignored: the dialog stays open for another try.
    if (playlist.save())
        accept();
}

void TForm6::showEntries()
{
    ListBox1->clear();
    ListBox1->addItems(playlist.entries());
}
