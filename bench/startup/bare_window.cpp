// The yardstick for the player's start-up: an empty borderless Qt window of
// the player's size, in a program linked with libmpv like the player. With
// --tick it also runs an empty 50 ms timer, the floor of the idle CPU of a
// window whose title scrolls every 50 ms.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <mpv/client.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BARE"));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(223, 133, 340, 59);
    window.show();
    QTimer tick;
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0)
        tick.start(50);
    // Keeps libmpv a real dependency without starting an engine.
    volatile auto version = mpv_client_api_version();
    (void)version;
    return app.exec();
}
