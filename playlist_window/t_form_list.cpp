#include "t_form_list.h"

#include "app_error.h"
#include "application_windows.h"
#include "auto_close_panel.h"
#include "companion_service.h"
#include "daily_auto_play.h"
#include "daily_auto_play_panel.h"
#include "dialog_style.h"
#include "glyph_icon.h"
#include "dropped_files.h"
#include "error_loop.h"
#include "player.h"
#include "playlist.h"
#include "playlist_names_model.h"
#include "playlist_view.h"
#include "product_links.h"
#include "screen_place.h"
#include "shell.h"
#include "skin_button.h"
#include "skin_check_box.h"
#include "skin_form.h"
#include "t_form5.h"
#include "task_list_page.h"
#include "task_list_panel.h"

#include <QApplication>
#include <QDropEvent>
#include <QFrame>
#include <QItemSelection>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

// The dialogs' scroll bar in the face's greens on the list's black.
const QString blackScrollBarSheet = QStringLiteral(
    "QScrollBar:vertical { width: 12px; background: #000000; margin: 0; }"
    "QScrollBar::handle:vertical { background: #1d6a2d; min-height: 20px; border-radius: 3px; margin: 2px; }"
    "QScrollBar::handle:vertical:hover { background: #288c3c; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");


constexpr quint32 faceMask = 26112;        // red 0, green 102, blue 0
const QColor textColour(109, 216, 106);    // 7002221

struct PageRow {
    const char* title;
    int tab;      // index into the tabs: list, about, ab, aclose
    bool tools;   // the tool buttons show
};
// Indexed by TForm_list::Page.
constexpr PageRow pageTable[] = {
    {"MP3 List", 0, true},
    {"Auto Play Settings", 1, false},
    {"Auto Close Settings", 3, false},
    {"About...", 2, false},
};

}

TForm_list::TForm_list(PlaylistWindowParts parts)
    : Timer2(parts.daily.rampTimer),
      parts(parts),
      logic(parts.page)
{
    setObjectName("Form_list");
    setWindowTitle(QStringLiteral("CORVALA Playlist"));
    ApplicationWindows::restoreTogether(*this);
    createControls();
    if (!parts.faceLater)
        buildFace();
    // The main window changes the lists too: Open Files, drops, the entry that plays.
    connect(&parts.page.player, &Player::playlistChanged, this, &TForm_list::syncList);
}

TForm_list::~TForm_list() = default;

template <typename Sender, typename Signal>
void TForm_list::onCommand(Sender* sender, Signal signal, void (TForm_list::*handler)())
{
    connect(sender, signal, this, parts.errors.guard([this, handler] { (this->*handler)(); }));
}

void TForm_list::runCommand(const std::function<void()>& command)
{
    // The display list shows what the command did, whether it ended or failed.
    try {
        command();
    } catch (...) {
        syncList();
        throw;
    }
    syncList();
}

QWidget* TForm_list::control(const QString& name) const { return byName.value(name); }

QAction* TForm_list::menuItem(const QString& caption) const
{
    for (QAction* action : PopupMenu1->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// What runs from the start without the face: the pages' frames and the
// auto-close page's countdown.
void TForm_list::createControls()
{
    skinform = new TSkinForm(this);
    skinform->setObjectName("skinform");
    skinform->beginLoading();
    byName.insert("skinform", skinform);
    createPages();
    // The ramp serves the task editor's TEST whether or not the daily panel was made.
    connect(&Timer2, &QTimer::timeout, this, parts.errors.guard([this] { Timer2Timer(); }));
    createAutoClosePage();
    setAcceptDrops(true);
}

void TForm_list::buildFace()
{
    if (faceBuilt())
        return;
    skinform->setEngine(&parts.skin);
    skinform->setMaskColor(faceMask);
    skinform->setGraphicName(QStringLiteral("main_list.bmp"));

    filetimeshow = new QLabel(QStringLiteral("MP3 list"), skinform);
    filetimeshow->setObjectName("filetimeshow");
    filetimeshow->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = filetimeshow->palette();
    palette.setColor(QPalette::WindowText, textColour);
    filetimeshow->setPalette(palette);
    filetimeshow->move(146, 8);
    filetimeshow->adjustSize();
    byName.insert("filetimeshow", filetimeshow);
    createTabButtons();
    // The pages lie over the tabs' lower edge, as when they were made after them.
    for (QFrame* panel : panels)
        panel->raise();
    createList();
    createToolButtons();
    skinform->endLoading();
    // Kept inside the screen with the size the face gives the window.
    placeOnScreen(*this, {346, 168});
    syncList();
}

void TForm_list::createTabButtons()
{
    struct ButtonPlace {
        const char* name;
        const char* graphic;
        QSize clip;
        QRect bounds;
        const char* hint;
        bool visible;
        void (TForm_list::*handler)();
    };
    const ButtonPlace buttons[] = {
        {"Button_exit", "close.bmp", {45, 9}, {288, 10, 9, 9}, "Close", true, &TForm_list::Button_exitClick},
        {"Botton_Min", "Min.bmp", {45, 9}, {277, 10, 9, 9}, "Minimize", true, &TForm_list::Botton_MinClick},
        {"list", "bt1.bmp", {336, 26}, {11, 32, 56, 26}, "", true, &TForm_list::listClick},
        {"about", "bt2.bmp", {336, 26}, {67, 32, 56, 26}, "", true, &TForm_list::aboutClick},
        {"ab", "bt4.bmp", {336, 26}, {123, 32, 56, 26}, "", true, &TForm_list::abClick},
        {"aclose", "bt3.bmp", {336, 26}, {171, 256, 56, 26}, "", false, &TForm_list::acloseClick},
    };
    int tab = 0;
    for (const ButtonPlace& place : buttons) {
        // The tabs are two-state: a strip of six frames, kept pressed by the page switch.
        const bool isTab = place.clip.width() == 336;
        TSkinSkinGraphicControl* button = isTab ? static_cast<TSkinSkinGraphicControl*>(new TSkinCheckBox(skinform))
                                                : new TSkinButton(skinform);
        button->setObjectName(QString::fromLatin1(place.name));
        button->setGraphicName(QString::fromLatin1(place.graphic));
        button->setClipRect(QRect(QPoint(0, 0), place.clip));
        button->setToolTip(QString::fromLatin1(place.hint));
        button->setVisible(place.visible);
        button->SetBounds(place.bounds.x(), place.bounds.y(), place.bounds.width(), place.bounds.height());
        if (isTab) {
            button->setFocusPolicy(Qt::TabFocus);   // the pages are reached by Tab and Space too
            tabs[tab++] = static_cast<TSkinCheckBox*>(button);
        }
        byName.insert(button->objectName(), button);
        onCommand(button, &TSkinSkinGraphicControl::clicked, place.handler);
    }
    tabs[0]->setChecked(true);
}

void TForm_list::createPages()
{
    const std::pair<const char*, QRect> places[] = {
        {"Panel3", {11, 56, 295, 210}},    // playlist
        {"Panel1", {11, 56, 295, 233}},    // tasks
        {"Panel2", {-29, 296, 295, 233}},  // auto close
        {"Panel4", {11, 56, 295, 233}},    // about
    };
    int i = 0;
    for (const auto& [name, bounds] : places) {
        auto* panel = new QFrame(skinform);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(bounds);
        panel->setVisible(i == 0);
        panels[i++] = panel;
        byName.insert(panel->objectName(), panel);
    }
}

void TForm_list::createList()
{
    listbox_show = new PlaylistView(panels[0]);
    listbox_show->setObjectName("listbox_show");
    listbox_show->setGeometry(3, 3, 289, 204);
    QPalette palette = listbox_show->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, textColour);
    palette.setColor(QPalette::Highlight, dialogSelectionColour());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    listbox_show->setPalette(palette);
    listbox_show->setAutoFillBackground(true);
    QFont font = listbox_show->font();
    font.setPixelSize(11);   // so that an entry is 13 pixels high
    listbox_show->setFont(font);
    // The entries keep the face's colours, the selection is the dialogs'; the
    // scroll bar is the dialogs' in the list's black.
    listbox_show->verticalScrollBar()->setStyleSheet(blackScrollBarSheet);
    // The page around the list is black too, its bevel dark: no light frame.
    QPalette page = panels[0]->palette();
    page.setColor(QPalette::Window, Qt::black);
    page.setColor(QPalette::Light, QColor(0x3c, 0x44, 0x3d));
    panels[0]->setPalette(page);
    panels[0]->setAutoFillBackground(true);
    names = new PlaylistNamesModel(parts.page.playlist, listbox_show);
    listbox_show->setModel(names);
    byName.insert("listbox_show", listbox_show);
    connect(listbox_show->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    parts.page.playlist.setDisplayIndex(current.row());
            });
    connect(listbox_show, &PlaylistView::doubleClickedEntry, this,
            parts.errors.guard([this] { listbox_showDblClick(); }));
    connect(listbox_show, &PlaylistView::entryDropped, this,
            parts.errors.guard([this](int row) { listbox_showDragDrop(row); }));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->setSeparatorsCollapsible(false);
    const std::tuple<const char*, QKeySequence, void (TForm_list::*)()> items[] = {
        {"Play(&P)", {}, &TForm_list::listbox_showDblClick},
        {nullptr, {}, nullptr},
        {"Add Files(&M)", {}, &TForm_list::addSBtnClick},
        {nullptr, {}, nullptr},
        {"Select All", QKeySequence(Qt::CTRL | Qt::Key_A), &TForm_list::SelectAllClick},
        {"Invert Select(&I)", {}, &TForm_list::InvertSelectClick},
        {"Delete", QKeySequence(Qt::Key_Delete), &TForm_list::delSBtnClick},
        {"Clear List(&C)", {}, &TForm_list::clrbtnClick},
    };
    for (const auto& [caption, shortcut, handler] : items) {
        if (!caption) {
            PopupMenu1->addSeparator();
            continue;
        }
        QAction* action = PopupMenu1->addAction(QString::fromLatin1(caption));
        action->setShortcut(shortcut);
        // The shortcuts work while the display list has the keyboard focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        listbox_show->addAction(action);
        onCommand(action, &QAction::triggered, handler);
    }
    PopupMenu1->addSeparator();
    QAction* allTags = PopupMenu1->addAction(QStringLiteral("Names From All Tags"));
    allTags->setObjectName("AllTags");
    allTags->setCheckable(true);
    onCommand(allTags, &QAction::triggered, &TForm_list::AllTagsClick);
    // Its mark is the setting's, read from auto.ini at start.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this, allTags] { allTags->setChecked(parts.page.playlist.namesFromAllTags()); });
    listbox_show->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listbox_show, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PopupMenu1->popup(listbox_show->viewport()->mapToGlobal(at)); });
}

void TForm_list::createToolButtons()
{
    const std::tuple<const char*, int, const char*, Glyph, void (TForm_list::*)()> places[] = {
        {"LoadSBtn", 11, "Load from ...", Glyph::Load, &TForm_list::LoadSBtnClick},
        {"addSBtn", 43, "Add Files", Glyph::Add, &TForm_list::addSBtnClick},
        {"delSBtn", 75, "Delete", Glyph::Delete, &TForm_list::delSBtnClick},
        {"clrbtn", 108, "Clear", Glyph::Clear, &TForm_list::clrbtnClick},
        {"SaveSBtn", 140, "Save as ...", Glyph::Save, &TForm_list::SaveSBtnClick},
    };
    for (const auto& [name, x, hint, glyph, handler] : places) {
        auto* button = new QToolButton(skinform);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRaise(true);
        button->setGeometry(x, 270, 24, 18);
        button->setIcon(glyphIcon(glyph));
        button->setIconSize(QSize(16, 12));
        button->setToolTip(QString::fromLatin1(hint));
        button->setFocusPolicy(Qt::NoFocus);
        tools << button;
        byName.insert(button->objectName(), button);
        onCommand(button, &QToolButton::clicked, handler);
    }
}

void TForm_list::createTaskPage()
{
    if (!parts.tasks)
        return;
    taskPanel = new TaskListPanel(*panels[1], *parts.tasks, this, parts.errors);
    nameControlsOf(*panels[1]);
    // The task file is read when its page is first shown; the clock's word may have come before.
    parts.errors.run([this] { taskPanel->LoadTaskList(); });
    taskPanel->showClockProblem(parts.companion.clockProblem());
}

void TForm_list::createDailyPanel()
{
    auto* panel = new QFrame(skinform);
    panel->setObjectName(QStringLiteral("Panelhide"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(171, 280, 295, 233);
    panel->hide();
    new DailyAutoPlayPanel(*panel, parts.daily, parts.errors);   // owned by the panel
    applyDialogStyle(*panel);
    fitCaptions(*panel);
    byName.insert(panel->objectName(), panel);
    hiddenDaily = panel;
}

QFrame& TForm_list::dailyPanel()
{
    if (!hiddenDaily)
        createDailyPanel();
    return *hiddenDaily;
}

void TForm_list::Timer2Timer() { parts.daily.rampTick(); }

bool TForm_list::openTaskEditor(const QString&, int row)
{
    // The mode is not shown: the dialog's caption is the same in both.
    TForm5 editor({parts.tasks->taskFile(), parts.daily, parts.page.dialogs, parts.page.files, parts.errors,
                   parts.programDirectory},
                  row, this);
    return editor.exec() == QDialog::Accepted;
}

void TForm_list::createAutoClosePage()
{
    if (!parts.autoClose)
        return;
    autoClosePanel = new AutoClosePanel(*panels[2], *parts.autoClose, parts.errors);
}

void TForm_list::nameControlsOf(QWidget& page)
{
    for (QWidget* child : page.findChildren<QWidget*>())
        if (!child->objectName().isEmpty())
            byName.insert(child->objectName(), child);
}

void TForm_list::armCountdown(int noticeSeconds, int minutes, int action)
{
    if (autoClosePanel)
        autoClosePanel->armCountdown(noticeSeconds, minutes, action);
}

void TForm_list::cancelLaunchCountdown()
{
    if (autoClosePanel)
        autoClosePanel->cancelLaunchCountdown();
}

void TForm_list::createAboutPage()
{
    QFrame* page = panels[3];
    placeLabel(page, QStringLiteral("Corvala"), {12, 12}, true);
    placeLabel(page, QStringLiteral("Version:1.26"), {12, 28}, true);
    const std::tuple<QPoint, QString, QString> links[] = {
        {{182, 12}, QStringLiteral("help.html"), ProductLinks::helpPage()},
        {{194, 28}, ProductLinks::feedbackAddress, "mailto:" + ProductLinks::feedbackAddress},
    };
    for (const auto& [at, text, target] : links) {
        QLabel* link = placeLabel(page, QStringLiteral("<a href=\"%1\" style=\"color: blue\">%2</a>").arg(target, text), at);
        link->setTextFormat(Qt::RichText);
        link->setCursor(Qt::PointingHandCursor);
        link->adjustSize();
        // This desktop's type may be wider than the page allows at that place:
        // the address then keeps to the page's right edge, whole.
        const int overflow = link->geometry().right() - (page->width() - 6);
        if (overflow > 0)
            link->move(std::max(0, at.x() - overflow), at.y());
        // Shell::open reports nothing, so a link that cannot be opened is silent.
        connect(link, &QLabel::linkActivated, this, [this](const QString& url) { parts.shell.open(url); });
    }
    auto* line = new QFrame(page);
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    line->setGeometry(2, 48, 291, 2);
    placeLabel(page, QStringLiteral("Music player and clock"), {120, 52});
    auto* ok = new QPushButton(QStringLiteral("&OK"), page);
    ok->setObjectName("OK");
    ok->setGeometry(222, 203, 65, 22);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    byName.insert("OK", ok);
}

void TForm_list::buildPage(Page page)
{
    const int index = int(page);
    if (built[index])
        return;
    built[index] = true;
    QFrame& panel = *panels[index];
    // The pages of settings and the about page wear the dialogs' style;
    // the playlist page is the black list itself.
    applyDialogStyle(panel);
    if (page == Page::Tasks)
        createTaskPage();
    else if (page == Page::AutoClose && autoClosePanel) {
        autoClosePanel->buildControls();
        nameControlsOf(panel);
    } else if (page == Page::About)
        createAboutPage();
    // The captions in the type of this desktop.
    fitCaptions(panel);
}

void TForm_list::FormCreate(const QString& launchPlaylist)
{
    parts.errors.run([&] { loadStartPlaylist(launchPlaylist); });
    if (taskPanel)
        parts.errors.run([this] { taskPanel->LoadTaskList(); });
    if (autoClosePanel)
        parts.errors.run([this] { autoClosePanel->FormCreate(); });
    parts.errors.run([this] { parts.daily.load(); });
}

void TForm_list::connectCompanion()
{
    parts.companion.connect();
    if (taskPanel)
        taskPanel->showClockProblem(parts.companion.clockProblem());
}

void TForm_list::loadStartPlaylist(const QString& launchPlaylist)
{
    runCommand([&] { logic.startPlaylist(launchPlaylist); });
}

void TForm_list::switchPage(Page page)
{
    buildFace();
    shownPage = page;
    const PageRow& row = pageTable[int(page)];
    filetimeshow->setText(QString::fromLatin1(row.title));
    filetimeshow->adjustSize();
    for (int i = 0; i < 4; ++i)
        tabs[i]->setChecked(i == row.tab);
    const int shown = int(page);
    buildPage(page);
    for (int i = 0; i < 4; ++i)
        panels[i]->setVisible(i == shown);
    for (QToolButton* tool : tools)
        tool->setVisible(row.tools);
    focusPage(*panels[shown]);
}

void TForm_list::focusPage(QWidget& panel)
{
    // The keyboard's place follows onto the page shown, at its first control.
    if (const QWidget* focus = focusWidget(); focus && panel.isAncestorOf(focus))
        return;
    for (QWidget* control : panel.findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(&panel) && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TForm_list::showWindow() { ApplicationWindows::showRestored(*this); }

void TForm_list::setVisible(bool visible)
{
    if (visible)
        buildFace();
    QWidget::setVisible(visible);
}

void TForm_list::showPlaylistPanel()
{
    showWindow();
    listClick();
}

void TForm_list::showAutoPlayPanel()
{
    showWindow();
    aboutClick();
}

void TForm_list::showAutoClosePanel()
{
    showWindow();
    acloseClick();
}

void TForm_list::showAboutPanel()
{
    showWindow();
    abClick();
}

void TForm_list::Botton_MinClick() { ApplicationWindows::minimize(); }

void TForm_list::syncList()
{
    if (!faceBuilt())
        return;   // the face takes the list when it is built
    names->sync();
    const int current = parts.page.playlist.displayIndex();
    if (current >= 0 && listbox_show->currentIndex().row() != current)
        listbox_show->selectionModel()->setCurrentIndex(names->index(current), QItemSelectionModel::NoUpdate);
    listbox_show->showCurrent();
}

QList<int> TForm_list::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : listbox_show->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TForm_list::selectRows(const QList<int>& rows)
{
    // Runs of rows as ranges, so that a long list is selected at once.
    QItemSelection selection;
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(names->index(rows[i]), names->index(rows[j]));
        i = j + 1;
    }
    listbox_show->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TForm_list::addSBtnClick() { runCommand([this] { logic.addFiles(); }); }
void TForm_list::delSBtnClick() { runCommand([this] { logic.deleteEntries(selectedRows()); }); }
void TForm_list::clrbtnClick() { runCommand([this] { logic.clearList(); }); }
void TForm_list::LoadSBtnClick() { runCommand([this] { logic.load(); }); }
void TForm_list::SaveSBtnClick() { logic.save(); }
void TForm_list::listbox_showDblClick() { runCommand([this] { logic.play(); }); }
void TForm_list::listbox_showDragDrop(int targetRow) { runCommand([&] { logic.moveCurrentEntry(targetRow); }); }
void TForm_list::DragFileProc(const QStringList& paths) { runCommand([&] { logic.dropFiles(paths); }); }

void TForm_list::SelectAllClick()
{
    if (names->rowCount() > 0)
        selectRows(PlaylistPage::allRows(names->rowCount()));
}

void TForm_list::InvertSelectClick()
{
    if (names->rowCount() > 0)
        selectRows(PlaylistPage::invertedRows(selectedRows(), names->rowCount()));
}

void TForm_list::AllTagsClick()
{
    runCommand([this] { logic.setNamesFromAllTags(!parts.page.playlist.namesFromAllTags()); });
}

void TForm_list::dragEnterEvent(QDragEnterEvent* event) { DroppedFiles::acceptDrag(*event); }

void TForm_list::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedFiles::take(*event);
    parts.errors.run([&] { DragFileProc(paths); });
}


