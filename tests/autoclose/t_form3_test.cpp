#include "case_name.h"
#include "error_loop.h"
#include "player/player_fixture.h"
#include "t_form3.h"
#include "task_sleep_guard.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>

namespace {

// The shutdown dialog over a player that plays, a fake Power and an end that
// is only noted: everything lands in the media device's log, in order.
class ShutdownDialogTest : public PlayerTest {
protected:
    FakePower power;
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    ShutdownParts parts{player, power, [this] { device.log << "end"; }};

    void SetUp() override
    {
        power.log = &device.log;
        fill(1);
        player.play();
        device.log.clear();
    }
    std::unique_ptr<TForm3> open(const QString& action, int notice)
    {
        return std::make_unique<TForm3>(parts, errors, action, notice);
    }
    // Ticks until the dialog acts; 0 when it does not within `limit`.
    static int ticksToAct(TForm3& dialog, QStringList* messagesShown, int limit = 1000)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            dialog.Timer1Timer();
            if (messagesShown)
                *messagesShown << dialog.Label1->text();
            if (!dialog.Timer1.isActive())
                return tick;
        }
        return 0;
    }
};

TEST_F(ShutdownDialogTest, ShowsTheActionAndStaysOnTopWithoutTakingTheFocus)
{
    auto dialog = open("Reboot", 30);
    EXPECT_EQ(dialog->windowTitle(), "Auto Reboot");
    EXPECT_EQ(dialog->Label1->text(), "System will be Reboot in 30 seconds...");
    EXPECT_EQ(dialog->Label1->pos(), QPoint(21, 8));
    EXPECT_EQ(dialog->Button1->text(), "Reboot");
    EXPECT_EQ(dialog->Button2->text(), "Cancel");
    EXPECT_EQ(dialog->Button1->geometry(), QRect(88, 32, 65, 22));
    EXPECT_EQ(dialog->Button2->geometry(), QRect(168, 32, 65, 22));
    EXPECT_EQ(dialog->size(), QSize(302, 63));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(dialog->Button1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dialog->Button2->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(dialog->Timer1.isActive());
    EXPECT_EQ(dialog->Timer1.interval(), 1000);
}

TEST_F(ShutdownDialogTest, NoticeCountsDownThenStopsActsAndEndsTheProgram)
{
    const std::tuple<int, int, QString> cases[] = {
        {30, 31, "System will be Standby in 0 seconds..."},
        {0, 1, "System will be Standby in 0 seconds..."},
        {2, 3, "System will be Standby in 0 seconds..."},
    };
    for (const auto& [notice, actingTick, lastMessage] : cases) {
        SCOPED_TRACE(notice);
        device.log.clear();
        power.performed.clear();
        player.play();
        device.log.clear();
        auto dialog = open("Standby", notice);
        QStringList shown;
        EXPECT_EQ(ticksToAct(*dialog, &shown), actingTick);
        EXPECT_EQ(shown.value(0), QStringLiteral("System will be Standby in %1 seconds...").arg(std::max(notice - 1, 0)));
        EXPECT_EQ(shown.last(), lastMessage);
        EXPECT_EQ(device.log, QStringList({"close", "power Standby", "end"}));
        EXPECT_EQ(power.performed, QList<PowerAction>({PowerAction::Standby}));
        EXPECT_FALSE(dialog->isVisible());
    }
}

struct ActionCase {
    const char* caption;
    bool byButton;
    QStringList log;
};

void PrintTo(const ActionCase& c, std::ostream* out)
{
    *out << '"' << c.caption << "\" by " << (c.byButton ? "button" : "countdown");
}

// "Turn off" by its button -> "TurnOff_Button"; no caption -> "NoAction_Countdown".
std::string actionName(const testing::TestParamInfo<ActionCase>& info)
{
    const std::string action = info.param.caption[0] ? caseName(info.param.caption) : "NoAction";
    return action + (info.param.byButton ? "_Button" : "_Countdown");
}

class ShutdownActionTest : public ShutdownDialogTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(ShutdownActionTest, StopsPlaybackThenCallsTheCaptionsActionOnceThenEnds)
{
    const ActionCase& c = GetParam();
    auto dialog = open(QString::fromLatin1(c.caption), 30);
    dialog->show();
    if (c.byButton)
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    else
        EXPECT_EQ(ticksToAct(*dialog, nullptr), 31);
    EXPECT_EQ(device.log, c.log);
    EXPECT_LE(power.performed.size(), 1);
    EXPECT_FALSE(dialog->Timer1.isActive());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(player.status(), "3");
}

INSTANTIATE_TEST_SUITE_P(
    Captions, ShutdownActionTest,
    testing::Values(ActionCase{"Standby", true, {"close", "power Standby", "end"}},
                    ActionCase{"Hibernate", true, {"close", "power Hibernate", "end"}},
                    ActionCase{"Turn off", true, {"close", "power Turn off", "end"}},
                    ActionCase{"Reboot", false, {"close", "power Reboot", "end"}},
                    ActionCase{"Log off", false, {"close", "power Log off", "end"}},
                    // "Shutdown" turns the computer off only at the end of the countdown.
                    ActionCase{"Shutdown", false, {"close", "power Turn off", "end"}},
                    ActionCase{"Shutdown", true, {"close", "end"}},
                    // No action named: playback stops and the program ends all the same.
                    ActionCase{"", false, {"close", "end"}}),
    actionName);

TEST_F(ShutdownDialogTest, CancelAndClosingStopTheCountdownAndLeavePlaybackRunning)
{
    const std::pair<const char*, std::function<void(TForm3&)>> ways[] = {
        {"Cancel", [](TForm3& d) { QTest::mouseClick(d.Button2, Qt::LeftButton); }},
        {"close button", [](TForm3& d) { d.close(); }},
        {"Escape", [](TForm3& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& [name, dismiss] : ways) {
        SCOPED_TRACE(name);
        auto dialog = open("Turn off", 5);
        dialog->show();
        dialog->Timer1Timer();
        dismiss(*dialog);
        EXPECT_FALSE(dialog->Timer1.isActive());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->notice().remaining(), 4);
        EXPECT_TRUE(device.log.isEmpty()) << device.log.join(", ").toStdString();
        EXPECT_TRUE(power.performed.isEmpty());
        EXPECT_EQ(device.mode(), MediaMode::Playing);
    }
}

TEST_F(ShutdownDialogTest, SleepLockOfTheTaskIsReleasedBeforeThePowerAction)
{
    FakeSleepInhibitor inhibitor;
    inhibitor.log = &device.log;
    TaskSleepGuard guard(inhibitor, player);
    guard.taskSounding("/lists/night.m3u");
    auto dialog = open("Standby", 0);
    ticksToAct(*dialog, nullptr);
    EXPECT_EQ(device.log, QStringList({"hold Playing the scheduled task of night.m3u", "close", "release",
                                       "power Standby", "end"}));
}

}
