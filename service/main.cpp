#include "app_error.h"
#include "companion_loop.h"
#include "companion_unit.h"
#include "desktop_notifications.h"
#include "desktop_player_launcher.h"
#include "folder_lock.h"
#include "input_watch.h"
#include "logind_resume_watch.h"
#include "ini_file.h"
#include "notify_settings.h"
#include "program_directory.h"
#include "run_state.h"
#include "schedule_inputs.h"
#include "scheduler.h"
#include "service_log.h"
#include "systemd_user_manager.h"
#include "task_notices.h"
#include "timer_fd_wake_clock.h"
#include "wake_helper_alarm.h"
#include "wake_request.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Runs until SIGTERM, whose default action ends the process: every file it
// writes is written whole, so there is nothing to finish.
int runScheduler(const ServiceLog& log)
{
    const QString directory = dataDirectory();
    // Two companions on one folder would start two players for each task.
    FolderLock lock(companionLockFile(directory));
    QString reason;
    if (!lock.take(reason)) {
        log(QStringLiteral("another corvala-service runs for %1 (%2): this one ends").arg(directory, reason));
        return CompanionUnit::anotherRunsStatus;
    }
    RunState state(directory);
    state.load(log);
    DesktopPlayerLauncher launcher(programFile(executableDirectory(), QStringLiteral("corvala")), {}, log);
    // Watched before the first read, so that no change slips in between.
    InputWatch inputs(directory, scheduleInputNames());
    Scheduler scheduler(readScheduledTasks(directory, log), state, launcher, log);
    log(QStringLiteral("%1 task(s) from %2").arg(scheduler.tasks().size()).arg(directory));
    TimerFdWakeClock clock;
    DesktopNotifications notifications;
    const auto noticeMinutes = [&directory] {
        return readNotifySettings(IniFile(programFile(directory, QStringLiteral("auto.ini")))).noticeMinutes;
    };
    TaskNotices notices(scheduler, notifications, noticeMinutes(), log);
    WakeHelperAlarm wakeAlarm;
    WakeRequest wake(wakeAlarm, directory, log);
    CompanionLoop loop(scheduler, clock, &notices, &wake);
    // The end of a sleep, as logind tells it, checks the tasks at once, whatever the timer does.
    LogindResumeWatch resume;
    QObject::connect(&resume, &LogindResumeWatch::resumed, &clock, [&loop, &wake] {
        wake.askAgain();
        loop.check();
    });
    QObject::connect(&inputs, &InputWatch::changed, &inputs, [&] {
        QList<ScheduledTask> tasks = readScheduledTasks(directory, log);
        log(QStringLiteral("the inputs changed: %1 task(s)").arg(tasks.size()));
        notices.setNoticeMinutes(noticeMinutes());
        loop.reload(std::move(tasks));
    });
    loop.start();
    return QCoreApplication::exec();
}

}

namespace {

const char* const usage = R"(Usage: corvala-service [-install | -uninstall | --help | --version]

The companion of the corvala music clock: it keeps the time of the scheduled
tasks and starts the player when one falls due. Without an option it runs the
scheduler in the foreground until SIGTERM.

  -install     enable and start the systemd user unit corvala.service; without
               a user manager, write the autostart entry
               $XDG_CONFIG_HOME/autostart/corvala-service.desktop
  -uninstall   stop, disable and remove the unit, and the autostart entry
  -h, --help   print this and exit
  --version    print the version and exit

See corvala-service(1).
)";

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ServiceLog log = standardErrorLog();
    const QStringList arguments = app.arguments().mid(1);
    try {
        if (arguments == QStringList{QStringLiteral("-install")}) {
            CompanionUnit::install(SystemdUserManager(), QCoreApplication::applicationFilePath(), log);
            return 0;
        }
        if (arguments == QStringList{QStringLiteral("-uninstall")}) {
            CompanionUnit::uninstall(SystemdUserManager(), QCoreApplication::applicationFilePath(), log);
            return 0;
        }
        if (arguments == QStringList{QStringLiteral("--help")} || arguments == QStringList{QStringLiteral("-h")}) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arguments == QStringList{QStringLiteral("--version")}) {
            std::printf("corvala-service %s\n", CORVALA_VERSION);
            return 0;
        }
        if (!arguments.isEmpty()) {
            log(QStringLiteral("usage: corvala-service [-install | -uninstall | --help | --version]"));
            return 2;
        }
        return runScheduler(log);
    } catch (const AppError& error) {
        log(error.message());
        return 1;
    }
}
