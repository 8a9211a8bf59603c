#include "auto_close_panel.h"
#include "built_in_skin.h"
#include "clock.h"
#include "companion_service.h"
#include "corvala_application.h"
#include "desktop_notifications.h"
#include "desktop_shell.h"
#include "dialog_style.h"
#include "display_probe.h"
#include "error_loop.h"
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
#include "player_media_controls.h"
#include "program_directory.h"
#include "qt_file_dialogs.h"
#include "qt_message_box.h"
#include "shuffle_pool.h"
#include "start_up.h"
#include "skin_engine.h"
#include "systemd_service_manager.h"
#include "t_form_list.h"
#include "t_form_main.h"
#include "task_file.h"
#include "task_playing_notice.h"
#include "task_sleep_guard.h"

#include <QFile>
#include <QScopeGuard>
#include <clocale>
#include <cstdio>

namespace {

// Placing windows and keeping them on top need X11; under Wayland ask for XWayland.
void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Lets a test run a launch's stop in seconds instead of minutes; the rule that
// counts the checks stays as it is.
void useStopCheckFromEnvironment(TForm_main& form)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("CORVALA_TEST_STOP_CHECK_MS", &ok);
    if (ok && ms > 0)
        form.Timer5.setInterval(ms);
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
TaskPlayingNotice::Task taskPlayingActions(TForm_main& form, TForm_list& list, const QString& settingsFile,
                                           ErrorLoop& errors)
{
    return {[&form, &list] {
                form.stopTask();
                list.cancelLaunchCountdown();
            },
            [&form, &list, &errors](const QString& line) { relaunchPlayer(form, list, line, errors); },
            [settingsFile] { return readNotifySettings(IniFile(settingsFile)).snoozeMinutes; }};
}

}

int main(int argc, char** argv)
{
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<QString> text = informationText(given)) {
        std::fputs(text->toLocal8Bit().constData(), stdout);
        return EXIT_SUCCESS;
    }
    failFirstStartForTest();
    preferX11();
    if (argc == 2 && isLaunchCommandLine(QString::fromLocal8Bit(argv[1])))
        playWithoutWindowWhenNoDisplay();
    QtMessageBox messages;
    ErrorLoop errors(messages);
    CorvalaApplication app(argc, argv, errors);
    useDialogBaseStyle();   // the same look whatever the desktop's style
    app.setApplicationName(QStringLiteral("corvala"));
    std::setlocale(LC_NUMERIC, "C");   // libmpv needs it
    const QStringList arguments = absoluteFileArguments(app.arguments().mid(1));
    // The first copy to claim the bus name is the player: a copy started beside
    // it, by the companion or with files, hands its arguments there and ends.
    PlayerBusService launches;
    if (!launches.claim() && passedToRunningPlayer(arguments))
        return EXIT_SUCCESS;

    const QString directory = dataDirectory();
    const QString settingsFile = programFile(directory, QStringLiteral("auto.ini"));
    MpvMediaDevice device;
    MpvOutputVolume engineVolume(device);
    KeptOutputVolume output(engineVolume, settingsFile);
    Playlist playlist;
    ShufflePool pool;
    PlaylistFiles files(directory);
    QtFileDialogs dialogs;
    Player player({device, output, playlist, pool, files, dialogs}, directory);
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
    DesktopNotifications notifications;

    return runReporting(messages, [&] {
        loadBuiltInSkin(skin);
        TForm_main form({player, skin, shell, companion, errors, programFile(sharedDirectory(), QStringLiteral("help.html"))});
        dialogs.setParent(&form);
        useStopCheckFromEnvironment(form);
        TaskSleepGuard sleepGuard(sleepLock, player);
        QObject::connect(&form, &TForm_main::taskPlaying, &sleepGuard,
                         errors.guard([&sleepGuard](const QString& playlist) { sleepGuard.taskSounding(playlist); }));
        TaskPageParts tasks{taskFile, form, &linger};
        AutoCloseParts autoClose{settingsFile, form, clock,
                                 {player, power, [&form] { form.N23Click(); }}};
        TForm_list list({{playlist, pool, files, dialogs, player}, skin, shell, companion, errors, directory, &tasks,
                         &autoClose});
        connectWindows(form, player, list, errors);
        TaskPlayingNotice playingNotice(notifications, taskPlayingActions(form, list, settingsFile, errors));
        QObject::connect(&form, &TForm_main::taskPlaying, &playingNotice, errors.guard([&](const QString&) {
            const QString line = buildLaunchCommandLine(*form.launch().parameters());
            playingNotice.taskSounding(line, launchTaskTitle(directory, line));
        }));
        QObject::connect(&player, &Player::playingStopped, &playingNotice,
                         [&playingNotice] { playingNotice.playingStopped(); });
        startPlayer(form, list, arguments, errors, settingsFile);
        // A task that falls due while this player runs, and files opened, come
        // here instead of a second copy.
        launches.serve([&](const QString& line) { relaunchPlayer(form, list, line, errors); },
                       [&](const QStringList& files) { openInPlayer(player, files, errors); });
        const auto windowsGone = qScopeGuard([&launches] { launches.stopServing(); });
        // The companion that started this player waits for the launch to be heard.
        QObject::connect(&form, &TForm_main::taskPlaying, &launches, [&form, &launches] {
            launches.reportPlaying(buildLaunchCommandLine(*form.launch().parameters()));
        });
        PlayerMediaControls controls(player, form, errors);
        MprisService mpris(controls, mprisIdentity());
        mpris.registerOn();
        return app.exec();
    });
}
