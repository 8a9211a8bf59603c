#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The main window's right-click menu `PopupMenu1`. Its items keep their
// design names as object names, and each member says its design name. The
// items' shortcuts are added to the window, so they work while it has the
// keyboard focus.
struct MainMenu {
    explicit MainMenu(QWidget* window);

    QMenu* PopupMenu1;
    QMenu* control;         // `N4`: "Control(&C)"
    QMenu* tools;           // `N27`: "Tools(&T)", hidden
    QAction* restore;       // `Restore1`: "Restore", hidden; the default item
    QAction* homepage;      // `GotoOurHomepage1`: "Go to Our Homepage", hidden
    QAction* openFiles;     // `N2`: "Open Files"
    QAction* play;          // `N15`: "Play"
    QAction* stop;          // `N16`: "Stop"
    QAction* previousClip;  // `N5`: "Previous Clip"
    QAction* nextClip;      // `N6`: "Next Clip"
    QAction* continuous;    // `N8`: "Continuous"
    QAction* shuffle;       // `N9`: "Shuffle"
    QAction* volumeUp;      // `N11`: "Volume Up(&+)"
    QAction* volumeDown;    // `N12`: "Volume Down(&-)"
    QAction* mute;          // `N13`: "Mute"
    QAction* playlistPage;  // `N18`: "MP3 List"
    QAction* autoPlay;      // `Autoplay1`: "Auto Play (P)"
    QAction* builtInSkin;   // `N30`: the first skin item of "Tools", checked; it sets the skin anew
    QAction* skinItem2;     // `N31`: the second skin item of "Tools"
    QAction* skinItem3;     // `N32`: the third skin item of "Tools"
    QAction* skinItem4;     // `N33`: the fourth skin item of "Tools"
    QAction* toolsOption1;  // `N28`: the first of the two items after the skins, checked
    QAction* toolsOption2;  // `N29`: the second of the two items after the skins
    QAction* autoClose;     // `Autoclose1`: "Auto Close (C)", in "Tools"
    QAction* stayOnTop;     // `N20`: "Stay On Top"
    QAction* switchMode;    // `N26`: "Switch Mode"
    QAction* help;          // `Help1`: "Help"
    QAction* about;         // `N25`: "About..."
    QAction* minimize;      // `N22`: "Minimize(&N)", hidden
    QAction* sendFeedback;  // `Sendfreeback1`: "Send Feedback", hidden
    QAction* exit;          // `N23`: "Exit"
};
