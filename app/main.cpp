#include "audible_output_guard.h"
#include "auto_close_panel.h"
#include "built_in_skin.h"
#include "clock.h"
#include "companion_service.h"
#include "corvala_application.h"
#include "daily_auto_play.h"
#include "desktop_notifications.h"
#include "desktop_shell.h"
#include "dialog_style.h"
#include "display_probe.h"
#include "error_loop.h"
#include "file_name.h"
#include "first_frame.h"
#include "font_warm_up.h"
#include "hand_over.h"
#include "event_loop_waiter.h"
#include "information_options.h"
#include "ini_file.h"
#include "kept_output_volume.h"
#include "launch_command_line.h"
#include "launch_title.h"
#include "logind_power.h"
#include "logind_sleep_inhibitor.h"
#include "logind_user_linger.h"
#include "mpris_service.h"
#include "mpv_media_device.h"
#include "mpv_output_volume.h"
#include "notify_settings.h"
#include "open_with.h"
#include "playlist.h"
#include "playlist_files.h"
#include "player_bus.h"
#include "player.h"
#include "player_fade_in.h"
#include "player_launch.h"
#include "player_media_controls.h"
#include "program_directory.h"
#include "pulse_output_sink.h"
#include "qt_file_dialogs.h"
#include "qt_message_box.h"
#include "session_bus.h"
#include "shuffle_pool.h"
#include "start_up.h"
#include "skin_engine.h"
#include "snooze_return.h"
#include "application_windows.h"
#include "systemd_service_manager.h"
#include "t_form_list.h"
#include "t_form_main.h"
#include "task_file.h"
#include "task_list_page.h"
#include "task_playing_notice.h"
#include "task_sleep_guard.h"
#include "termination_signal.h"
#include "windowless_end.h"

#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <clocale>
#include <cstdio>
#include <optional>

namespace {

// Placing windows and keeping them on top need X11: under Wayland XWayland is
// asked for first, and the native Wayland plugin when its X server refuses
// the player. Only for this process's start: the companion and the players
// it starts choose again with the display they get, so `restore` gives the
// environment back as it was once the application exists.
class PlatformChoice {
public:
    PlatformChoice()
    {
        if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return;
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb;wayland");
    }
    void restore() const
    {
        if (given)
            qputenv("QT_QPA_PLATFORM", *given);
        else
            qunsetenv("QT_QPA_PLATFORM");
    }

private:
    const std::optional<QByteArray> given = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
        ? std::optional(qgetenv("QT_QPA_PLATFORM"))
        : std::nullopt;
};

// One line when the player runs on the native Wayland plugin, with why not on X11.
void reportNativeWayland()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QString why = missingX11Display().value_or(QStringLiteral("QT_QPA_PLATFORM asks for it"));
    std::fprintf(stderr, "corvala: native Wayland (platform %s): %s\n", qPrintable(QGuiApplication::platformName()),
                 qPrintable(why));
}

// Lets a test run a launch's stop in seconds instead of minutes; the rule that
// counts the checks stays as it is.
int stopCheckFromEnvironment()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("CORVALA_TEST_STOP_CHECK_MS", &ok);
    return ok && ms > 0 ? ms : PlayerLaunch::stopCheckMs;
}

// Lets a test hear a snoozed task again after seconds instead of minutes.
void useSnoozeMinuteFromEnvironment(TaskPlayingNotice& notice)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("CORVALA_TEST_SNOOZE_MINUTE_MS", &ok);
    if (ok && ms > 0)
        notice.snoozeMinuteMs = ms;
}

// Lets a test make the player fail at its first start, as a player that
// cannot start would: the marker file is made then, and later starts run.
void failFirstStartForTest()
{
    const QString marker = qEnvironmentVariable("CORVALA_TEST_FAIL_FIRST_START");
    if (marker.isEmpty() || QFile::exists(marker))
        return;
    QFile(marker).open(QIODevice::WriteOnly);
    std::fprintf(stderr, "corvala: fails at its first start, as the test asks\n");
    std::exit(EXIT_FAILURE);
}

// Stop and Snooze of a scheduled task's notification: the task ends as with
// the main window's Stop, its countdown too; a snoozed one comes back as a
// launch handed to the running player.
TaskPlayingNotice::Task taskPlayingActions(PlayerLaunch& launch, TForm_list& list, const QString& settingsFile,
                                           const std::function<void(const QString&, const QString&)>& relaunch)
{
    return {[&launch, &list] {
                launch.sequence().stopTask();
                list.cancelLaunchCountdown();
            },
            relaunch, [settingsFile] { return readNotifySettings(IniFile(settingsFile)).snoozeMinutes; }};
}

// What keeps a player without a window waiting when nothing plays.
bool launchOrCountdownWaits(const PlayerLaunch& launch, TForm_list& list, const TaskPlayingNotice& notice)
{
    const AutoClosePanel* autoClose = list.autoClosePage();
    return launch.startTimer.isActive() || notice.SnoozeTimer.isActive()
        || (autoClose && (autoClose->page().armed() || autoClose->noticeOpen()));
}

// File names are the kernel's bytes: Qt's own decoding of argv would lose
// those that are not UTF-8.
QStringList systemArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << FileName::fromBytes(argv[i]);
    return arguments;
}

// Whether Qt's own options choose the platform or the display: then Qt's
// own message says why none opens.
bool platformOptionGiven(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("-display"));
}

// The companion names the task a launch comes from, so that two tasks with
// the same launch are told apart; the variable is not handed further.
QString takeTaskTitle()
{
    const QString title = qEnvironmentVariable("CORVALA_TASK_TITLE");
    qunsetenv("CORVALA_TASK_TITLE");
    return title;
}

}

int main(int argc, char** argv)
{
    const QStringList given = systemArguments(argc, argv);
    if (const std::optional<QString> text = informationText(given)) {
        std::fputs(text->toLocal8Bit().constData(), stdout);
        return EXIT_SUCCESS;
    }
    failFirstStartForTest();
    QString taskTitle = takeTaskTitle();
    const PlatformChoice platform;
    const bool launch = argc == 2 && isLaunchCommandLine(given.first());
    if (launch)
        playWithoutWindowWhenNoDisplay();
    QtMessageBox messages;
    ErrorLoop errors(messages);
    // Sizes in points and the styles' own measures stay those of the design
    // whatever font resolution the desktop sets; a scale factor still scales them.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    // Where Qt would abort for want of a display, the player says why and ends with 1.
    std::optional<DisplayFailureReport> displayFailure;
    if (!launch && !platformOptionGiven(given))
        displayFailure.emplace();
    CorvalaApplication app(argc, argv, errors);
    displayFailure.reset();
    settleUnreachableSessionBus();
    platform.restore();
    reportNativeWayland();
    useDialogBaseStyle();   // the same look whatever the desktop's style
    ApplicationWindows::keepModalDialogsInSight();
    app.setApplicationName(QStringLiteral("corvala"));
    std::setlocale(LC_NUMERIC, "C");   // libmpv needs it
    // A logout or `systemctl --user stop` ends the player through its event
    // loop, so that its notifications go with it.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &app, [] { QCoreApplication::quit(); });
    // What is left once Qt has taken its own options (-platform, -display ...).
    const QStringList arguments = absoluteFileArguments(systemArguments(argc, argv));
    const bool withoutWindow = QGuiApplication::platformName() == QLatin1String("offscreen");
    // Begun before the bus claim, whose round trips it overlaps; a copy that
    // hands its arguments over waits for it only at its end.
    FontWarmUp fonts;
    if (!withoutWindow)
        fonts.start();
    // The first copy to claim the bus name is the player: a copy started beside
    // it, by the companion, with files or from a menu, hands its arguments
    // there and ends, unless the running one has no window and this one can
    // show one: then this one takes over.
    PlayerBusService launches;
    std::optional<PlayerBus::HandOver> handOver;
    if (!launches.claim()) {
        handOver = takeOverWindowlessPlayer(launches);
        if (!handOver && passedToRunningPlayer(arguments, taskTitle))
            return EXIT_SUCCESS;
    }
    launches.setHasWindow(!withoutWindow);

    const QString directory = dataDirectory();
    const QString settingsFile = programFile(directory, QStringLiteral("auto.ini"));
    MpvMediaDevice device;
    MpvOutputVolume engineVolume(device);
    KeptOutputVolume output(engineVolume, settingsFile);
    Playlist playlist;
    ShufflePool pool;
    PlaylistFiles files(directory);
    QtFileDialogs dialogs;
    Player player({device, output, playlist, pool, files, dialogs}, settingsFile);
    TSkinEngine skin;
    DesktopShell shell;
    SystemdServiceManager serviceManager;
    EventLoopWaiter waiter;
    CompanionService companion(serviceManager, shell, waiter, executableDirectory(), directory);
    TaskFile taskFile(directory);
    SystemClock clock;
    // Reached only at a power action and while a scheduled task plays.
    LogindPower power;
    LogindSleepInhibitor sleepLock;
    // Asked when the task page is shown.
    LogindUserLinger linger;
    // Recorded, so that what a killed player left shown is withdrawn by the next.
    DesktopNotifications notifications({}, programFile(directory, QStringLiteral("notices.dat")));
    PulseOutputSink outputSink;   // reached only at a task's start and stop

    return runReporting(messages, [&] {
        loadBuiltInSkin(skin);
        PlayerLaunch launch(player, stopCheckFromEnvironment());
        TForm_main form({player, launch, skin, shell, companion, errors,
                         programFile(sharedDirectory(), QStringLiteral("help.html"))});
        dialogs.setParent(&form);
        TaskSleepGuard sleepGuard(sleepLock, player);
        QObject::connect(&launch, &PlayerLaunch::taskPlaying, &sleepGuard,
                         errors.guard([&sleepGuard](const QString& playlist) { sleepGuard.taskSounding(playlist); }));
        // A task rings through a muted or silent output, from before its first sound until its playing stops.
        AudibleOutputGuard outputGuard(outputSink, settingsFile);
        QObject::connect(&launch, &PlayerLaunch::taskStarting, &outputGuard, [&] { outputGuard.launchStarting(); });
        QObject::connect(&launch, &PlayerLaunch::taskPlaying, &outputGuard, [&] { outputGuard.taskSounding(); });
        QObject::connect(&player, &Player::playingStopped, &outputGuard, [&] { outputGuard.playingStopped(); });
        TaskListPage tasks(taskFile, form, nullptr, &linger);
        PlayerFadeIn fadeIn(player);
        DailyAutoPlay daily(IniFile(settingsFile), fadeIn, companion);
        AutoCloseParts autoClose{settingsFile, form, clock,
                                 {player, power, [&form] { form.exitProgram(); }}};
        // The playlist window's face is made after the main window's first frame, or when first shown.
        TForm_list list({{playlist, pool, files, dialogs, player}, skin, shell, companion, errors, directory, daily,
                         &tasks, &autoClose, true});
        connectWindows(form, player, launch, list, list, errors);
        // A launch handed over the bus or coming back from a snooze, with the task it is of.
        const auto relaunchTask = [&](const QString& line, const QString& title) {
            if (relaunchPlayer(form, list, line, errors))
                taskTitle = title;
        };
        SnoozeReturn snoozeReturn(relaunchTask, startWindowedCopy);
        const auto snoozeBack = [&](const QString& line, const QString& title) {
            withoutWindow ? snoozeReturn.relaunch(line, title) : relaunchTask(line, title);
        };
        TaskPlayingNotice playingNotice(notifications, taskPlayingActions(launch, list, settingsFile, snoozeBack));
        useSnoozeMinuteFromEnvironment(playingNotice);
        QObject::connect(&launch, &PlayerLaunch::taskPlaying, &playingNotice, errors.guard([&](const QString&) {
            const QString line = buildLaunchCommandLine(*launch.sequence().parameters());
            playingNotice.taskSounding(line, taskTitle.isEmpty() ? launchTaskTitle(directory, line) : taskTitle,
                                       outputGuard.noticeText());
        }));
        QObject::connect(&player, &Player::playingStopped, &playingNotice,
                         [&playingNotice] { playingNotice.playingStopped(); });
        const HandOverParts handOverParts{player, launch, list, playingNotice, outputGuard, taskTitle};
        startPlayer(form, list, arguments, errors, settingsFile, [&] {
            if (handOver)
                resumeHandOver(PlayingHandOver::fromMap(handOver->state), handOverParts,
                               launchArguments(arguments));
        });
        if (handOver)
            quitGiverOnceHeard(launch, *handOver, launchArguments(arguments));
        // A task that falls due while this player runs, and files opened, come
        // here instead of a second copy.
        launches.serve({[&](const QString& line, const QString& title) {
                            snoozeReturn.settled();
                            relaunchTask(line, title);
                        },
                        [&](const QStringList& files) { openInPlayer(player, files, errors); },
                        [&form] { ApplicationWindows::showRestored(form); },
                        [&] {
                            snoozeReturn.settled();
                            const PlayingHandOver given = captureHandOver(handOverParts);
                            // The taker puts the output back when the task stops.
                            outputGuard.forget();
                            return given.toMap();
                        }});
        const auto windowsGone = qScopeGuard([&launches] { launches.stopServing(); });
        // The companion that started this player waits for the launch to be heard.
        QObject::connect(&launch, &PlayerLaunch::taskPlaying, &launches, [&launch, &launches] {
            launches.reportPlaying(buildLaunchCommandLine(*launch.sequence().parameters()));
        });
        std::unique_ptr<WindowlessEnd> windowlessEnd;
        if (withoutWindow) {
            windowlessEnd = std::make_unique<WindowlessEnd>(
                player,
                [&] { return launchOrCountdownWaits(launch, list, playingNotice) || snoozeReturn.CopyTimer.isActive(); },
                [] { QCoreApplication::quit(); });
            windowlessEnd->checkSoon();
        }
        PlayerMediaControls controls(player, form, errors);
        MprisService mpris(controls, mprisIdentity());
        // The media controls' bus name and the notification server's signals
        // wait for the window's first frame. A player without a window takes
        // them at once: only such a player can hand its task over.
        const auto followDesktop = [&] {
            notifications.follow();
            mpris.registerOn();
        };
        if (withoutWindow)
            followDesktop();
        else
            afterFirstFrame(form, followDesktop);
        endAfterHandOver(launches, mpris);
        fonts.wait();
        return app.exec();
    });
}
