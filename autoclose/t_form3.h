#pragma once

#include "shutdown_notice.h"
#include "timer_switch.h"

#include <QDialog>
#include <QTimer>

class ErrorLoop;
class QLabel;
class QPushButton;

// The shutdown dialog: warns of the coming power action, counts the notice
// down once a second, then stops playback, acts and ends the program. It
// stays on top of other windows and never takes the keyboard focus.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    TForm3(ShutdownParts& parts, ErrorLoop& errors, const QString& actionName, int noticeSeconds,
           QWidget* parent = nullptr);

    void Timer1Timer();
    void Button1Click();   // the action button
    void Button2Click();   // "Cancel"

    const ShutdownNotice& notice() const { return logic; }

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTimer Timer1;

    // Closing it any way stops the countdown.
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QtTimerSwitch timerSwitch{Timer1};
    ShutdownNotice logic;
};
