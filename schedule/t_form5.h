#pragma once

#include "create_playlist.h"
#include "task_editor.h"

#include <QDialog>

class DailyAutoPlay;
class ErrorLoop;
class FileDialogs;
class PlaylistFiles;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class TaskFile;

struct Form5Parts {
    TaskFile& tasks;
    DailyAutoPlay& daily;
    FileDialogs& dialogs;
    const PlaylistFiles& files;
    ErrorLoop& errors;
    QString programDirectory;
};

// "Auto Playing Task": one scheduled task, new (row -1) or the one at `row`.
// A fresh instance for each opening; the handlers hand the work to `TaskEditor`.
class TForm5 : public QDialog, private PlaylistFieldTarget {
    Q_OBJECT

public:
    TForm5(Form5Parts parts, int row, QWidget* parent = nullptr);

    void RadioButtonClick();
    void CheckBox1Click();
    void TrackBar1Change();
    void Button1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn2Click();

    QLineEdit* ettitle;
    QRadioButton* RadioButton5;   // Every Day
    QRadioButton* RadioButton2;   // Once
    QDateEdit* DateTimePicker1;
    QRadioButton* RadioButton4;   // Monthly
    QLabel* monthlyDayLabel;
    QComboBox* ComboBox8;
    QRadioButton* RadioButton3;   // Annualy
    QLabel* annualDayLabel;
    QComboBox* ComboBox10;
    QLabel* annualMonthLabel;
    QComboBox* ComboBox11;
    QRadioButton* RadioButton1;   // Weekly
    QCheckBox* CheckBox2;         // Mon .. Sun: CheckBox2 .. CheckBox8
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox8;
    QTimeEdit* TimeP1;
    QCheckBox* CheckBox1;         // Finished after
    QSpinBox* et1;
    QCheckBox* cb3;
    QComboBox* sdbox;
    QLabel* noticeLabel;
    QSpinBox* et2;
    QLabel* secsLabel;
    QSpinBox* et3;
    QSlider* TrackBar1;
    QLabel* Label14;
    QPushButton* Button1;         // TEST / STOP
    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QCheckBox* CheckBox9;
    QPushButton* BitBtn1;         // Cancel
    QPushButton* BitBtn2;         // OK

    // The controls in their focus order.
    QList<QWidget*> focusOrder() const;

private:
    void setPlaylistPath(const QString& path) override;
    void createControls();
    void createFrequencyRows();
    void createOptionRows();
    void createBottomRows();
    void connectHandlers();
    QList<QCheckBox*> dayBoxes() const;
    void layOutDays();
    void showFields(const TaskEditorFields& fields);
    TaskEditorFields readFields() const;

    Form5Parts parts;
    TaskEditor editor;
};
