#pragma once

#include <QString>

// Opens the task editor modally. `mode` is "New Scheduled Task" or "Edit
// Scheduled Task"; `row` is the task being edited, -1 for a new one.
class TaskEditorOpener {
public:
    virtual ~TaskEditorOpener() = default;
    virtual void openTaskEditor(const QString& mode, int row) = 0;
};
