#include "start_up.h"

#include "app_error.h"
#include "desktop_mime_types.h"
#include "error_loop.h"
#include "first_frame.h"
#include "ini_file.h"
#include "launch_command_line.h"
#include "message_box.h"
#include "open_with.h"
#include "auto_close_arming.h"
#include "player_bus.h"
#include "player_launch.h"
#include "playlist_pages.h"
#include "t_form_list.h"
#include "t_form_main.h"

#include <cstdio>
#include <cstdlib>

void connectWindows(TForm_main& form, Player& player, PlayerLaunch& launch, PlaylistPages& pages,
                    AutoCloseArming& autoClose, ErrorLoop& errors)
{
    const std::pair<void (TForm_main::*)(), void (PlaylistPages::*)()> shown[] = {
        {&TForm_main::playlistWindowWanted, &PlaylistPages::showWindow},
        {&TForm_main::playlistPanelWanted, &PlaylistPages::showPlaylistPanel},
        {&TForm_main::autoPlayPanelWanted, &PlaylistPages::showAutoPlayPanel},
        {&TForm_main::autoClosePanelWanted, &PlaylistPages::showAutoClosePanel},
        {&TForm_main::aboutPanelWanted, &PlaylistPages::showAboutPanel},
    };
    for (const auto& [wanted, show] : shown)
        QObject::connect(&form, wanted, &form, errors.guard([&pages, show] { (pages.*show)(); }));
    QObject::connect(&player, &Player::replacingPlaylist, &form, errors.guard([&pages] { pages.showPlaylistPanel(); }));
    QObject::connect(&launch, &PlayerLaunch::autoCloseArmed, &form,
                     errors.guard([&autoClose](int noticeSeconds, int minutes, int action) {
                         autoClose.armCountdown(noticeSeconds, minutes, action);
                     }));
}

void startPlayer(TForm_main& form, TForm_list& list, const QStringList& arguments, ErrorLoop& errors,
                 const QString& settingsFile, const std::function<void()>& resume)
{
    const IniFile::Batch readOnce(settingsFile);
    const bool opening = openWithArguments(arguments).has_value();
    std::optional<LaunchParameters> launch;
    // Only an argument that looks like a launch command line is parsed as one.
    if (!opening && !arguments.isEmpty())
        errors.run([&] { launch = parseLaunchCommandLine(arguments.first()); });
    errors.run([&] { form.FormCreate(launch); });
    form.show();
    list.FormCreate(launch ? launch->playlist : QString());
    // Installing or starting the companion forks and waits on the bus: not before the window is on the screen.
    afterFirstFrame(form, [&form, &list] {
        form.takeProgramIcon();
        list.buildFace();
        list.connectCompanion();
    });
    form.armLaunch();
    if (resume)
        errors.run(resume);
    if (opening)
        openInPlayer(form.player(), arguments, errors);
}

void openInPlayer(Player& player, const QStringList& arguments, ErrorLoop& errors)
{
    const OpenWith request = openWithArguments(arguments).value_or(OpenWith{{}, arguments, {}});
    if (!request.files.isEmpty())
        errors.run([&] { player.openWith(request.files); });
    for (const QString& launch : request.launches) {
        errors.run([&] {
            parseLaunchCommandLine(launch);   // throws its message
            qWarning("corvala: a launch command line goes alone, not among files: %s", qPrintable(launch));
        });
    }
    for (const QString& missing : request.missing) {
        const QString message = cannotOpenMessage(missing);
        std::fprintf(stderr, "corvala: %s\n", qPrintable(message));
        errors.report(message);
    }
}

bool passedToRunningPlayer(const QStringList& arguments, const QString& taskTitle)
{
    QString notRunning;
    if (const std::optional<OpenWith> request = openWithArguments(arguments)) {
        if (!PlayerBus::openInRunningPlayer(arguments, notRunning))
            return false;   // this copy opens them, and says what it cannot open
        // Said here too, where the one who typed it reads it.
        for (const QString& missing : request->missing)
            std::fprintf(stderr, "corvala: %s\n", qPrintable(cannotOpenMessage(missing)));
        return true;
    }
    // One player a user: a plain start, from a menu or a launcher, shows the one that runs.
    if (arguments.isEmpty())
        return PlayerBus::raiseRunningPlayer(notRunning);
    // A launch typed while a player runs goes to it, as the companion's do; one
    // that does not convert gets its message from a copy of its own.
    return launchArguments(arguments) && PlayerBus::launchInRunningPlayer(arguments.first(), notRunning, {}, taskTitle);
}

bool launchArguments(const QStringList& arguments)
{
    return arguments.size() == 1 && isLaunchCommandLine(arguments.first());
}

MprisIdentity mprisIdentity()
{
    return {QStringLiteral("Corvala"), QStringLiteral("corvala"),
            QString::fromLatin1(CORVALA_MIME_TYPES).split(QLatin1Char(';'), Qt::SkipEmptyParts)};
}

bool relaunchPlayer(TForm_main& form, TForm_list& list, const QString& commandLine, ErrorLoop& errors)
{
    std::optional<LaunchParameters> launch;
    bool taken = false;
    errors.run([&] {
        launch = parseLaunchCommandLine(commandLine);
        form.takeLaunch(*launch);
        taken = true;
    });
    if (!taken)
        return false;
    list.cancelLaunchCountdown();
    // A playlist that cannot be imported is reported; the launch plays what loaded, as at start.
    errors.run([&] { list.loadStartPlaylist(launch->playlist); });
    form.armLaunch();
    return true;
}

int runReporting(MessageBox& messages, const std::function<int()>& run)
{
    try {
        return run();
    } catch (const AppError& error) {
        messages.show(error.message());
    } catch (const std::exception& error) {
        messages.show(QString::fromLocal8Bit(error.what()));
    }
    return EXIT_FAILURE;
}
