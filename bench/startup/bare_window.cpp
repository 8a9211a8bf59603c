// The yardstick for the player's start-up: an empty borderless Qt window of
// the player's size, in a program linked with libmpv like the player.
#include <QApplication>
#include <QWidget>
#include <mpv/client.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BARE"));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(223, 133, 340, 59);
    window.show();
    // Keeps libmpv a real dependency without starting an engine.
    volatile auto version = mpv_client_api_version();
    (void)version;
    return app.exec();
}
