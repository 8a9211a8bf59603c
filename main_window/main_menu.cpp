#include "main_menu.h"

#include "glyph_icon.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>
#include <QWidget>

namespace {

QAction* item(QMenu* menu, const char* objectName, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(shortcut);
    return action;
}

QAction* checkItem(QMenu* menu, const char* objectName, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = item(menu, objectName, caption, shortcut);
    action->setCheckable(true);
    return action;
}

QAction* separator(QMenu* menu, const char* objectName)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

void hide(QAction* action) { action->setVisible(false); }

// A separator line drawn as the menu's style draws its separators.
class SeparatorLine : public QWidget {
public:
    explicit SeparatorLine(QMenu* menu) : QWidget(menu), menu(menu) {}

    QSize sizeHint() const override
    {
        const QStyleOptionMenuItem option = separatorOption();
        return menu->style()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(0, 0), menu);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QStyleOptionMenuItem option = separatorOption();
        menu->style()->drawControl(QStyle::CE_MenuItem, &option, &painter, menu);
    }

private:
    QStyleOptionMenuItem separatorOption() const
    {
        QStyleOptionMenuItem option;
        option.initFrom(menu);
        option.rect = rect();
        option.menuItemType = QStyleOptionMenuItem::Separator;
        option.menuRect = menu->rect();
        return option;
    }

    QMenu* menu;
};

// Qt leaves out a separator at a menu's top, however the menu is set; the
// design opens its menus with one, so this one is a drawn line.
QAction* leadingSeparator(QMenu* menu, const char* objectName)
{
    auto* action = new QWidgetAction(menu);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setDefaultWidget(new SeparatorLine(menu));
    action->setEnabled(false);
    menu->addAction(action);
    return action;
}

}

MainMenu::MainMenu(QWidget* window)
{
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName("PopupMenu1");
    QMenu* m = PopupMenu1;

    restore = item(m, "Restore1", "Restore");
    hide(restore);
    m->setDefaultAction(restore);
    homepage = item(m, "GotoOurHomepage1", "Go to Our Homepage");
    hide(homepage);
    leadingSeparator(m, "N24");
    openFiles = item(m, "N2", "Open Files", QKeySequence("Ctrl+O"));
    separator(m, "N3");

    control = m->addMenu("Control(&C)");
    control->setObjectName("N4");
    control->menuAction()->setObjectName("N4");
    leadingSeparator(control, "N14");
    play = item(control, "N15", "Play", QKeySequence("Ctrl+P"));
    stop = item(control, "N16", "Stop", QKeySequence("Ctrl+S"));
    separator(control, "N17");
    previousClip = item(control, "N5", "Previous Clip", QKeySequence("V"));
    nextClip = item(control, "N6", "Next Clip", QKeySequence("B"));
    separator(control, "N7");
    continuous = checkItem(control, "N8", "Continuous", QKeySequence("Ctrl+R"));
    shuffle = checkItem(control, "N9", "Shuffle", QKeySequence("Ctrl+T"));
    separator(control, "N10");
    volumeUp = item(control, "N11", "Volume Up(&+)");
    volumeDown = item(control, "N12", "Volume Down(&-)");
    mute = checkItem(control, "N13", "Mute", QKeySequence("Shift+F9"));

    playlistPage = item(m, "N18", "MP3 List", QKeySequence("Ctrl+L"));
    autoPlay = item(m, "Autoplay1", "Auto Play (P)");

    tools = m->addMenu("Tools(&T)");
    tools->setObjectName("N27");
    tools->menuAction()->setObjectName("N27");
    hide(tools->menuAction());
    builtInSkin = checkItem(tools, "N30", "??????");
    skinItem2 = checkItem(tools, "N31", "");
    skinItem3 = checkItem(tools, "N32", "");
    skinItem4 = checkItem(tools, "N33", "?????");
    tools->addSeparator();
    toolsOption1 = checkItem(tools, "N28", "");
    toolsOption2 = checkItem(tools, "N29", "??????");
    autoClose = item(tools, "Autoclose1", "Auto Close (C)");
    // Each item of a group checks itself and unchecks the others.
    for (QList<QAction*> group : {QList<QAction*>{builtInSkin, skinItem2, skinItem3, skinItem4}, QList<QAction*>{toolsOption1, toolsOption2}}) {
        auto* exclusive = new QActionGroup(tools);
        for (QAction* action : group)
            exclusive->addAction(action);
    }

    separator(m, "N19");
    stayOnTop = checkItem(m, "N20", "Stay On Top", QKeySequence("Ctrl+F"));
    separator(m, "N21");
    switchMode = item(m, "N26", "Switch Mode", QKeySequence("W"));
    help = item(m, "Help1", "Help", QKeySequence("F1"));
    about = item(m, "N25", "About...", QKeySequence("Ctrl+A"));
    minimize = item(m, "N22", "Minimize(&N)");
    hide(minimize);
    sendFeedback = item(m, "Sendfreeback1", "Send Feedback");
    hide(sendFeedback);
    separator(m, "N34");
    exit = item(m, "N23", "Exit", QKeySequence("Alt+F4"));

    const std::pair<QAction*, Glyph> icons[] = {
        {openFiles, Glyph::Open}, {control->menuAction(), Glyph::Control}, {play, Glyph::Play}, {stop, Glyph::Stop},
        {previousClip, Glyph::Previous}, {nextClip, Glyph::Next}, {volumeUp, Glyph::Louder}, {volumeDown, Glyph::Softer},
        {playlistPage, Glyph::List}, {about, Glyph::About}, {minimize, Glyph::Minimize}, {exit, Glyph::Exit},
    };
    for (const auto& [action, glyph] : icons)
        action->setIcon(glyphIcon(glyph));

    // A separator may open a menu here; Qt would fold such a line away.
    for (QMenu* menu : {PopupMenu1, control, tools})
        menu->setSeparatorsCollapsible(false);

    window->addActions(PopupMenu1->actions());
    window->addActions(control->actions());

    // The keyboard's way to the menu, since the face has no menu bar.
    auto* byKeyboard = new QAction(window);
    byKeyboard->setObjectName("MenuByKeyboard");
    byKeyboard->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    QObject::connect(byKeyboard, &QAction::triggered, PopupMenu1, [window, menu = PopupMenu1] {
        menu->popup(window->mapToGlobal(window->rect().center()));
    });
    window->addAction(byKeyboard);
}
