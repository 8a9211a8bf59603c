#include "auto_close_panel.h"

#include "dialog_style.h"
#include "error_loop.h"
#include "power_action.h"
#include "t_form3.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

constexpr int countdownTickMs = 1000;

// A box keeps a text that is no number, as an emptied one, for the user to put right.
void showNumber(QSpinBox* box, const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && box->text() != text)
        box->setValue(value);
}

void label(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(at);
    l->adjustSize();
}

}

AutoClosePanel::AutoClosePanel(QFrame& panel, AutoCloseParts& parts, ErrorLoop& errors)
    : QObject(&panel),
      frame(panel),
      parts(parts),
      errors(errors),
      window(*panel.window()),
      logic({parts.settingsFile, timerSwitch, parts.indicator, parts.clock, *this})
{
    Timer1.setInterval(countdownTickMs);
    connect(&Timer1, &QTimer::timeout, this, errors.guard([this] { Timer1Timer(); }));
    window.installEventFilter(this);
}

void AutoClosePanel::buildControls()
{
    if (controlsBuilt())
        return;
    createControls(frame);
    connectControls();
    showControls();
}

void AutoClosePanel::createControls(QFrame& panel)
{
    panel.setFont(dialogFont(designTypePixels));

    CheckBox1 = place(new QCheckBox(QStringLiteral("Allows auto"), &panel), "CheckBox1", {40, 20, 81, 17});
    sdbox2 = place(new QComboBox(&panel), "sdbox2", {136, 18, 97, 21});
    for (const QString& name : powerActionNames)
        sdbox2->addItem(name);
    RadioButton1 = place(new QRadioButton(QStringLiteral("Specified time:"), &panel), "RadioButton1", {40, 54, 89, 17});
    DateTimePicker2 = place(new QTimeEdit(&panel), "DateTimePicker2", {136, 52, 97, 21});
    DateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    RadioButton2 = place(new QRadioButton(QStringLiteral("Count down:"), &panel), "RadioButton2", {40, 88, 81, 17});
    auto* group = new QButtonGroup(this);
    group->addButton(RadioButton1);
    group->addButton(RadioButton2);
    Edit2 = place(new QSpinBox(&panel), "Edit2", {121, 85, 40, 22});
    Edit2->setRange(0, AutoCloseControls::maxMinutes);
    label(&panel, "Label13", QStringLiteral("mins"), {160, 89});
    label(&panel, "Label7", QStringLiteral("Notice:"), {40, 118});
    Edit1 = place(new QSpinBox(&panel), "Edit1", {81, 115, 41, 22});
    Edit1->setRange(0, AutoCloseControls::maxSeconds);
    label(&panel, "Label12", QStringLiteral("secs"), {123, 118});
    SpeedButton3 = place(new QPushButton(QStringLiteral("OK"), &panel), "SpeedButton3", {222, 203, 65, 22});
    spreadDialogType(panel);
}

void AutoClosePanel::connectControls()
{
    connect(SpeedButton3, &QPushButton::clicked, this, errors.guard([this] { SpeedButton3Click(); }));
}

void AutoClosePanel::takeControls()
{
    if (!controlsBuilt())
        return;
    AutoCloseControls& c = logic.controls;
    c.allowsAuto = CheckBox1->isChecked();
    c.action = sdbox2->currentIndex();
    c.specifiedTime = RadioButton1->isChecked();
    c.time = DateTimePicker2->time();
    // The boxes' texts as they stand, an empty one too.
    c.minutes = Edit2->text();
    c.notice = Edit1->text();
}

void AutoClosePanel::showControls()
{
    if (!controlsBuilt())
        return;
    const AutoCloseControls& c = logic.controls;
    CheckBox1->setChecked(c.allowsAuto);
    sdbox2->setCurrentIndex(c.action);
    (c.specifiedTime ? RadioButton1 : RadioButton2)->setChecked(true);
    DateTimePicker2->setTime(c.time);
    showNumber(Edit2, c.minutes);
    showNumber(Edit1, c.notice);
}

template <typename Command>
void AutoClosePanel::thenShow(Command command)
{
    takeControls();
    struct Refresh {
        AutoClosePanel* panel;
        ~Refresh() { panel->showControls(); }
    } refresh{this};
    command();
}

void AutoClosePanel::FormCreate() { thenShow([this] { logic.FormCreate(); }); }
void AutoClosePanel::FormShow() { thenShow([this] { logic.FormShow(); }); }
void AutoClosePanel::FormClose() { thenShow([this] { logic.FormClose(); }); }
void AutoClosePanel::Timer1Timer() { thenShow([this] { logic.countdownTick(); }); }

void AutoClosePanel::armCountdown(int noticeSeconds, int minutes, int action)
{
    thenShow([&] { logic.armCountdown(noticeSeconds, minutes, action); });
}

void AutoClosePanel::resumeLaunchCountdown(const AutoClosePage::LaunchCountdown& countdown)
{
    thenShow([&] { logic.resumeLaunchCountdown(countdown); });
}

void AutoClosePanel::cancelLaunchCountdown()
{
    if (notice)
        notice->Button2Click();
    thenShow([this] { logic.cancelLaunchCountdown(); });
}

void AutoClosePanel::SpeedButton3Click()
{
    thenShow([this] { logic.SpeedButton3Click(); });
    window.hide();
}

bool AutoClosePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own showing and hiding, not the desktop's minimising and restoring.
    if (watched == &window && !event->spontaneous()) {
        if (event->type() == QEvent::Show)
            errors.run([this] { FormShow(); });
        else if (event->type() == QEvent::Hide)
            errors.run([this] { FormClose(); });
    }
    return QObject::eventFilter(watched, event);
}

void AutoClosePanel::openShutdownDialog(const QString& actionName, int noticeSeconds)
{
    showControls();   // "Allows auto" is cleared before the dialog is up
    TForm3 dialog(parts.shutdown, errors, actionName, noticeSeconds);
    notice = &dialog;
    dialog.exec();
}
