#pragma once

#include <QObject>

class DailyAutoPlay;
class ErrorLoop;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimeEdit;
struct DailySettings;

// The daily auto-play panel's controls (`Panelhide`); every change goes to
// `DailyAutoPlay` at once, and what it changes (the editor's TEST) shows here.
class DailyAutoPlayPanel : public QObject {
    Q_OBJECT

public:
    DailyAutoPlayPanel(QFrame& panel, DailyAutoPlay& logic, ErrorLoop& errors);

    void rbClick();
    void TrackBar1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();

    QTimeEdit* DateTimePicker1;
    QCheckBox* w[8];   // w0 "All", w1 Sunday .. w7 Saturday
    QRadioButton* rb1;
    QSpinBox* et1;
    QRadioButton* rb2;
    QCheckBox* cb3;
    QComboBox* sdbox;
    QLabel* Label10;
    QSpinBox* et2;
    QLabel* Label4;
    QSpinBox* et3;
    QSlider* TrackBar1;
    QLabel* Label6;
    QPushButton* SpeedButton2;   // TEST / STOP
    QPushButton* SpeedButton1;   // OK

private:
    void createControls();
    void connectControls(ErrorLoop& errors);
    void showSettings();
    DailySettings readControls() const;
    void controlsChanged();

    QFrame& panel;
    DailyAutoPlay& logic;
    bool showing = false;
};
