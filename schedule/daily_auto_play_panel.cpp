#include "daily_auto_play_panel.h"

#include "daily_auto_play.h"
#include "dialog_style.h"
#include "error_loop.h"
#include "task_record.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

QSpinBox* spinBox(QWidget* parent, const char* name, QRect bounds, int value)
{
    auto* box = place(new QSpinBox(parent), QString::fromLatin1(name), bounds);
    box->setRange(0, 600);
    box->setValue(value);
    return box;
}

}

DailyAutoPlayPanel::DailyAutoPlayPanel(QFrame& panel, DailyAutoPlay& logic, ErrorLoop& errors)
    : QObject(&panel), panel(panel), logic(logic)
{
    createControls();
    showSettings();
    connectControls(errors);
}

void DailyAutoPlayPanel::createControls()
{
    placeLabel(&panel, QStringLiteral("PlayTime"), {16, 16}, true, "Label2");
    DateTimePicker1 = place(new QTimeEdit(&panel), QStringLiteral("DateTimePicker1"), {80, 12, 97, 21});
    DateTimePicker1->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    placeLabel(&panel, QStringLiteral("PlayDate"), {16, 52}, true, "Label11");
    // By the weekday counted from Sunday; w0 is "All".
    const std::tuple<int, const char*, QPoint> days[] = {
        {0, "All", {80, 48}},    {2, "Mon", {128, 48}}, {3, "Tues", {176, 48}}, {4, "Wed", {232, 48}},
        {5, "Thurs", {80, 64}},  {6, "Fri", {128, 64}}, {7, "Sat", {176, 64}},  {1, "Sun", {232, 64}},
    };
    for (const auto& [day, caption, at] : days)
        w[day] = place(new QCheckBox(QString::fromLatin1(caption), &panel), QStringLiteral("w%1").arg(day), at);

    placeLabel(&panel, QStringLiteral("Options"), {16, 100}, true, "Label3");
    rb1 = place(new QRadioButton(QStringLiteral("Play"), &panel), QStringLiteral("rb1"), {80, 96});
    et1 = spinBox(&panel, "et1", {121, 93, 38, 22}, 30);
    placeLabel(&panel, QStringLiteral("mins"), {160, 96}, false, "Label1");
    rb2 = place(new QRadioButton(QStringLiteral("Play all the time"), &panel), QStringLiteral("rb2"), {192, 96});
    cb3 = place(new QCheckBox(QStringLiteral("Auto"), &panel), QStringLiteral("cb3"), {80, 122});
    sdbox = place(new QComboBox(&panel), QStringLiteral("sdbox"), {120, 122, 65, 21});
    for (const QString& action : powerActionNames)
        sdbox->addItem(action);
    Label10 = placeLabel(&panel, QStringLiteral("Notice:"), {192, 126}, false, "Label10");
    et2 = spinBox(&panel, "et2", {227, 123, 38, 22}, 30);
    Label4 = placeLabel(&panel, QStringLiteral("secs"), {267, 126}, false, "Label4");

    placeLabel(&panel, QStringLiteral("Volume"), {16, 157}, true, "Label5");
    placeLabel(&panel, QStringLiteral("Perform fade in effect first "), {80, 156}, false, "Label8");
    et3 = spinBox(&panel, "et3", {201, 153, 32, 22}, 0);
    placeLabel(&panel, QStringLiteral("mins"), {232, 156}, false, "Label9");
    TrackBar1 = place(new QSlider(Qt::Horizontal, &panel), QStringLiteral("TrackBar1"), {96, 176, 145, 17});
    TrackBar1->setRange(0, 200);
    Label6 = placeLabel(&panel, QStringLiteral("0%"), {240, 179}, false, "Label6");
    SpeedButton2 = place(new QPushButton(QStringLiteral("TEST"), &panel), QStringLiteral("SpeedButton2"), {152, 203, 65, 22});
    SpeedButton1 = place(new QPushButton(QStringLiteral("OK"), &panel), QStringLiteral("SpeedButton1"), {222, 203, 65, 22});
}

void DailyAutoPlayPanel::connectControls(ErrorLoop& errors)
{
    const auto changed = errors.guard([this] { controlsChanged(); });
    connect(DateTimePicker1, &QTimeEdit::timeChanged, this, changed);
    for (QCheckBox* box : w)
        connect(box, &QCheckBox::toggled, this, changed);
    connect(cb3, &QCheckBox::toggled, this, changed);
    for (QSpinBox* box : {et1, et2, et3})
        connect(box, &QSpinBox::valueChanged, this, changed);
    connect(sdbox, &QComboBox::currentIndexChanged, this, changed);
    connect(rb1, &QRadioButton::toggled, this, errors.guard([this] { rbClick(); }));
    connect(TrackBar1, &QSlider::valueChanged, this, errors.guard([this] { TrackBar1Change(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, errors.guard([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, errors.guard([this] { SpeedButton2Click(); }));
    connect(&logic, &DailyAutoPlay::settingsChanged, this, [this] { showSettings(); });
}

void DailyAutoPlayPanel::rbClick()
{
    for (QWidget* control : std::initializer_list<QWidget*>{cb3, sdbox, Label10, et2, Label4})
        control->setEnabled(rb1->isChecked());
    controlsChanged();
}

void DailyAutoPlayPanel::TrackBar1Change()
{
    Label6->setText(QString::number(TrackBar1->value() / 2) + QLatin1Char('%'));
    Label6->adjustSize();
    controlsChanged();
}

void DailyAutoPlayPanel::SpeedButton1Click()
{
    logic.save();
    panel.window()->hide();
}

void DailyAutoPlayPanel::SpeedButton2Click()
{
    logic.test();
    SpeedButton2->setText(logic.testing() ? QStringLiteral("STOP") : QStringLiteral("TEST"));
}

void DailyAutoPlayPanel::showSettings()
{
    const DailySettings& settings = logic.settings();
    showing = true;
    DateTimePicker1->setTime(settings.time);
    for (std::size_t day = 0; day < settings.days.size(); ++day)
        w[day]->setChecked(settings.days[day]);
    (settings.playAllTheTime ? rb2 : rb1)->setChecked(true);
    et1->setValue(settings.playMinutes);
    cb3->setChecked(settings.autoOff);
    et2->setValue(settings.noticeSeconds);
    TrackBar1->setValue(settings.targetVolume);
    et3->setValue(settings.fadeInMinutes);
    sdbox->setCurrentIndex(settings.powerAction);
    showing = false;
    rbClick();
    TrackBar1Change();
}

DailySettings DailyAutoPlayPanel::readControls() const
{
    DailySettings settings;
    settings.time = DateTimePicker1->time();
    for (std::size_t day = 0; day < settings.days.size(); ++day)
        settings.days[day] = w[day]->isChecked();
    settings.playAllTheTime = rb2->isChecked();
    settings.playMinutes = et1->value();
    settings.autoOff = cb3->isChecked();
    settings.noticeSeconds = et2->value();
    settings.targetVolume = TrackBar1->value();
    settings.fadeInMinutes = et3->value();
    settings.powerAction = sdbox->currentIndex();
    return settings;
}

void DailyAutoPlayPanel::controlsChanged()
{
    if (!showing)
        logic.setSettings(readControls());
}
