#include "information_options.h"

namespace {

const char* const usage = R"(Usage: corvala [Qt options] [FILE...]
       corvala [Qt options] "MINUTES*ACTION*NOTICE*VOLUME*FADE*PLAYLIST"
       corvala --help | --version

A music player that doubles as a music clock. Files given join the playlist
and the first plays; a player that already runs takes them, and this copy
ends.

Launch command line, as the companion corvala-service passes it for a task:
  MINUTES   how long to play; -1 plays without a limit
  ACTION    afterwards 0 turn off, 1 hibernate, 2 standby, 3 reboot, 4 log off,
            after the shutdown dialog's notice; -1 none
  NOTICE    seconds of notice before the power action
  VOLUME    the volume, 0 to 200
  FADE      minutes over which the volume rises from 0; 0 none
  PLAYLIST  a playlist file to play instead of the default one; may be empty
  for example: corvala "30*0*60*150*5*/music/Morning.m3u"

Files: auto.ini, default.m3u, autoplay.dat and lastrun.dat are kept in
$XDG_CONFIG_HOME/corvala (by default ~/.config/corvala) by an installed
player, and beside the executable by one run from its build folder; the help
is /usr/share/corvala/help.html, or help.html beside the executable.

Options:
  -h, --help          print this and exit
  --version           print the version and exit
  -platform NAME      Qt's window system: xcb, or offscreen to play without a
                      window
  -display DISPLAY    the X display to use instead of $DISPLAY

See corvala(1) and corvala-service(1).
)";

}

std::optional<QString> informationText(const QStringList& arguments)
{
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h")))
        return QString::fromUtf8(usage);
    if (arguments.contains(QLatin1String("--version")))
        return QStringLiteral("corvala %1\n").arg(QStringLiteral(CORVALA_VERSION));
    return std::nullopt;
}
