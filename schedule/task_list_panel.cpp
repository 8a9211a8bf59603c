#include "task_list_panel.h"

#include "dialog_style.h"
#include "error_loop.h"
#include "task_list_page.h"

#include <QEvent>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The value labels grow with their text. A start text too long for its line
// (a weekly task on every day) takes a second line in the page's type; only a
// text that two lines cannot hold is drawn smaller.
void setValue(QLabel* value, const QString& text, bool mayWrap = false)
{
    QFont font = value->font();
    font.setPixelSize(QFontInfo(value->parentWidget()->font()).pixelSize());
    value->setFont(font);
    value->setText(text);
    value->setWordWrap(false);
    value->adjustSize();
    const int room = value->parentWidget()->width() - value->x() - 6;
    if (mayWrap && value->width() > room) {
        value->setWordWrap(true);
        const int height = value->heightForWidth(room);
        if (height <= 2 * QFontMetrics(font).lineSpacing() + 2) {
            value->resize(room, height);
            return;
        }
        value->setWordWrap(false);
        value->adjustSize();
    }
    fitCaption(*value);
}

}

TaskListPanel::TaskListPanel(QFrame& panel, TaskListPage& logic, TaskEditorOpener* editor, ErrorLoop& errors)
    : QObject(&panel), logic(logic), editor(editor)
{
    // An entry about 13 pixels high, "Add New" within its 53-pixel button.
    panel.setFont(dialogFont(designTypePixels));
    placeLabel(&panel, QStringLiteral("Auto Playing Tasks List"), {11, 8}, true, "Label20");

    CheckListBox1 = new QListWidget(&panel);
    CheckListBox1->setObjectName("CheckListBox1");
    // 32 pixels shorter than the page's design, for the properties' third line
    // and a start text on two lines.
    CheckListBox1->setGeometry(8, 24, 231, 113);
    CheckListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    CheckListBox1->setUniformItemSizes(true);

    const std::tuple<QPushButton**, const char*, const char*, int, void (TaskListPanel::*)()> buttons[] = {
        {&Button1, "Button1", "Add New", 24, &TaskListPanel::Button1Click},
        {&Button2, "Button2", "Delete", 56, &TaskListPanel::Button2Click},
        {&Button3, "Button3", "Edit", 88, &TaskListPanel::Button3Click},
    };
    for (const auto& [button, name, text, y, handler] : buttons) {
        *button = new QPushButton(QString::fromLatin1(text), &panel);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setGeometry(240, y, 53, 25);
        (*button)->setAutoDefault(true);   // Enter presses the focused button, as Space does
        connect(*button, &QPushButton::clicked, this, errors.guard([this, handler = handler] { (this->*handler)(); }));
    }

    GroupBox1 = new QGroupBox(QStringLiteral("Selected Task Properties:"), &panel);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 144, 281, 81);
    // A value starts at its place, or just after its caption where this
    // desktop's type makes the caption wider.
    auto value = [this](const char* name, QLabel* caption, int x) {
        QLabel* shown = placeLabel(GroupBox1, QStringLiteral("None"), {x, caption->y()}, true, name);
        shown->move(std::max(x, caption->geometry().right() + 3), caption->y());
        return shown;
    };
    Label22 = value("Label22", placeLabel(GroupBox1, QStringLiteral("Start:"), {8, 16}, false, "Label21"), 34);
    Label23 = placeLabel(GroupBox1, QStringLiteral("Finished:"), {8, 32}, false, "Label23");
    Label26 = value("Label26", Label23, 52);
    Label27 = placeLabel(GroupBox1, QString(), {8, 48}, false, "Label27");
    for (QLabel* value : {Label22, Label26}) {
        // Qt's nearest to the system's application-workspace colour is the
        // dark shade an MDI area's background uses.
        QPalette palette = value->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Dark));
        value->setPalette(palette);
    }

    spreadDialogType(panel);
    fitCaptions(panel);
    // The selection, not the current row: the list's focus makes its first row
    // current with nothing selected, and the values say "None" until a selection.
    connect(CheckListBox1, &QListWidget::itemSelectionChanged, this, errors.guard([this] { CheckListBox1Click(); }));
    panel.installEventFilter(this);
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            errors.guard([this](QListWidgetItem* item) { CheckListBox1ClickCheck(item); }));
    connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, errors.guard([this] { CheckListBox1DblClick(); }));
}

void TaskListPanel::LoadTaskList()
{
    if (logic.LoadTaskList())
        fill();
}

void TaskListPanel::fill()
{
    filling = true;
    CheckListBox1->clear();
    for (int row = 0; row < logic.count(); ++row) {
        const TaskListPage::Entry entry = logic.entry(row);
        auto* item = new QListWidgetItem(entry.text, CheckListBox1);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // A damaged line is never run, so its mark cannot be ticked.
        if (!entry.damaged)
            flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
    filling = false;
}

int TaskListPanel::selectedRow() const
{
    const QList<QListWidgetItem*> selected = CheckListBox1->selectedItems();
    return selected.isEmpty() ? -1 : CheckListBox1->row(selected.first());
}

void TaskListPanel::CheckListBox1Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    logic.select(row);
    setValue(Label22, logic.startText(), true);
    setValue(Label26, logic.finishText());
    layOutProperties();
    showThirdLine();
}

void TaskListPanel::layOutProperties()
{
    const int finishedY = Label22->wordWrap() ? std::max(32, Label22->geometry().bottom() + 4) : 32;
    Label23->move(Label23->x(), finishedY);
    Label26->move(Label26->x(), finishedY);
    Label27->move(Label27->x(), finishedY + 16);
}

void TaskListPanel::showClockProblem(const std::optional<QString>& problem)
{
    clockProblem = problem;
    showThirdLine();
}

void TaskListPanel::showThirdLine()
{
    const QString text = clockProblem ? QStringLiteral("No task can play: %1").arg(*clockProblem) : logic.nextText();
    setValue(Label27, text);
    QString tip;
    if (clockProblem)
        tip = text;
    else if (logic.onlyWhileLoggedIn())
        tip = text + QStringLiteral("\nThe companion service ends when you log out."
                                    "\n\"loginctl enable-linger\" keeps it running (see the help).");
    Label27->setToolTip(tip);
}

bool TaskListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        logic.refresh();
        showThirdLine();
    }
    return QObject::eventFilter(watched, event);
}

void TaskListPanel::CheckListBox1ClickCheck(QListWidgetItem* item)
{
    if (filling)
        return;
    const int row = CheckListBox1->row(item);
    const bool checked = item->checkState() == Qt::Checked;
    // When the line cannot be switched or the file refuses the write, the mark
    // shows what the line still holds.
    const auto showLine = [this, item, row, checked] {
        if (logic.entry(row).checked == checked)
            return;
        filling = true;
        item->setCheckState(logic.entry(row).checked ? Qt::Checked : Qt::Unchecked);
        filling = false;
    };
    try {
        logic.setChecked(row, checked);
    } catch (...) {
        showLine();
        throw;
    }
    showThirdLine();
    showLine();
}

void TaskListPanel::Button1Click()
{
    const int row = selectedRow();
    if (editor && logic.addNew(*editor))
        showStored(row);
}

void TaskListPanel::Button2Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    logic.remove(row);   // a refused write leaves the row where it was
    // No row is selected after it, and the values keep the deleted task's, so
    // the selection handler does not run.
    const QSignalBlocker quiet(CheckListBox1);
    filling = true;
    delete CheckListBox1->takeItem(row);
    CheckListBox1->setCurrentRow(-1);
    filling = false;
    showThirdLine();   // no next time of a task that is gone
}

void TaskListPanel::Button3Click()
{
    const int row = selectedRow();
    if (editor && logic.edit(row, *editor))
        showStored(row);
}

void TaskListPanel::showStored(int selectedBefore)
{
    fill();
    if (selectedBefore < 0 || selectedBefore >= CheckListBox1->count())
        return;
    CheckListBox1->setCurrentRow(selectedBefore);   // runs the selection handler
}
