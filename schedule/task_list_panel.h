#pragma once

#include <QObject>
#include <QString>
#include <optional>

class ErrorLoop;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TaskEditorOpener;
class TaskListPage;

// The task page's controls inside the playlist window's `Panel1`; its handlers
// keep the names of their controls and events and hand the work to `TaskListPage`.
class TaskListPanel : public QObject {
    Q_OBJECT

public:
    // Without an editor Add New and Edit do nothing.
    TaskListPanel(QFrame& panel, TaskListPage& logic, TaskEditorOpener* editor, ErrorLoop& errors);

    void LoadTaskList();
    void CheckListBox1Click();
    void CheckListBox1ClickCheck(QListWidgetItem* item);
    void CheckListBox1DblClick() { Button3Click(); }
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // When no companion can start a task, the third line says why instead of
    // a next time that will not come.
    void showClockProblem(const std::optional<QString>& problem);

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;   // when the selected task plays next, or why no task will

protected:
    // The page shown: the next time anew, since a run may have come or been skipped meanwhile.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void showThirdLine();
    // The finish and next lines under the start text, which may take two lines.
    void layOutProperties();
    int selectedRow() const;
    // After the editor stored a task: the list anew, the row selected before selected again.
    void showStored(int selectedBefore);

    TaskListPage& logic;
    TaskEditorOpener* editor;
    bool filling = false;
    std::optional<QString> clockProblem;
};
