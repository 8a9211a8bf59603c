// The yardstick for the player's start-up: an empty borderless Qt window of
// the player's size, in a program linked with libmpv like the player
// (bare_window) or with Qt alone (bare_qt_window). With
// --tick it also runs an empty 50 ms timer, the floor of the idle CPU of a
// window that does something every 50 ms; with --scroll that timer moves a
// line of text one pixel to the left in a 190 x 14 black panel, as plain Qt
// draws it (the panel's pixels repainted each step), the fair floor of a
// window whose title scrolls. With --play FILE (bare_window only) it also
// plays FILE through libmpv, audio only, while the line scrolls: the floor of
// a player playing.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <clocale>
#include <cstring>
#ifdef BARE_WINDOW_WITH_MPV
#include <mpv/client.h>
#endif

namespace {

class ScrollingLine : public QWidget {
public:
    explicit ScrollingLine(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(142, 32, 190, 14);
        QFont small(QStringLiteral("Sans Serif"));
        small.setPointSize(8);
        setFont(small);
    }
    void step()
    {
        const int textWidth = fontMetrics().horizontalAdvance(text);
        left = left - 1 < -textWidth ? width() : left - 1;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(QColor(102, 204, 102));
        painter.drawText(QPoint(left, 2 + fontMetrics().ascent()), text);
    }

private:
    const QString text = QStringLiteral("No MP3 Playing...");
    int left = 0;
};

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BARE"));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(223, 133, 340, 59);
    const bool tick = argc > 1 && std::strcmp(argv[1], "--tick") == 0;
    const bool play = argc > 2 && std::strcmp(argv[1], "--play") == 0;
    const bool scroll = play || (argc > 1 && std::strcmp(argv[1], "--scroll") == 0);
    auto* line = scroll ? new ScrollingLine(&window) : nullptr;
    window.show();
    QTimer timer;
    if (line)
        QObject::connect(&timer, &QTimer::timeout, line, &ScrollingLine::step);
    if (tick || scroll)
        timer.start(50);
#ifdef BARE_WINDOW_WITH_MPV
    // Keeps libmpv a real dependency without starting an engine.
    volatile auto version = mpv_client_api_version();
    (void)version;
    std::setlocale(LC_NUMERIC, "C");   // libmpv needs it
    mpv_handle* engine = play ? mpv_create() : nullptr;
    if (engine) {
        for (const char* option : {"vid", "terminal", "config", "load-scripts"})
            mpv_set_option_string(engine, option, "no");
        mpv_initialize(engine);
        const char* command[] = {"loadfile", argv[2], nullptr};
        mpv_command(engine, command);
    }
    const int result = app.exec();
    if (engine)
        mpv_terminate_destroy(engine);
    return result;
#else
    (void)play;
    return app.exec();
#endif
}
