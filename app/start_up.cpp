#include "start_up.h"

#include "app_error.h"
#include "companion_service.h"
#include "error_loop.h"
#include "message_box.h"
#include "playlist_files.h"
#include "playlist_rebuild.h"
#include "t_form_main.h"

#include <QFileInfo>
#include <cstdlib>
#include <QtGlobal>

namespace {

// The launch playlist replaces default.m3u, once. One that cannot be read or
// names no existing file leaves default.m3u, the user's own list, as it was.
void importLaunchPlaylist(const QString& launchPlaylist, const PlaylistFiles& files)
{
    if (!QFileInfo(launchPlaylist).isReadable()) {
        qWarning("corvala: the launch playlist %s cannot be read; the default playlist plays",
                 qPrintable(launchPlaylist));
        return;
    }
    const QStringList entries = files.playlistEntries(launchPlaylist);
    if (entries.isEmpty()) {
        qWarning("corvala: the launch playlist %s names no file that exists; the default playlist plays",
                 qPrintable(launchPlaylist));
        return;
    }
    files.SaveDefaultPlaylist(entries);
}

void loadStartPlaylist(TForm_main& form, const PlaylistFiles& files, ErrorLoop& errors)
{
    const auto& launch = form.launch().parameters();
    if (launch && !launch->playlist.isEmpty())
        errors.run([&] { importLaunchPlaylist(launch->playlist, files); });
    rebuildPlaylist(form.playlist(), files, form.player().nowPlaying());
}

}

void startPlayer(TForm_main& form, const QStringList& arguments, const PlaylistFiles& files,
                 CompanionService& companion, ErrorLoop& errors)
{
    errors.run([&] { form.FormCreate(arguments); });
    form.show();
    loadStartPlaylist(form, files, errors);
    form.armLaunch();
    companion.connect();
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
