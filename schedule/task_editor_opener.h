#pragma once

#include <QString>

// Opens the task editor modally. `mode` is "New Scheduled Task" or "Edit
// Scheduled Task"; `row` is the task being edited, -1 for a new one. True when
// the editor stored the task.
class TaskEditorOpener {
public:
    static inline const QString newMode = QStringLiteral("New Scheduled Task");
    static inline const QString editMode = QStringLiteral("Edit Scheduled Task");

    virtual ~TaskEditorOpener() = default;
    virtual bool openTaskEditor(const QString& mode, int row) = 0;
};
