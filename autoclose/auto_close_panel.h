#pragma once

#include "auto_close_page.h"
#include "shutdown_notice.h"
#include "timer_switch.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class TForm3;

class AutoCloseIndicator;
class Clock;
class ErrorLoop;
class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

// What the auto-close page needs beyond the playlist window.
struct AutoCloseParts {
    QString settingsFile;   // auto.ini
    AutoCloseIndicator& indicator;
    const Clock& clock;
    ShutdownParts shutdown;
};

// The auto-close page's controls inside the playlist window's `Panel2` and the
// countdown's `Timer1`; its handlers keep the names of their controls and
// events and hand the work to `AutoClosePage`. It follows its window's
// showing and hiding, and opens the shutdown dialog when the countdown fires.
// The countdown and the settings run from the start; the controls are made
// when the page is first shown, and until then the logic alone holds what they would show.
class AutoClosePanel : public QObject, private ShutdownDialogOpener {
    Q_OBJECT

public:
    AutoClosePanel(QFrame& panel, AutoCloseParts& parts, ErrorLoop& errors);

    // The page's controls, made once, showing what the logic holds.
    void buildControls();
    bool controlsBuilt() const { return CheckBox1 != nullptr; }

    void FormCreate();
    void FormShow();
    void FormClose();
    void SpeedButton3Click();
    void Timer1Timer();
    void armCountdown(int noticeSeconds, int minutes, int action);
    // A new launch: the earlier one's countdown stops, and a shutdown notice
    // that counts down closes as its Cancel does, so that no earlier power
    // action cuts the new task off.
    void cancelLaunchCountdown();
    void resumeLaunchCountdown(const AutoClosePage::LaunchCountdown& countdown);
    bool noticeOpen() const { return !notice.isNull(); }

    const AutoClosePage& page() const { return logic; }

    QTimer Timer1;
    QCheckBox* CheckBox1 = nullptr;
    QComboBox* sdbox2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QTimeEdit* DateTimePicker2 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QSpinBox* Edit2 = nullptr;
    QSpinBox* Edit1 = nullptr;
    QPushButton* SpeedButton3 = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void openShutdownDialog(const QString& actionName, int noticeSeconds) override;
    void createControls(QFrame& panel);
    void connectControls();
    // The logic works on what the controls show, and they show what it did.
    void takeControls();
    void showControls();
    template <typename Command>
    void thenShow(Command command);

    QFrame& frame;
    AutoCloseParts& parts;
    ErrorLoop& errors;
    QWidget& window;
    QtTimerSwitch timerSwitch{Timer1};
    AutoClosePage logic;
    QPointer<TForm3> notice;
};
