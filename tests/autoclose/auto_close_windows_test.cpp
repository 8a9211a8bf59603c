#include "auto_close_panel.h"
#include "built_in_skin.h"
#include "caption_fit.h"
#include "desktop_styles.h"
#include "dialog_style.h"
#include "dialog_type.h"
#include "companion_service.h"
#include "daily_auto_play.h"
#include "error_loop.h"
#include "player_fade_in.h"
#include "fakes.h"
#include "player_over_fakes.h"
#include "playlist_files.h"
#include "power_action.h"
#include "shuffle_pool.h"
#include "skin_engine.h"
#include "skin_check_box.h"
#include "start_up.h"
#include "t_form3.h"
#include "t_form_list.h"
#include "t_form_main.h"
#include "window_fakes.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Both windows as the program makes them, the auto-close page with them.
class AutoCloseWindowsTest : public testing::Test, protected PlayerOverFakes<> {
protected:
    FakeShell shell;
    WatchingServiceManager manager;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    FakeClock clock;
    FakePower power;
    Player player{playerParts(), dir.filePath("auto.ini")};
    TSkinEngine skin;
    bool skinLoaded = (loadBuiltInSkin(skin), true);
    PlayerLaunch launch{player};
    TForm_main form{{player, launch, skin, shell, companion, errors, dir.filePath("help.html")}};
    AutoCloseParts autoClose{dir.filePath("auto.ini"), form, clock, {player, power, [] {}}};
    PlayerFadeIn fadeIn{player};
    DailyAutoPlay daily{IniFile(dir.filePath("auto.ini")), fadeIn, companion};
    TForm_list list{{{playlist, pool, files, dialogs, player}, skin, shell, companion, errors, dir.path(), daily,
                     nullptr, &autoClose}};
    bool connected = (connectWindows(form, player, launch, list, list, errors), true);
    AutoClosePanel& page = *list.autoClosePage();

    void SetUp() override
    {
        QFile clip(dir.filePath("a.wav"));
        ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
        files.SaveDefaultPlaylist({clip.fileName()});
    }
    QByteArray settingsBytes() const
    {
        QFile file(dir.filePath("auto.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool indicatorShown() const { return static_cast<TSkinCheckBox*>(form.control("aclose"))->Checked(); }
};

TEST_F(AutoCloseWindowsTest, SettingsAreReadAtTheWindowsCreationBeforeTheCompanionConnects)
{
    QFile file(dir.filePath("auto.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[auto2]\r\nmode=4\r\nnot=15\r\n");
    file.close();
    // The page was never shown: its logic holds what its controls would show.
    manager.state = [this] { return powerActionNames[page.page().controls.action] + " " + page.page().controls.notice; };
    startPlayer(form, list, {}, errors, dir.filePath("auto.ini"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !manager.seen.isEmpty(); }, 5000));
    EXPECT_EQ(manager.seen, QStringList({"Log off 15"}));
}

TEST_F(AutoCloseWindowsTest, LaunchArmsTheCountdownAndTheAutoPlayBoxTurnsOverEverySecond)
{
    startPlayer(form, list, {"45*3*20*100*0*"}, errors, dir.filePath("auto.ini"));
    const QByteArray settingsBefore = settingsBytes();
    form.Timer3Timer();
    EXPECT_EQ(device.mode(), MediaMode::Playing);
    // Armed and counting though nobody opened the page: its controls are not made.
    EXPECT_TRUE(page.Timer1.isActive());
    EXPECT_FALSE(page.controlsBuilt());
    const AutoCloseControls& armed = page.page().controls;
    EXPECT_TRUE(armed.allowsAuto);
    EXPECT_FALSE(armed.specifiedTime);
    EXPECT_EQ(powerActionNames[armed.action], "Reboot");
    EXPECT_EQ(armed.notice, "20");
    EXPECT_EQ(armed.minutes, "30");   // until the first tick
    EXPECT_EQ(page.page().total(), 45 * 60);
    EXPECT_FALSE(form.Timer5.isActive());   // the countdown, not the stop timer
    EXPECT_EQ(settingsBytes(), settingsBefore);
    EXPECT_FALSE(settingsBefore.contains("[auto2]"));

    QList<bool> box;
    for (int tick = 0; tick < 4; ++tick) {
        page.Timer1Timer();
        box << indicatorShown();
    }
    EXPECT_EQ(box, QList<bool>({true, false, true, false}));
    EXPECT_EQ(armed.minutes, "45");

    // Showing the playlist window keeps the countdown; closing it turns the box off until the next tick.
    // The page, made now, shows the countdown as it stands.
    list.showAutoClosePanel();
    ASSERT_TRUE(page.controlsBuilt());
    EXPECT_TRUE(page.CheckBox1->isChecked());
    EXPECT_TRUE(page.RadioButton2->isChecked());
    EXPECT_EQ(page.sdbox2->currentText(), "Reboot");
    EXPECT_EQ(page.Edit1->text(), "20");
    EXPECT_EQ(page.Edit2->text(), "45");
    page.Timer1Timer();
    ASSERT_TRUE(indicatorShown());
    list.Button_exitClick();
    EXPECT_FALSE(indicatorShown());
    EXPECT_TRUE(page.CheckBox1->isChecked());
    page.Timer1Timer();
    EXPECT_TRUE(indicatorShown());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Every caption of the settings pages and of the shutdown dialog fits,
// measured with the type in use; the dialog with its longest action.
TEST_F(AutoCloseWindowsTest, EveryCaptionFitsItsControl)
{
    list.showAutoClosePanel();
    list.showAboutPanel();
    list.dailyPanel();
    for (const char* name : {"Panel2", "Panel4", "Panelhide"})
        EXPECT_EQ(captionsThatDoNotFit(*list.control(name)), QStringList()) << name;
    ShutdownParts shutdown{form.player(), power, [] {}};
    TForm3 dialog(shutdown, errors, "Hibernate", 600);
    dialog.show();
    EXPECT_EQ(captionsThatDoNotFit(dialog), QStringList()) << "shutdown dialog";
}

// The auto-close page and the shutdown dialog are in the dialogs' own type.
TEST_F(AutoCloseWindowsTest, EveryControlIsInTheDialogsType)
{
    list.showAutoClosePanel();
    EXPECT_EQ(controlsOutsideTheDialogType(*list.control("Panel2")), QStringList()) << "auto-close page";
    ShutdownParts shutdown{form.player(), power, [] {}};
    TForm3 dialog(shutdown, errors, "Turn off", 30);
    dialog.show();
    EXPECT_EQ(controlsOutsideTheDialogType(dialog), QStringList()) << "shutdown dialog";
}

// The shutdown dialog looks the same whatever style the desktop sets, once
// the program has started.
TEST_F(AutoCloseWindowsTest, TheShutdownDialogIsDrawnTheSameWhateverTheDesktopsStyle)
{
    ShutdownParts shutdown{form.player(), power, [] {}};
    const auto pictures = picturesUnderDesktopStyles(useDialogBaseStyle, [&] {
        TForm3 dialog(shutdown, errors, "Turn off", 30);
        dialog.show();
        QCoreApplication::processEvents();
        return dialog.grab().toImage();
    });
    for (const auto& [style, shown] : pictures)
        EXPECT_EQ(shown, pictures.first().second) << "with the desktop's style " << style.toStdString();
}

}
