#include "app_error.h"
#include "auto_close_arming.h"
#include "companion_service.h"
#include "corvala_application.h"
#include "desktop_shell.h"
#include "display_name.h"
#include "event_loop_waiter.h"
#include "mpv_media_device.h"
#include "mpv_output_volume.h"
#include "playlist.h"
#include "playlist_files.h"
#include "playlist_pages.h"
#include "playlist_rebuild.h"
#include "program_directory.h"
#include "qt_file_dialogs.h"
#include "qt_message_box.h"
#include "shuffle_pool.h"
#include "systemd_service_manager.h"
#include "t_form_main.h"

#include <QFileInfo>
#include <clocale>

namespace {

// The playlist window and its auto-close countdown come with their own window;
// until then the main window's requests for them have nowhere to go.
class NoPlaylistWindow : public PlaylistPages, public AutoCloseArming {
public:
    void showWindow() override {}
    void showPlaylistPanel() override {}
    void showAutoPlayPanel() override {}
    void showAutoClosePanel() override {}
    void showAboutPanel() override {}
    void armCountdown(int, int, int) override {}
};

// Placing windows and keeping them on top need X11; under Wayland ask for XWayland.
void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The launch playlist replaces default.m3u once, then the playlist is rebuilt
// from it. A launch playlist that cannot be read leaves default.m3u as it was.
void loadStartPlaylist(const LaunchParameters& launch, Playlist& playlist, const PlaylistFiles& files,
                       const NowPlaying& nowPlaying, MessageBox& messages)
{
    if (!launch.playlist.isEmpty() && QFileInfo(launch.playlist).isReadable()) {
        try {
            files.ImportPlaylistFile(launch.playlist);
        } catch (const AppError& error) {
            messages.show(error.message());
        }
    }
    rebuildPlaylist(playlist, files, nowPlaying);
}

}

int main(int argc, char** argv)
{
    preferX11();
    QtMessageBox messages;
    CorvalaApplication app(argc, argv, messages);
    app.setApplicationName(QStringLiteral("corvala"));
    std::setlocale(LC_NUMERIC, "C");   // libmpv needs it

    const QString directory = programDirectory();
    MpvMediaDevice device;
    MpvOutputVolume output(device);
    Playlist playlist;
    ShufflePool pool;
    PlaylistFiles files(directory);
    QtFileDialogs dialogs;
    NoPlaylistWindow playlistWindow;
    DesktopShell shell;
    SystemdServiceManager serviceManager;
    EventLoopWaiter waiter;
    CompanionService companion(serviceManager, shell, waiter, directory);

    TForm_main form({{device, output, playlist, pool, files, dialogs, playlistWindow}, shell, companion,
                     playlistWindow, directory});
    dialogs.setParent(&form);
    try {
        form.FormCreate(app.arguments().mid(1));
    } catch (const AppError& error) {
        messages.show(error.message());
    }
    form.show();

    const Player& player = form.player();
    loadStartPlaylist(form.launch().parameters(), playlist, files, player.nowPlaying(), messages);
    companion.connect();

    return app.exec();
}
