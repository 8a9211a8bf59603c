#include "task_list_page.h"

#include "clock.h"
#include "last_run.h"
#include "next_run_text.h"
#include "restart_request.h"
#include "task_editor_opener.h"
#include "task_file.h"
#include "user_linger.h"
#include "wake_note.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <array>

namespace {

std::optional<QDate> dateOf(int year, const QString& month, const QString& day)
{
    bool monthOk = false, dayOk = false;
    const QDate date(year, month.toInt(&monthOk), day.toInt(&dayOk));
    if (!monthOk || !dayOk || !date.isValid())
        return std::nullopt;
    return date;
}

}

std::optional<QString> taskStartText(const QStringList& fields)
{
    if (fields.size() < 17)
        return std::nullopt;
    const QString& time = fields[1];
    const QString& freq = fields[2];
    const QLocale locale;
    if (freq.startsWith(QLatin1String("20"))) {
        const QStringList parts = freq.split('-');
        bool yearOk = false;
        const int year = parts.value(0).toInt(&yearOk);
        const auto date = parts.size() == 3 && yearOk ? dateOf(year, parts[1], parts[2]) : std::nullopt;
        if (!date)
            return std::nullopt;
        return "Only at " + time + " on " + locale.toString(*date, QStringLiteral("MMM d,yyyy"));
    }
    if (freq.startsWith(QLatin1String("EveryY"))) {
        const QStringList parts = freq.mid(QStringLiteral("EveryYear-").size()).split('-');
        // A date of 2005, so February 29 never forms one.
        const auto date = parts.size() == 2 ? dateOf(2005, parts[0], parts[1]) : std::nullopt;
        if (!date)
            return std::nullopt;
        return "Annualy at " + time + " on " + locale.toString(*date, QStringLiteral("MMM d"));
    }
    if (freq.startsWith(QLatin1String("EveryM")))
        return "Monthly at " + time + " on " + freq.mid(11);
    if (freq == QLatin1String("EveryDay"))
        return "everyday at " + time;
    if (freq.isEmpty()) {
        // Sunday first, as the fields 10, 4 .. 9.
        static const std::array<std::pair<int, const char*>, 7> days = {
            {{9, "Sun"}, {3, "Mon"}, {4, "Tues"}, {5, "Wed"}, {6, "Thurs"}, {7, "Fri"}, {8, "Sat"}}};
        QString text = "weekly at " + time + " on ";
        for (const auto& [field, name] : days)
            if (fields[field] == QLatin1String(name))
                text += QLatin1String(name) + QLatin1Char(' ');
        return text;
    }
    return std::nullopt;
}

std::optional<QString> taskFinishText(const QStringList& fields)
{
    if (fields.size() < 17)
        return std::nullopt;
    QString action = QStringLiteral("Stop");
    if (fields[11] != QLatin1String("-1")) {
        bool ok = false;
        const int index = fields[11].toInt(&ok);
        if (!ok || !isPowerActionIndex(index))
            return std::nullopt;
        action = powerActionName(index);
    }
    if (fields[10] == QLatin1String("-1"))
        return QStringLiteral("None");
    bool ok = false;
    fields[10].toInt(&ok);
    if (!ok)
        return std::nullopt;
    return action + " after " + fields[10] + " mins";
}

TaskListPage::TaskListPage(TaskFile& file, RestartRequest& restart, const Clock* clock, const UserLinger* linger)
    : file(file), restart(restart), clock(clock), linger(linger)
{
}

bool TaskListPage::LoadTaskList() { return file.load(); }

void TaskListPage::refresh()
{
    lingering = linger ? linger->lingers() : std::nullopt;
    refreshNext();
}

int TaskListPage::count() const { return int(file.count()); }

TaskListPage::Entry TaskListPage::entry(int row) const
{
    const TaskLine line = file.task(row);
    QString text = line.record.title;
    if (line.damaged)
        text += QStringLiteral(" (damaged)");
    return {text, line.listChecked, line.damaged};
}

void TaskListPage::select(int row)
{
    if (row < 0 || row >= count())
        return;
    selected = row;
    refreshNext();
    const QStringList fields = splitTaskLine(file.lines().at(row));
    // An error ends the handler: what was set so far stays.
    if (fields.size() < 17)
        return;
    const QString& freq = fields[2];
    const bool matchesForm = freq.startsWith(QLatin1String("20")) || freq.startsWith(QLatin1String("EveryY"))
                             || freq.startsWith(QLatin1String("EveryM")) || freq == QLatin1String("EveryDay")
                             || freq.isEmpty();
    const auto startText = taskStartText(fields);
    if (startText)
        start = *startText;
    else if (matchesForm)
        return;
    if (const auto finishText = taskFinishText(fields))
        finish = *finishText;
}

void TaskListPage::refreshNext()
{
    if (selected < 0 || selected >= count())
        return;
    const QByteArray& line = file.lines().at(selected);
    const TaskLine task = readTaskLine(line);
    // The companion runs only the ticked lines that are whole.
    if (!task.listChecked) {
        next = QStringLiteral("Next: never");
        return;
    }
    const QDateTime now = clock ? clock->now() : QDateTime::currentDateTime();
    const QString directory = QFileInfo(file.path()).path();
    next = nextRunText(task.record, now.toUTC(), QTimeZone::systemTimeZone(),
                       LastRun::settledAt(directory, taskKey(line)), {WakeNote::wakes(directory), onlyWhileLoggedIn()});
}

bool TaskListPage::setChecked(int row, bool checked)
{
    if (row < 0 || row >= count() || !file.setEnabled(row, checked))
        return false;
    if (row == selected)
        refreshNext();
    restart.requestRestart();
    return true;
}

void TaskListPage::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    file.remove(row);   // a refused write throws with nothing changed
    // The next line stays with the task it was shown for, and says nothing of one that is gone.
    if (row == selected) {
        selected = -1;
        next.clear();
    } else if (row < selected) {
        --selected;
    }
}

bool TaskListPage::addNew(TaskEditorOpener& editor)
{
    return afterEditor(editor.openTaskEditor(TaskEditorOpener::newMode, -1));
}

bool TaskListPage::edit(int row, TaskEditorOpener& editor)
{
    return count() > 0 && row >= 0 && row < count()
           && afterEditor(editor.openTaskEditor(TaskEditorOpener::editMode, row));
}

bool TaskListPage::afterEditor(bool saved)
{
    if (saved) {
        LoadTaskList();
        restart.requestRestart();
    }
    return saved;
}
