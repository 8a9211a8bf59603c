#pragma once

#include "auto_close_arming.h"
#include "playlist_page.h"
#include "playlist_pages.h"
#include "task_editor_opener.h"

#include <QHash>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class AutoClosePanel;
class CompanionService;
class DailyAutoPlay;
class ErrorLoop;
class PlaylistNamesModel;
class PlaylistView;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QToolButton;
class RestartRequest;
class Shell;
class TSkinCheckBox;
class TSkinEngine;
class TSkinForm;
class TaskListPage;
class TaskListPanel;
struct AutoCloseParts;

struct PlaylistWindowParts {
    PlaylistPage::Parts page;
    TSkinEngine& skin;   // the skin store both windows draw from
    Shell& shell;
    CompanionService& companion;
    ErrorLoop& errors;
    QString programDirectory;
    // The hidden daily panel's logic, whose ramp the task editor's TEST drives.
    DailyAutoPlay& daily;
    // The task page's logic; without it the page stays empty.
    TaskListPage* tasks = nullptr;
    // What the auto-close page needs; without it the page stays empty and nothing arms.
    AutoCloseParts* autoClose = nullptr;
    // The face (picture, list, tabs and tool buttons) made at buildFace() or
    // when first shown, not at construction: the start's first frame does not wait for it.
    bool faceLater = false;
};

// The playlist window: the playlist page, the task, auto-close and about
// pages behind tab buttons, and the hidden daily auto-play panel. Its handlers
// keep the names of their controls and events and hand the work to `PlaylistPage`.
// A page other than the playlist is built when it is first shown; what runs
// from the start (the auto-close countdown, the daily settings and their ramp)
// lives outside the pages' controls.
class TForm_list : public QWidget, public PlaylistPages, public AutoCloseArming, public TaskEditorOpener {
    Q_OBJECT

public:
    enum class Page { Playlist, Tasks, AutoClose, About };

    explicit TForm_list(PlaylistWindowParts parts);
    ~TForm_list() override;

    // The creation step: the start playlist (a launch playlist, empty for
    // none, imported first), the task list, the daily settings.
    void FormCreate(const QString& launchPlaylist);
    // The creation step's end, once the window is shown: the companion
    // service connected (installed or started when missing).
    void connectCompanion();
    // The start playlist of the creation step, also for a launch that comes later.
    void loadStartPlaylist(const QString& launchPlaylist);
    // Makes the face once, with the list as it is then.
    void buildFace();
    bool faceBuilt() const { return listbox_show != nullptr; }
    // Whichever way the window is shown, its face is made first.
    void setVisible(bool visible) override;

    // PlaylistPages: shown, brought forward, then the page switched.
    void showWindow() override;
    void showPlaylistPanel() override;
    void showAutoPlayPanel() override;
    void showAutoClosePanel() override;
    void showAboutPanel() override;

    // AutoCloseArming: the auto-close page's countdown (`Timer1`).
    void armCountdown(int noticeSeconds, int minutes, int action) override;
    // Before a launch that arrives while the player runs.
    void cancelLaunchCountdown();
    AutoClosePanel* autoClosePage() const { return autoClosePanel; }

    // TaskEditorOpener: "Auto Playing Task", modal over this window.
    bool openTaskEditor(const QString& mode, int row) override;

    // The daily panel's fade-in ramp, every 10 s while it runs: the daily logic's timer.
    QTimer& Timer2;
    void Timer2Timer();

    // Handlers, named after their control and event.
    void listClick() { switchPage(Page::Playlist); }
    void aboutClick() { switchPage(Page::Tasks); }
    void abClick() { switchPage(Page::About); }
    void acloseClick() { switchPage(Page::AutoClose); }
    void Button_exitClick() { hide(); }
    void Botton_MinClick();
    void addSBtnClick();
    void delSBtnClick();
    void clrbtnClick();
    void LoadSBtnClick();
    void SaveSBtnClick();
    void SelectAllClick();
    void InvertSelectClick();
    // "Names From All Tags", the check item at the end of the context menu.
    void AllTagsClick();
    void listbox_showDblClick();
    void listbox_showDragDrop(int targetRow);
    void DragFileProc(const QStringList& paths);

    Page page() const { return shownPage; }
    // Whether the page's controls were made: a page nobody opened has none.
    bool pageBuilt(Page page) const { return built[int(page)]; }
    // The hidden daily panel (`Panelhide`), made at its first use: no command shows it.
    QFrame& dailyPanel();
    PlaylistView* listbox_show = nullptr;
    QMenu* PopupMenu1 = nullptr;
    // A control by its name, for tests and the tools that picture the window.
    QWidget* control(const QString& name) const;
    QAction* menuItem(const QString& caption) const;
    // Takes the playlist's names into the display list, with its current entry.
    void syncList();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    template <typename Sender, typename Signal>
    void onCommand(Sender* sender, Signal signal, void (TForm_list::*handler)());
    void runCommand(const std::function<void()>& command);
    void createControls();
    void createTabButtons();
    void createPages();
    void createToolButtons();
    void createList();
    void createTaskPage();
    // The page's named controls become reachable through control().
    void nameControlsOf(QWidget& page);
    void createDailyPanel();
    void createAutoClosePage();
    void createAboutPage();
    void buildPage(Page page);
    void switchPage(Page page);
    void focusPage(QWidget& panel);
    QList<int> selectedRows() const;
    void selectRows(const QList<int>& rows);

    PlaylistWindowParts parts;
    PlaylistPage logic;
    TSkinForm* skinform = nullptr;
    QLabel* filetimeshow = nullptr;
    TSkinCheckBox* tabs[4] = {};
    QFrame* panels[4] = {};   // indexed by Page
    bool built[4] = {true, false, false, false};
    QFrame* hiddenDaily = nullptr;
    QList<QToolButton*> tools;
    PlaylistNamesModel* names = nullptr;
    QHash<QString, QWidget*> byName;
    Page shownPage = Page::Playlist;
    TaskListPanel* taskPanel = nullptr;   // its editor is this window's
    AutoClosePanel* autoClosePanel = nullptr;
};
