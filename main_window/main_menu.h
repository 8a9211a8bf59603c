#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The main window's right-click menu `PopupMenu1`, its items named as in the
// design. The items' shortcuts are added to the window, so they work while it
// has the keyboard focus.
struct MainMenu {
    explicit MainMenu(QWidget* window);

    QMenu* PopupMenu1;
    QMenu* N4;    // "Control(&C)"
    QMenu* N27;   // "Tools(&T)", hidden
    QAction* Restore1;
    QAction* GotoOurHomepage1;
    QAction* N2;
    QAction* N15;
    QAction* N16;
    QAction* N5;
    QAction* N6;
    QAction* N8;
    QAction* N9;
    QAction* N11;
    QAction* N12;
    QAction* N13;
    QAction* N18;
    QAction* Autoplay1;
    QAction* N30;
    QAction* N31;
    QAction* N32;
    QAction* N33;
    QAction* N28;
    QAction* N29;
    QAction* Autoclose1;
    QAction* N20;
    QAction* N26;
    QAction* Help1;
    QAction* N25;
    QAction* N22;
    QAction* Sendfreeback1;
    QAction* N23;
};
