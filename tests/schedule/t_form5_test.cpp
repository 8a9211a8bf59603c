#include "caption_fit.h"
#include "companion_service.h"
#include "desktop_styles.h"
#include "dialog_type.h"
#include "dialog_style.h"
#include "daily_auto_play.h"
#include "error_loop.h"
#include "ini_file.h"
#include "player_fade_in.h"
#include "playlist_page_fixture.h"
#include "restart_request.h"
#include "t_form5.h"
#include "t_form6.h"
#include "task_editor_opener.h"
#include "task_file.h"
#include "task_list_page.h"
#include "task_list_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QByteArray once = "Enabled*07:30:00*2005-7-4********60*0*30*120*5*/m/once.m3u*Once";
const QByteArray weekly = "Disabled*08:00:00**Mon****Fri***-1*-1*30*100*0*/m/week.m3u*Week";

class TaskEditorWindowTest : public PlaylistPageFixture {
protected:
    TaskFile file{dir.path()};
    FlagTimerSwitch ramp;
    FakeServiceManager manager;
    FakeShell shell;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    PlayerFadeIn fadeIn{player};
    DailyAutoPlay daily{IniFile(dir.filePath("auto.ini")), fadeIn, ramp, companion};
    FakeMessageBox messages;
    ErrorLoop errors{messages};

    void SetUp() override { player.setVolumePosition(140); }

    std::unique_ptr<TForm5> open(int row = -1)
    {
        auto form = std::make_unique<TForm5>(Form5Parts{file, daily, dialogs, files, errors, dir.path()}, row);
        form->show();
        return form;
    }
    void writeTasks(const QByteArray& bytes)
    {
        QFile out(file.path());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        ASSERT_TRUE(file.load());
    }
    QByteArray fileBytes() const
    {
        QFile in(file.path());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }
};

// The frequency block's controls and which of them each choice enables.
QStringList enabledFrequencyControls(const TForm5& form)
{
    const std::pair<const char*, QWidget*> controls[] = {
        {"date", form.DateTimePicker1},  {"monthDayLabel", form.monthlyDayLabel}, {"monthDay", form.ComboBox8},
        {"yearDayLabel", form.annualDayLabel}, {"yearDay", form.ComboBox10}, {"monthLabel", form.annualMonthLabel},
        {"month", form.ComboBox11},      {"days", form.CheckBox2},
    };
    QStringList enabled;
    for (const auto& [name, control] : controls)
        if (control->isEnabled())
            enabled << name;
    for (QCheckBox* day : {form.CheckBox3, form.CheckBox4, form.CheckBox5, form.CheckBox6, form.CheckBox7, form.CheckBox8})
        if (day->isEnabled() != form.CheckBox2->isEnabled())
            enabled << "days differ";
    return enabled;
}

struct FrequencyCase {
    const char* name;
    QRadioButton* TForm5::*radio;
    QByteArray line;   // a stored task of this form
    QStringList enabled;
};

class TaskEditorFrequency : public TaskEditorWindowTest, public testing::WithParamInterface<FrequencyCase> {};

TEST_P(TaskEditorFrequency, TheChoiceEnablesItsLineOnlyWhenClickedAndWhenOpened)
{
    const FrequencyCase& c = GetParam();
    auto created = open();
    EXPECT_EQ(enabledFrequencyControls(*created), QStringList());   // Every Day at first
    click((*created).*c.radio);
    EXPECT_EQ(enabledFrequencyControls(*created), c.enabled);

    writeTasks(c.line + "\r\n");
    auto edited = open(0);
    EXPECT_TRUE(((*edited).*c.radio)->isChecked());
    EXPECT_EQ(enabledFrequencyControls(*edited), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskEditorFrequency,
    testing::Values(
        FrequencyCase{"EveryDay", &TForm5::RadioButton5, "Enabled*07:30:00*EveryDay********-1*-1*30*100*0*p*t", {}},
        FrequencyCase{"Once", &TForm5::RadioButton2, once, {"date"}},
        FrequencyCase{"Monthly", &TForm5::RadioButton4, "Enabled*07:30:00*EveryMonth-15********-1*-1*30*100*0*p*t",
                      {"monthDayLabel", "monthDay"}},
        FrequencyCase{"Annualy", &TForm5::RadioButton3, "Enabled*07:30:00*EveryYear-12-25********-1*-1*30*100*0*p*t",
                      {"yearDayLabel", "yearDay", "monthLabel", "month"}},
        FrequencyCase{"Weekly", &TForm5::RadioButton1, weekly, {"days"}}),
    [](const testing::TestParamInfo<FrequencyCase>& info) { return info.param.name; });

TEST_F(TaskEditorWindowTest, FinishedAfterSwitchesOnlyThePowerGroup)
{
    auto form = open();
    const auto powerGroupEnabled = [&] {
        return QList<bool>{form->cb3->isEnabled(), form->sdbox->isEnabled(), form->noticeLabel->isEnabled(),
                           form->et2->isEnabled(), form->secsLabel->isEnabled()};
    };
    EXPECT_EQ(powerGroupEnabled(), QList<bool>(5, false));
    EXPECT_TRUE(form->et1->isEnabled());
    click(form->CheckBox1);
    EXPECT_EQ(powerGroupEnabled(), QList<bool>(5, true));
    click(form->cb3);
    click(form->CheckBox1);
    EXPECT_EQ(powerGroupEnabled(), QList<bool>(5, false));
    EXPECT_TRUE(form->cb3->isChecked());
    EXPECT_TRUE(form->et1->isEnabled());
}

// Tab walks the table's order, passing over what is disabled; of the radio
// group it stops at the chosen one, and in the time picker at each section.
TEST_F(TaskEditorWindowTest, TabFollowsTheTablesOrder)
{
    auto form = open();
    QApplication::setActiveWindow(form.get());
    form->ettitle->setFocus();
    QStringList expected;
    for (QWidget* control : form->focusOrder()) {
        const auto* radio = qobject_cast<QRadioButton*>(control);
        if (control->isEnabled() && (!radio || radio->isChecked()))
            expected << control->objectName();
    }
    QStringList visited{"ettitle"};
    for (int presses = 0; presses < 40 && visited.size() < expected.size(); ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // A spin box or picker takes the focus in its inner edit.
        while (focused && !form->focusOrder().contains(focused))
            focused = focused->parentWidget();
        const QString name = focused ? focused->objectName() : QStringLiteral("<outside>");
        if (name != visited.last())
            visited << name;
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(TaskEditorWindowTest, NewTaskOkAtOnceStoresTheOpeningValues)
{
    auto form = open();
    const QString time = form->TimeP1->time().toString("HH:mm:ss");
    click(form->BitBtn2);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(fileBytes(), "Enabled*" + time.toUtf8() + "*EveryDay********-1*-1*30*140*0*" + dir.filePath("default.m3u").toUtf8()
                               + "*\r\n");
}

TEST_F(TaskEditorWindowTest, EditOkReplacesOnlyItsRowAndCancelStoresNothing)
{
    writeTasks(once + "\r\n" + weekly + "\r\n");
    auto cancelled = open(1);
    QTest::keyClicks(cancelled->ettitle, " changed");
    click(cancelled->BitBtn1);
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_EQ(fileBytes(), once + "\r\n" + weekly + "\r\n");

    auto form = open(1);
    EXPECT_FALSE(form->CheckBox9->isChecked());
    EXPECT_EQ(form->Edit1->text(), "/m/week.m3u");
    QTest::keyClicks(form->ettitle, "ly");
    click(form->CheckBox9);
    click(form->BitBtn2);
    EXPECT_EQ(fileBytes(), once + "\r\nEnabled*08:00:00**Mon****Fri***-1*-1*30*100*0*/m/week.m3u*Weekly\r\n");
}

// A line cut short opens with what it holds, its title too, and OK stores
// that title with the rest made whole.
TEST_F(TaskEditorWindowTest, ADamagedLineOpensWithItsTextAndOkKeepsIt)
{
    writeTasks("Enabled*07:30:00*EveryDay*short line\r\n");
    auto form = open(0);
    EXPECT_EQ(form->ettitle->text(), "short line");
    EXPECT_EQ(form->TimeP1->time(), QTime(7, 30, 0));
    EXPECT_TRUE(form->RadioButton5->isChecked());
    // Unticked, as the list shows it: a damaged line never runs, and OK does
    // not make it run unless the box is ticked.
    EXPECT_FALSE(form->CheckBox9->isChecked());
    click(form->BitBtn2);
    EXPECT_EQ(fileBytes(), "Disabled*07:30:00*EveryDay********-1*-1*30*140*0*" + dir.filePath("default.m3u").toUtf8()
                               + "*short line\r\n");
}

// Enter stores the task from a field, in a spin box too; on Cancel it is
// Cancel; Escape is Cancel.
TEST_F(TaskEditorWindowTest, EnterPressesOkOrTheFocusedButtonAndEscapeCancels)
{
    struct Row {
        const char* name;
        QWidget* (*focus)(TForm5&);
        int key;
        bool stored;
    };
    const Row rows[] = {
        {"Enter in the title", [](TForm5& f) -> QWidget* { return f.ettitle; }, Qt::Key_Return, true},
        {"Enter in a spin box", [](TForm5& f) -> QWidget* { return f.et2; }, Qt::Key_Enter, true},
        {"Enter on OK", [](TForm5& f) -> QWidget* { return f.BitBtn2; }, Qt::Key_Return, true},
        {"Enter on Cancel", [](TForm5& f) -> QWidget* { return f.BitBtn1; }, Qt::Key_Return, false},
        {"Escape", [](TForm5& f) -> QWidget* { return f.ettitle; }, Qt::Key_Escape, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(file.path());
        auto form = open();
        EXPECT_TRUE(form->BitBtn2->isDefault());
        QApplication::setActiveWindow(form.get());
        QWidget* focus = row.focus(*form);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(row.key));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), row.stored ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(QFile::exists(file.path()), row.stored);
    }
}

// The keyboard's place shows on the volume slider as on the other controls.
TEST_F(TaskEditorWindowTest, TheFocusedVolumeSliderIsMarked)
{
    auto form = open();
    QApplication::setActiveWindow(form.get());
    form->ettitle->setFocus();
    const QImage unfocused = form->TrackBar1->grab().toImage();
    form->TrackBar1->setFocus();
    ASSERT_TRUE(form->TrackBar1->hasFocus());
    EXPECT_NE(form->TrackBar1->grab().toImage(), unfocused);
}

TEST_F(TaskEditorWindowTest, AFailedWriteKeepsTheDialogOpenWithTheFilesMessage)
{
    TaskFile nowhere{dir.filePath("missing")};
    TForm5 form({nowhere, daily, dialogs, files, errors, dir.path()}, -1);
    form.show();
    click(form.BitBtn2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith("Cannot create file \"" + dir.filePath("missing/autoplay.dat") + "\"."));
}

TEST_F(TaskEditorWindowTest, VolumeLabelShowsHalfThePositionInPercent)
{
    auto form = open();
    EXPECT_EQ(form->Label14->text(), "70%");
    for (const auto& [position, shown] : {std::pair{199, "99%"}, {0, "0%"}, {200, "100%"}}) {
        form->TrackBar1->setValue(position);
        EXPECT_EQ(form->Label14->text(), shown);
    }
}

// TEST plays the current playlist through the daily ramp; what it started goes
// on after the dialog closes.
TEST_F(TaskEditorWindowTest, TestRampsTheMainVolumeAndStopEndsIt)
{
    start({"a"});
    auto form = open();
    form->et3->setValue(2);
    form->TrackBar1->setValue(120);
    click(form->Button1);
    EXPECT_EQ(form->Button1->text(), "STOP");
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_EQ(player.volume(), 0);
    QList<int> steps;
    for (int tick = 0; tick < 3; ++tick) {
        daily.rampTick();
        steps << player.volume();
    }
    EXPECT_EQ(steps, QList<int>({10, 20, 30}));
    EXPECT_EQ(player.clock(), "15");

    click(form->Button1);
    EXPECT_EQ(form->Button1->text(), "TEST");
    EXPECT_FALSE(ramp.on);
    EXPECT_NE(device.mode(), MediaMode::Playing);

    click(form->Button1);
    click(form->BitBtn1);
    form.reset();
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    EXPECT_TRUE(ramp.on);
    // The values copied stay in the panel, unsaved.
    EXPECT_EQ(daily.settings().targetVolume, 120);
    EXPECT_EQ(daily.settings().fadeInMinutes, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("auto.ini")) && IniFile(dir.filePath("auto.ini")).readString("auto", "vol1", "") == "120");
}

TEST_F(TaskEditorWindowTest, SelectAFileAndCreateANewPlaylistFillThePlaylistField)
{
    auto form = open();
    dialogs.chosenFile = "/music/evening.m3u";
    click(form->SpeedButton1);
    EXPECT_EQ(form->Edit1->text(), "/music/evening.m3u");
    EXPECT_EQ(dialogs.requests.last().filters, QStringList({"*.m3u", "*.*"}));

    dialogs.chosenFile = dir.filePath("new.m3u");
    bool createShown = false;
    QTimer::singleShot(0, [&] {
        auto* create = qobject_cast<TForm6*>(QApplication::activeModalWidget());
        createShown = create != nullptr;
        if (create)
            create->Button_save->click();
    });
    click(form->SpeedButton2);
    EXPECT_TRUE(createShown);
    EXPECT_EQ(form->Edit1->text(), dir.filePath("new.m3u"));
}

// The task page opens a real editor; its OK reloads the page and selects the row again.
class PageWithEditor : public TaskEditorWindowTest, public TaskEditorOpener, public RestartRequest {
protected:
    int restarts = 0;
    TaskListPage page{file, *this};
    QFrame frame;
    TaskListPanel panel{frame, page, this, errors};

    // What the user does in the dialog once it is up.
    std::function<void(TForm5&)> inDialog = [](TForm5& form) {
        QTest::keyClicks(form.ettitle, "!");
        form.BitBtn2->click();
    };

    void requestRestart() override { ++restarts; }
    bool openTaskEditor(const QString&, int row) override
    {
        TForm5 form({file, daily, dialogs, files, errors, dir.path()}, row, &frame);
        QTimer::singleShot(0, &form, [this, &form] { inDialog(form); });
        return form.exec() == QDialog::Accepted;
    }
};

TEST_F(PageWithEditor, EditSelectsTheRowAgainWithItsTexts)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    writeTasks(once + "\r\n" + weekly + "\r\n");
    panel.LoadTaskList();
    frame.show();
    panel.CheckListBox1->setCurrentRow(1);
    click(panel.Button3);
    EXPECT_EQ(panel.CheckListBox1->count(), 2);
    EXPECT_EQ(panel.CheckListBox1->item(1)->text(), "Week!");
    EXPECT_EQ(panel.CheckListBox1->currentRow(), 1);
    EXPECT_EQ(panel.Label22->text(), "weekly at 08:00:00 on Mon Fri ");
    EXPECT_EQ(restarts, 1);

    click(panel.Button1);
    EXPECT_EQ(panel.CheckListBox1->count(), 3);
    EXPECT_EQ(panel.CheckListBox1->item(2)->text(), "!");
    EXPECT_EQ(panel.CheckListBox1->currentRow(), 1);
    EXPECT_EQ(restarts, 2);
    QLocale::setDefault(QLocale::system());
}

// OK twice on a new task while the file cannot be written, then Cancel: the
// refused task is in neither the list nor the lines, so a later tick, written
// once the folder takes writes again, stores the old tasks and nothing more.
TEST_F(PageWithEditor, ATaskWhoseWriteWasRefusedNeverReachesTheFileLater)
{
    writeTasks(once + "\r\n" + weekly + "\r\n");
    panel.LoadTaskList();
    frame.show();
    ASSERT_TRUE(QFile::remove(file.path()));
    ASSERT_TRUE(QDir().mkdir(file.path()));   // a folder in its place refuses the write, for root too
    inDialog = [](TForm5& form) {
        QTest::keyClicks(form.ettitle, "refused");
        for (int i = 0; i < 2; ++i) {
            form.BitBtn2->click();
            QCoreApplication::processEvents();   // the message box of the refused write
        }
        form.BitBtn1->click();
    };
    click(panel.Button1);
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(panel.CheckListBox1->count(), 2);
    EXPECT_EQ(file.count(), 2);
    EXPECT_EQ(restarts, 0);

    ASSERT_TRUE(QDir().rmdir(file.path()));
    panel.CheckListBox1->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(fileBytes(), once + "\r\nEnabled" + weekly.mid(weekly.indexOf('*')) + "\r\n");
    EXPECT_EQ(restarts, 1);
}

// The dialogs, the task page and the message boxes look the same whatever
// style the desktop sets, pixel for pixel, once the program has started.
TEST_F(PageWithEditor, TheDialogsAreDrawnTheSameWhateverTheDesktopsStyle)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    writeTasks(once + "\r\n" + weekly + "\r\n");
    const auto picture = [](QWidget& window) {
        window.show();
        QCoreApplication::processEvents();
        return window.grab().toImage();
    };
    const std::pair<const char*, std::function<QImage()>> windows[] = {
        {"task editor", [&] {
             TForm5 form({file, daily, dialogs, files, errors, dir.path()}, 0);
             return picture(form);
         }},
        {"Create Playlist", [&] {
             struct : PlaylistFieldTarget {
                 void setPlaylistPath(const QString&) override {}
             } field;
             TForm6 create({dialogs, files, field, errors});
             return picture(create);
         }},
        {"task page", [&] {
             QFrame page;
             page.resize(295, 233);
             applyDialogStyle(page);
             TaskListPanel shown(page, this->page, this, errors);
             shown.LoadTaskList();
             shown.CheckListBox1->setCurrentRow(1);
             return picture(page);
         }},
        {"message box", [&] {
             QMessageBox box(QMessageBox::Information, "CORVALA", "Cannot create file \"autoplay.dat\".");
             return picture(box);
         }},
    };
    for (const auto& [what, draw] : windows) {
        const auto pictures = picturesUnderDesktopStyles(useDialogBaseStyle, draw);
        for (const auto& [style, shown] : pictures) {
            EXPECT_FALSE(shown.isNull()) << what;
            EXPECT_EQ(shown, pictures.first().second) << what << " with the desktop's style " << style.toStdString();
        }
    }
    QLocale::setDefault(QLocale::system());
}

// Each control of the dialogs is in their own type, the weekday row and the
// task page's heading too, whatever the application's type is.
TEST_F(PageWithEditor, EveryControlIsInTheDialogsType)
{
    writeTasks(once + "\r\n");
    TForm5 editor({file, daily, dialogs, files, errors, dir.path()}, 0);
    editor.show();
    EXPECT_EQ(controlsOutsideTheDialogType(editor), QStringList()) << "task editor";
    struct : PlaylistFieldTarget {
        void setPlaylistPath(const QString&) override {}
    } field;
    TForm6 create({dialogs, files, field, errors});
    create.show();
    EXPECT_EQ(controlsOutsideTheDialogType(create), QStringList()) << "Create Playlist";
    QFrame page;
    applyDialogStyle(page);
    TaskListPanel shown(page, this->page, this, errors);
    shown.LoadTaskList();
    page.show();
    EXPECT_EQ(controlsOutsideTheDialogType(page), QStringList()) << "task page";
}

// Every caption fits, measured with the type in use; the task page's values
// too, with the longest texts its tasks can give.
TEST_F(PageWithEditor, EveryCaptionFitsItsControl)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    writeTasks("Enabled*07:30:00 PM**Mon*Tues*Wed*Thurs*Fri*Sat*Sun*999999*4*600*200*600**Every day of the week\r\n"
               "Enabled*07:30:00*2026-12-30********60*1*30*100*0**Once\r\n");
    TForm5 editor({file, daily, dialogs, files, errors, dir.path()}, 0);
    editor.show();
    EXPECT_EQ(captionsThatDoNotFit(editor), QStringList()) << "task editor";
    struct : PlaylistFieldTarget {
        void setPlaylistPath(const QString&) override {}
    } field;
    TForm6 create({dialogs, files, field, errors});
    create.show();
    EXPECT_EQ(captionsThatDoNotFit(create), QStringList()) << "Create Playlist";

    QFrame page;
    page.resize(295, 233);
    applyDialogStyle(page);
    TaskListPanel shown(page, this->page, this, errors);
    shown.LoadTaskList();
    page.show();
    for (int row : {0, 1}) {
        shown.CheckListBox1->setCurrentRow(row);
        EXPECT_EQ(captionsThatDoNotFit(page), QStringList()) << "task page, row " << row;
    }
    QLocale::setDefault(QLocale::system());
}

}
