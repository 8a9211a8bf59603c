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

    Restore1 = item(m, "Restore1", "Restore");
    hide(Restore1);
    m->setDefaultAction(Restore1);
    GotoOurHomepage1 = item(m, "GotoOurHomepage1", "Go to Our Homepage");
    hide(GotoOurHomepage1);
    leadingSeparator(m, "N24");
    N2 = item(m, "N2", "Open Files", QKeySequence("Ctrl+O"));
    separator(m, "N3");

    N4 = m->addMenu("Control(&C)");
    N4->setObjectName("N4");
    N4->menuAction()->setObjectName("N4");
    leadingSeparator(N4, "N14");
    N15 = item(N4, "N15", "Play", QKeySequence("Ctrl+P"));
    N16 = item(N4, "N16", "Stop", QKeySequence("Ctrl+S"));
    separator(N4, "N17");
    N5 = item(N4, "N5", "Previous Clip", QKeySequence("V"));
    N6 = item(N4, "N6", "Next Clip", QKeySequence("B"));
    separator(N4, "N7");
    N8 = checkItem(N4, "N8", "Continuous", QKeySequence("Ctrl+R"));
    N9 = checkItem(N4, "N9", "Shuffle", QKeySequence("Ctrl+T"));
    separator(N4, "N10");
    N11 = item(N4, "N11", "Volume Up(&+)");
    N12 = item(N4, "N12", "Volume Down(&-)");
    N13 = checkItem(N4, "N13", "Mute", QKeySequence("Shift+F9"));

    N18 = item(m, "N18", "MP3 List", QKeySequence("Ctrl+L"));
    Autoplay1 = item(m, "Autoplay1", "Auto Play (P)");

    N27 = m->addMenu("Tools(&T)");
    N27->setObjectName("N27");
    N27->menuAction()->setObjectName("N27");
    hide(N27->menuAction());
    N30 = checkItem(N27, "N30", "??????");
    N31 = checkItem(N27, "N31", "");
    N32 = checkItem(N27, "N32", "");
    N33 = checkItem(N27, "N33", "?????");
    N27->addSeparator();
    N28 = checkItem(N27, "N28", "");
    N29 = checkItem(N27, "N29", "??????");
    Autoclose1 = item(N27, "Autoclose1", "Auto Close (C)");
    // Each item of a group checks itself and unchecks the others.
    for (QList<QAction*> group : {QList<QAction*>{N30, N31, N32, N33}, QList<QAction*>{N28, N29}}) {
        auto* exclusive = new QActionGroup(N27);
        for (QAction* action : group)
            exclusive->addAction(action);
    }

    separator(m, "N19");
    N20 = checkItem(m, "N20", "Stay On Top", QKeySequence("Ctrl+F"));
    separator(m, "N21");
    N26 = item(m, "N26", "Switch Mode", QKeySequence("W"));
    Help1 = item(m, "Help1", "Help", QKeySequence("F1"));
    N25 = item(m, "N25", "About...", QKeySequence("Ctrl+A"));
    N22 = item(m, "N22", "Minimize(&N)");
    hide(N22);
    Sendfreeback1 = item(m, "Sendfreeback1", "Send Feedback");
    hide(Sendfreeback1);
    separator(m, "N34");
    N23 = item(m, "N23", "Exit", QKeySequence("Alt+F4"));

    const std::pair<QAction*, Glyph> icons[] = {
        {N2, Glyph::Open}, {N4->menuAction(), Glyph::Control}, {N15, Glyph::Play}, {N16, Glyph::Stop},
        {N5, Glyph::Previous}, {N6, Glyph::Next}, {N11, Glyph::Louder}, {N12, Glyph::Softer},
        {N18, Glyph::List}, {N25, Glyph::About}, {N22, Glyph::Minimize}, {N23, Glyph::Exit},
    };
    for (const auto& [action, glyph] : icons)
        action->setIcon(glyphIcon(glyph));

    // A separator may open a menu here; Qt would fold such a line away.
    for (QMenu* menu : {PopupMenu1, N4, N27})
        menu->setSeparatorsCollapsible(false);

    window->addActions(PopupMenu1->actions());
    window->addActions(N4->actions());

    // The keyboard's way to the menu, since the face has no menu bar.
    auto* byKeyboard = new QAction(window);
    byKeyboard->setObjectName("MenuByKeyboard");
    byKeyboard->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    QObject::connect(byKeyboard, &QAction::triggered, PopupMenu1, [window, menu = PopupMenu1] {
        menu->popup(window->mapToGlobal(window->rect().center()));
    });
    window->addAction(byKeyboard);
}
