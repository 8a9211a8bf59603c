#include "t_form5.h"

#include "daily_auto_play.h"
#include "dialog_fit.h"
#include "dialog_style.h"
#include "glyph_icon.h"
#include "error_loop.h"
#include "file_dialogs.h"
#include "t_form6.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

namespace {

QComboBox* numberBox(QWidget* parent, const char* name, QRect bounds, int last)
{
    auto* box = place(new QComboBox(parent), name, bounds);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n <= last; ++n)
        box->addItem(QString::number(n));
    return box;
}

QSpinBox* spinBox(QWidget* parent, const char* name, QRect bounds, int low, int high, int value)
{
    auto* box = place(new QSpinBox(parent), name, bounds);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}


}

TForm5::TForm5(Form5Parts parts, int row, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      parts(parts),
      editor(parts.tasks, parts.daily, row, parts.programDirectory)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Auto Playing Task"));
    setFixedSize(384, 466);
    setFont(dialogFont(designTypePixels));
    createControls();
    applyDialogStyle(*this, QStringLiteral("QCheckBox[weekday=\"true\"] { spacing: 2px; }"
                                           "QCheckBox[weekend=\"true\"] { color: red; }"));
    spreadDialogType(*this);
    layOutDays();
    fitCaptions(*this);
    connectHandlers();
    showFields(editor.fields);
    fitToScreen(*this);
}

void TForm5::createControls()
{
    placeLabel(this, QStringLiteral("Task Title:"), {8, 35});
    ettitle = place(new QLineEdit(this), "ettitle", {72, 32, 300, 21});
    createFrequencyRows();
    createOptionRows();
    createBottomRows();
    const QList<QWidget*> order = focusOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TForm5::createFrequencyRows()
{
    placeLabel(this, QStringLiteral("Frequency:"), {8, 66});
    const auto radio = [this](const char* name, const char* caption, int y) {
        return place(new QRadioButton(QString::fromLatin1(caption), this), name, {72, y, 80, 19});
    };
    RadioButton5 = radio("RadioButton5", "Every Day", 64);
    RadioButton2 = radio("RadioButton2", "Once", 88);
    DateTimePicker1 = place(new QDateEdit(this), "DateTimePicker1", {160, 87, 100, 21});
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePicker1->setCalendarPopup(true);
    RadioButton4 = radio("RadioButton4", "Monthly", 112);
    monthlyDayLabel = placeLabel(this, QStringLiteral("Day:"), {160, 115});
    ComboBox8 = numberBox(this, "ComboBox8", {190, 111, 52, 21}, 31);
    RadioButton3 = radio("RadioButton3", "Annualy", 136);
    annualDayLabel = placeLabel(this, QStringLiteral("Day:"), {160, 139});
    ComboBox10 = numberBox(this, "ComboBox10", {190, 135, 52, 21}, 31);
    annualMonthLabel = placeLabel(this, QStringLiteral("Month:"), {252, 139});
    ComboBox11 = numberBox(this, "ComboBox11", {292, 135, 52, 21}, 12);
    RadioButton1 = radio("RadioButton1", "Weekly", 160);
    RadioButton5->setChecked(true);

    const std::pair<QCheckBox**, const char*> days[] = {
        {&CheckBox2, "Mon"}, {&CheckBox3, "Tues"}, {&CheckBox4, "Wed"}, {&CheckBox5, "Thurs"},
        {&CheckBox6, "Fri"}, {&CheckBox7, "Sat"},  {&CheckBox8, "Sun"},
    };
    int number = 2;
    for (const auto& [box, caption] : days) {
        const QByteArray name = "CheckBox" + QByteArray::number(number++);
        *box = place(new QCheckBox(QString::fromLatin1(caption), this), name.constData(), {72, 184, 44, 19});
    }
    for (QCheckBox* day : dayBoxes())
        day->setProperty("weekday", true);
    for (QCheckBox* weekend : {CheckBox7, CheckBox8})
        weekend->setProperty("weekend", true);

    placeLabel(this, QStringLiteral("Start Time:"), {8, 217});
    TimeP1 = place(new QTimeEdit(this), "TimeP1", {72, 214, 90, 21});
    TimeP1->setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

void TForm5::createOptionRows()
{
    placeLabel(this, QStringLiteral("Options:"), {8, 254});
    CheckBox1 = place(new QCheckBox(QStringLiteral("Finished after"), this), "CheckBox1", {72, 252, 100, 19});
    et1 = spinBox(this, "et1", {176, 251, 70, 21}, 1, 999999, 30);
    placeLabel(this, QStringLiteral("mins"), {250, 254});

    cb3 = place(new QCheckBox(QStringLiteral("Enabled"), this), "cb3", {72, 288, 66, 19});
    sdbox = place(new QComboBox(this), "sdbox", {140, 287, 90, 21});
    sdbox->setEditable(true);
    sdbox->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& action : powerActionNames)
        sdbox->addItem(action);
    noticeLabel = placeLabel(this, QStringLiteral("Notice:"), {236, 290});
    et2 = spinBox(this, "et2", {276, 287, 52, 21}, 0, 600, 30);
    secsLabel = placeLabel(this, QStringLiteral("secs"), {332, 290});

    placeLabel(this, QStringLiteral("Volume:"), {8, 323});
    QLabel* fadeIn = placeLabel(this, QStringLiteral("Perform fade in effect first "), {72, 323});
    et3 = spinBox(this, "et3", {fadeIn->geometry().right() + 4, 320, 52, 21}, 0, 600, 0);
    placeLabel(this, QStringLiteral("mins"), {et3->geometry().right() + 4, 323});

    auto* speaker = new QLabel(this);
    speaker->setPixmap(glyphIcon(Glyph::Speaker).pixmap(16, 16));
    speaker->setGeometry(72, 354, 16, 16);
    TrackBar1 = place(new QSlider(Qt::Horizontal, this), "TrackBar1", {92, 352, 170, 20});
    TrackBar1->setRange(0, 200);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setTickPosition(QSlider::NoTicks);
    Label14 = place(new QLabel(QStringLiteral("0%"), this), "Label14", {266, 355, 36, 16});
    Button1 = place(new QPushButton(QStringLiteral("TEST"), this), "Button1", {304, 350, 70, 25});
}

void TForm5::createBottomRows()
{
    placeLabel(this, QStringLiteral("Playlist:"), {8, 395});
    Edit1 = place(new QLineEdit(this), "Edit1", {72, 392, 252, 21});
    const auto iconButton = [this](const char* name, const char* hint, Glyph picture, int x) {
        auto* button = place(new QToolButton(this), name, {x, 392, 22, 21});
        button->setToolTip(QString::fromLatin1(hint));
        button->setIcon(glyphIcon(picture));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    SpeedButton1 = iconButton("SpeedButton1", "Select a file", Glyph::Folder, 326);
    SpeedButton2 = iconButton("SpeedButton2", "Create a new playlist", Glyph::NewList, 350);

    CheckBox9 = place(new QCheckBox(QStringLiteral("Enabled"), this), "CheckBox9", {72, 435, 80, 19});
    CheckBox9->setChecked(true);
    BitBtn1 = place(new QPushButton(glyphIcon(Glyph::Exit), QStringLiteral("Cancel"), this), "BitBtn1",
                    {192, 432, 75, 25});
    BitBtn2 = place(new QPushButton(glyphIcon(Glyph::Tick), QStringLiteral("OK"), this), "BitBtn2",
                    {288, 432, 75, 25});
    // Enter presses a focused button, and OK anywhere else; Escape is Cancel.
    for (QPushButton* button : {Button1, BitBtn1, BitBtn2})
        button->setAutoDefault(true);
    BitBtn2->setDefault(true);
}

QList<QWidget*> TForm5::focusOrder() const
{
    return {ettitle,   RadioButton5, RadioButton2, DateTimePicker1, RadioButton4, ComboBox8, RadioButton3,
            ComboBox10, ComboBox11,  RadioButton1, CheckBox2,       CheckBox3,    CheckBox4, CheckBox5,
            CheckBox6, CheckBox7,    CheckBox8,    TimeP1,          CheckBox1,    et1,       cb3,
            sdbox,     et2,          et3,          TrackBar1,       Button1,      Edit1,     CheckBox9,
            BitBtn1,   BitBtn2};
}

void TForm5::layOutDays()
{
    // From the controls' edge to the dialog's, each caption whole, the rest
    // of the row shared out between them.
    const QList<QCheckBox*> days = dayBoxes();
    int captions = 0;
    for (QCheckBox* day : days) {
        day->ensurePolished();   // its size in the dialog's style
        captions += day->sizeHint().width();
    }
    const int row = width() - 4 - 72;
    const int gap = std::max(0, (row - captions) / int(days.size() - 1));
    int x = 72 - std::max(0, captions - row);
    for (QCheckBox* day : days) {
        day->setGeometry(x, 184, day->sizeHint().width(), 19);
        x += day->width() + gap;
    }
}

QList<QCheckBox*> TForm5::dayBoxes() const
{
    return {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8};
}

void TForm5::connectHandlers()
{
    // Set from code or clicked, a choice enables its controls alike.
    for (QRadioButton* radio : {RadioButton5, RadioButton2, RadioButton4, RadioButton3, RadioButton1})
        connect(radio, &QRadioButton::toggled, this, parts.errors.guard([this] { RadioButtonClick(); }));
    connect(CheckBox1, &QCheckBox::toggled, this, parts.errors.guard([this] { CheckBox1Click(); }));
    connect(TrackBar1, &QSlider::valueChanged, this, parts.errors.guard([this] { TrackBar1Change(); }));
    const std::pair<QAbstractButton*, void (TForm5::*)()> clicks[] = {
        {Button1, &TForm5::Button1Click},
        {SpeedButton1, &TForm5::SpeedButton1Click},
        {SpeedButton2, &TForm5::SpeedButton2Click},
        {BitBtn2, &TForm5::BitBtn2Click},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this, parts.errors.guard([this, handler = handler] { (this->*handler)(); }));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm5::RadioButtonClick()
{
    const bool monthly = RadioButton4->isChecked();
    const bool annualy = RadioButton3->isChecked();
    DateTimePicker1->setEnabled(RadioButton2->isChecked());
    for (QWidget* control : std::initializer_list<QWidget*>{monthlyDayLabel, ComboBox8})
        control->setEnabled(monthly);
    for (QWidget* control : std::initializer_list<QWidget*>{annualDayLabel, annualMonthLabel, ComboBox10, ComboBox11})
        control->setEnabled(annualy);
    for (QCheckBox* day : dayBoxes())
        day->setEnabled(RadioButton1->isChecked());
}

void TForm5::CheckBox1Click()
{
    for (QWidget* control : std::initializer_list<QWidget*>{cb3, sdbox, noticeLabel, et2, secsLabel})
        control->setEnabled(CheckBox1->isChecked());
}

void TForm5::TrackBar1Change() { Label14->setText(QString::number(TrackBar1->value() / 2) + QLatin1Char('%')); }

void TForm5::Button1Click()
{
    editor.fields = readFields();
    editor.test();
    Button1->setText(editor.testing() ? QStringLiteral("STOP") : QStringLiteral("TEST"));
}

void TForm5::SpeedButton1Click()
{
    const QString chosen = parts.dialogs.openFile({QStringLiteral("Select a file"), {"*.m3u", "*.*"}, QString()});
    if (!chosen.isEmpty())
        Edit1->setText(chosen);
}

void TForm5::SpeedButton2Click()
{
    TForm6 create({parts.dialogs, parts.files, *this, parts.errors}, this);
    create.exec();
}

void TForm5::setPlaylistPath(const QString& path) { Edit1->setText(path); }

void TForm5::BitBtn2Click()
{
    editor.fields = readFields();
    editor.save();
    accept();
}

void TForm5::showFields(const TaskEditorFields& fields)
{
    ettitle->setText(fields.title);
    ComboBox11->setCurrentText(fields.annualMonth);
    ComboBox10->setCurrentText(fields.annualDay);
    ComboBox8->setCurrentText(fields.monthlyDay);
    DateTimePicker1->setDate(fields.onceDate);
    TimeP1->setTime(fields.startTime);
    const std::pair<Frequency, QRadioButton*> radios[] = {
        {Frequency::EveryDay, RadioButton5}, {Frequency::Once, RadioButton2}, {Frequency::Monthly, RadioButton4},
        {Frequency::Annualy, RadioButton3},  {Frequency::Weekly, RadioButton1},
    };
    for (const auto& [frequency, radio] : radios)
        if (frequency == fields.frequency)
            radio->setChecked(true);
    RadioButtonClick();
    const QList<QCheckBox*> days = dayBoxes();
    for (qsizetype day = 0; day < days.size(); ++day)
        days[day]->setChecked(fields.days[std::size_t(day)]);
    CheckBox1->setChecked(fields.finishedAfter);
    CheckBox1Click();
    et1->setValue(fields.finishedMinutes);
    cb3->setChecked(fields.powerOn);
    sdbox->setCurrentIndex(fields.powerAction);
    et2->setValue(fields.noticeSeconds);
    et3->setValue(fields.fadeInMinutes);
    TrackBar1->setValue(fields.volume);
    TrackBar1Change();
    Edit1->setText(fields.playlistFile);
    CheckBox9->setChecked(fields.enabled);
}

TaskEditorFields TForm5::readFields() const
{
    TaskEditorFields fields;
    fields.title = ettitle->text();
    const std::pair<QRadioButton*, Frequency> radios[] = {
        {RadioButton5, Frequency::EveryDay}, {RadioButton2, Frequency::Once}, {RadioButton4, Frequency::Monthly},
        {RadioButton3, Frequency::Annualy},  {RadioButton1, Frequency::Weekly},
    };
    for (const auto& [radio, frequency] : radios)
        if (radio->isChecked())
            fields.frequency = frequency;
    fields.onceDate = DateTimePicker1->date();
    fields.monthlyDay = ComboBox8->currentText();
    fields.annualDay = ComboBox10->currentText();
    fields.annualMonth = ComboBox11->currentText();
    const QList<QCheckBox*> days = dayBoxes();
    for (qsizetype day = 0; day < days.size(); ++day)
        fields.days[std::size_t(day)] = days[day]->isChecked();
    fields.startTime = TimeP1->time();
    fields.finishedAfter = CheckBox1->isChecked();
    fields.finishedMinutes = et1->value();
    fields.powerOn = cb3->isChecked();
    // A typed name counts only when it is one of the list's.
    fields.powerAction = sdbox->findText(sdbox->currentText(), Qt::MatchExactly);
    fields.noticeSeconds = et2->value();
    fields.fadeInMinutes = et3->value();
    fields.volume = TrackBar1->value();
    fields.playlistFile = Edit1->text();
    fields.enabled = CheckBox9->isChecked();
    return fields;
}
