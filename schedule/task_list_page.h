#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Clock;
class RestartRequest;
class TaskEditorOpener;
class TaskFile;
class UserLinger;

// The task page of the playlist window, with no widget. The task file's lines
// are the hidden list of lines (`ListBox1`); a task is known by its row.
class TaskListPage {
public:
    struct Entry {
        QString text;   // the title, marked when the line is damaged
        bool checked = false;
        bool damaged = false;
    };

    // Without a clock the system's tells the next time; without `linger` the
    // next time says nothing of logging out.
    TaskListPage(TaskFile& file, RestartRequest& restart, const Clock* clock = nullptr,
                 const UserLinger* linger = nullptr);

    TaskFile& taskFile() { return file; }

    // False when the file is missing or unreadable: nothing changed.
    bool LoadTaskList();
    int count() const;
    Entry entry(int row) const;

    // The selection handler's texts; "None" until a task was selected.
    const QString& startText() const { return start; }
    const QString& finishText() const { return finish; }
    // When the selected task plays next, as the companion reckons it; empty
    // until a task was selected and after it was deleted.
    const QString& nextText() const { return next; }
    void select(int row);
    // The next time of the selected task anew, as after a tick or a skip.
    void refreshNext();
    // The page shown again: the user's lingering read anew, then the next time.
    void refresh();
    // The companion ends when the user logs out, so the next time says that
    // tasks play only while the user is logged in.
    bool onlyWhileLoggedIn() const { return lingering.has_value() && !*lingering; }

    // False (nothing written, no restart) when the row cannot be switched.
    bool setChecked(int row, bool checked);
    void remove(int row);
    // True when the editor, which the page's window opens, stored the task:
    // the list was loaded again from the file and the companion's restart asked for.
    bool addNew(TaskEditorOpener& editor);
    bool edit(int row, TaskEditorOpener& editor);

private:
    bool afterEditor(bool saved);

    TaskFile& file;
    RestartRequest& restart;
    const Clock* clock;
    const UserLinger* linger;
    // Read when the page is shown, not at each selection, nor at a start that
    // only plays a task: the ask goes to the system bus.
    std::optional<bool> lingering;
    int selected = -1;
    QString next;
    QString start = QStringLiteral("None");
    QString finish = QStringLiteral("None");
};

// The start text of a line's 17 fields; nothing when no form matches or a
// date does not convert.
std::optional<QString> taskStartText(const QStringList& fields);
// The finish text; nothing when a number does not convert or the action index is out of range.
std::optional<QString> taskFinishText(const QStringList& fields);
