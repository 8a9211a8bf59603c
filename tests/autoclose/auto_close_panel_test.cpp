#include "auto_close_fakes.h"
#include "auto_close_panel.h"
#include "error_loop.h"
#include "player/player_fixture.h"
#include "t_form3.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

namespace {

// The page in a window of its own, as the playlist window holds it.
class AutoClosePanelTest : public PlayerTest {
protected:
    FakeIndicator indicator;
    FakeClock clock;
    FakePower power;
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    int ends = 0;
    QString settingsFile = dir.filePath("auto.ini");
    AutoCloseParts parts{settingsFile, indicator, clock, {player, power, [this] { ++ends; }}};
    QWidget window;
    QFrame* frame = new QFrame(&window);
    AutoClosePanel panel{*frame, parts, errors};

    void SetUp() override
    {
        window.resize(317, 300);
        frame->setGeometry(11, 56, 295, 233);
        panel.buildControls();   // as the playlist window does when the page is first shown
        clock.current = QDateTime(QDate(2024, 6, 3), QTime(9, 0, 0));
    }
    void writeSettings(const QByteArray& lines)
    {
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[auto2]\r\n" + lines);
    }
    QByteArray settingsBytes() const
    {
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // The page as the user sees it.
    QString shown() const
    {
        return QStringList{panel.CheckBox1->isChecked() ? "allows" : "-", panel.sdbox2->currentText(),
                           panel.RadioButton1->isChecked() ? "time" : (panel.RadioButton2->isChecked() ? "count" : "?"),
                           panel.DateTimePicker2->time().toString("HH:mm:ss"), panel.Edit2->text(), panel.Edit1->text()}
            .join(' ');
    }
};

TEST_F(AutoClosePanelTest, ControlsStandAtTheirPlacesWithTheFiveActions)
{
    const std::pair<QWidget*, QRect> places[] = {
        {panel.CheckBox1, {40, 20, 81, 17}},     {panel.sdbox2, {136, 18, 97, 21}},
        {panel.RadioButton1, {40, 54, 89, 17}},  {panel.DateTimePicker2, {136, 52, 97, 21}},
        {panel.RadioButton2, {40, 88, 81, 17}},  {panel.Edit2, {121, 85, 40, 22}},
        {panel.Edit1, {81, 115, 41, 22}},        {panel.SpeedButton3, {222, 203, 65, 22}},
    };
    for (const auto& [control, bounds] : places)
        EXPECT_EQ(control->geometry(), bounds) << control->objectName().toStdString();
    QStringList items;
    for (int i = 0; i < panel.sdbox2->count(); ++i)
        items << panel.sdbox2->itemText(i);
    EXPECT_EQ(items, QStringList({"Turn off", "Hibernate", "Standby", "Reboot", "Log off"}));
    EXPECT_EQ(frame->findChild<QLabel*>("Label13")->text(), "mins");
    EXPECT_EQ(frame->findChild<QLabel*>("Label12")->pos(), QPoint(123, 118));
    EXPECT_EQ(panel.Edit2->maximum(), 600);
    EXPECT_EQ(panel.Timer1.interval(), 1000);
    EXPECT_FALSE(panel.Timer1.isActive());
    EXPECT_EQ(shown(), "- Turn off time 12:00:00 30 30");
}

TEST_F(AutoClosePanelTest, CreationShowsTheSettingsAndBadOnesOpenWithTheFirstValues)
{
    writeSettings("mode=3\r\nrb=rb2\r\ntime=22:15:30\r\ncount=45\r\nnot=20\r\n");
    panel.FormCreate();
    EXPECT_EQ(shown(), "- Reboot count 22:15:30 45 20");
    writeSettings("mode=two\r\nrb=rb1\r\ntime=noon\r\ncount=lots\r\nnot=20\r\n");
    panel.FormCreate();
    EXPECT_EQ(shown(), "- Turn off time 12:00:00 30 20");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(AutoClosePanelTest, OkSavesWhatTheUserSetArmsTheCountdownAndHidesTheWindow)
{
    window.show();
    QTest::mouseClick(panel.CheckBox1, Qt::LeftButton);
    panel.sdbox2->setCurrentIndex(2);
    QTest::mouseClick(panel.RadioButton2, Qt::LeftButton);
    panel.Edit2->setValue(1);
    panel.Edit1->setValue(5);
    indicator.on = true;
    QTest::mouseClick(panel.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(settingsBytes(), "[auto2]\r\nmode=2\r\nrb=rb2\r\ntime=12:00:00\r\ncount=1\r\nnot=5\r\n");
    EXPECT_TRUE(panel.Timer1.isActive());
    EXPECT_FALSE(panel.page().timeMode());
    EXPECT_EQ(panel.page().total(), 60);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(indicator.on);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(AutoClosePanelTest, OkWithAnEmptyMinutesBoxIsReportedAndTheWindowStays)
{
    window.show();
    panel.CheckBox1->setChecked(true);
    QTest::keyClick(panel.Edit2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(panel.Edit2, Qt::Key_Backspace);
    ASSERT_EQ(panel.Edit2->text(), "");
    panel.SpeedButton3->click();   // the button takes no focus from the box
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, QStringList({"'' is not a valid integer value"}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(panel.Timer1.isActive());
    EXPECT_TRUE(settingsBytes().contains("count=\r\n"));
}

TEST_F(AutoClosePanelTest, ShowingTheWindowClearsAnUnconfirmedTickAndHidingItTurnsTheIndicatorOff)
{
    window.show();
    QTest::mouseClick(panel.CheckBox1, Qt::LeftButton);
    indicator.on = true;
    window.hide();
    EXPECT_FALSE(indicator.on);
    window.show();
    EXPECT_FALSE(panel.CheckBox1->isChecked());

    panel.armCountdown(20, 45, 3);
    panel.RadioButton1->setChecked(true);
    window.hide();
    window.show();
    EXPECT_EQ(shown(), "allows Reboot count 12:00:00 30 20");
}

TEST_F(AutoClosePanelTest, FiringOpensTheShutdownDialogAndCancelStopsEverything)
{
    fill(1);
    player.play();
    panel.armCountdown(7, 0, 1);
    QString seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TForm3*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = dialog->windowTitle() + " | " + dialog->Label1->text() + " | " + shown()
            + (indicator.on ? " | indicator on" : "");
        QTest::mouseClick(dialog->Button2, Qt::LeftButton);
    });
    panel.Timer1Timer();
    EXPECT_EQ(seen, "Auto Hibernate | System will be Hibernate in 7 seconds... | - Hibernate count 12:00:00 30 7"
                    " | indicator on");
    EXPECT_FALSE(panel.Timer1.isActive());
    EXPECT_EQ(shown(), "- Hibernate count 12:00:00 1 7");
    EXPECT_TRUE(power.performed.isEmpty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(device.mode(), MediaMode::Playing);
}

// A launch that comes while an earlier launch's notice counts down: the
// notice closes as its Cancel does, no power action comes, the new task plays on.
TEST_F(AutoClosePanelTest, ANewLaunchClosesTheNoticeOfAnEarlierOne)
{
    fill(1);
    player.play();
    panel.armCountdown(3, 0, 2);
    bool wasOpen = false;
    QTimer::singleShot(0, [&] {
        wasOpen = panel.noticeOpen();
        panel.cancelLaunchCountdown();
    });
    panel.Timer1Timer();
    EXPECT_TRUE(wasOpen);
    EXPECT_FALSE(panel.noticeOpen());
    EXPECT_FALSE(panel.Timer1.isActive());
    EXPECT_TRUE(power.performed.isEmpty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(device.mode(), MediaMode::Playing);
}

}
