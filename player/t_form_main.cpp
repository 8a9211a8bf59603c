#include "t_form_main.h"

#include "auto_close_arming.h"
#include "companion_service.h"
#include "launch_command_line.h"
#include "main_layout.h"
#include "media_device.h"
#include "playlist_pages.h"
#include "program_directory.h"
#include "shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QWindow>

#include <malloc.h>

namespace {

constexpr int pollMs = 1000;
constexpr int scrollMs = 50;
constexpr int restartMs = 1000;
constexpr int launchStartMs = 500;
constexpr int fadeStepMs = 10000;
constexpr int stopCheckMs = 30000;
constexpr int trimMs = 5000;

const QString homepage = QStringLiteral("https://corvala.example.org/");
const QString feedback = QStringLiteral("mailto:feedback@corvala.example.org");

}

struct TForm_main::Controls {
    QWidget* messages_window = nullptr;
    QLabel* message_word = nullptr;
    QLabel* view_zt = nullptr;
    QLabel* show_time = nullptr;
    QSlider* vol = nullptr;
    QSlider* filebar = nullptr;
    QCheckBox* checkvol = nullptr;
    QCheckBox* Botton_CH = nullptr;
    QCheckBox* Botton_Rad = nullptr;
    QCheckBox* aclose = nullptr;
    QHash<QString, QWidget*> byName;
};

TForm_main::TForm_main(MainWindowParts parts)
    : parts(parts),
      playback({parts.device, parts.output, parts.playlist, parts.pool, parts.files, parts.dialogs, parts.pages,
                pollSwitch},
               parts.programDirectory),
      launchSequence(*this, {startSwitch, fadeSwitch, stopSwitch}),
      mainMenu(this),
      controls(std::make_unique<Controls>())
{
    setObjectName("Form_main");
    setWindowTitle(playback.applicationTitle());
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(MainLayout::normalFace);
    move(MainLayout::startPosition);
    setUpTimers();
    createControls();
    connectPlayer();
    connectMenu();
}

TForm_main::~TForm_main() = default;

void TForm_main::setUpTimers()
{
    const std::tuple<QTimer*, int, void (TForm_main::*)()> timers[] = {
        {&show_zt, pollMs, &TForm_main::show_ztTimer}, {&Timer1, scrollMs, &TForm_main::Timer1Timer},
        {&Timer2, restartMs, &TForm_main::Timer2Timer}, {&Timer3, launchStartMs, &TForm_main::Timer3Timer},
        {&Timer4, fadeStepMs, &TForm_main::Timer4Timer}, {&Timer5, stopCheckMs, &TForm_main::Timer5Timer},
        {&Timer7, trimMs, &TForm_main::Timer7Timer},
    };
    for (const auto& [timer, interval, handler] : timers) {
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, handler);
    }
    Timer1.start();
    Timer7.start();
}

void TForm_main::FormCreate(const QStringList& arguments)
{
    playback.loadPlaySettings();
    playback.takeSystemVolume();
    playback.setClock(QStringLiteral("00:00"));
    applyLayout();
    mainMenu.N28->setChecked(true);
    mainMenu.N30->setChecked(true);
    setAcceptDrops(true);
    if (!arguments.isEmpty())
        launchSequence.arm(parseLaunchCommandLine(arguments.first()));
}

void TForm_main::createControls()
{
    Controls& c = *controls;
    auto button = [&](const char* name, const QString& hint, const QString& text, void (TForm_main::*handler)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, handler);
        c.byName.insert(name, b);
        return b;
    };
    auto checkBox = [&](const char* name, const QString& hint, void (TForm_main::*handler)(bool)) {
        auto* box = new QCheckBox(this);
        box->setObjectName(name);
        box->setToolTip(hint);
        box->setFocusPolicy(Qt::NoFocus);
        connect(box, &QCheckBox::clicked, this, handler);
        c.byName.insert(name, box);
        return box;
    };
    auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        c.byName.insert(name, l);
        return l;
    };
    auto slider = [&](const char* name, int maximum) {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(name);
        s->setRange(0, maximum);
        s->setFocusPolicy(Qt::NoFocus);
        c.byName.insert(name, s);
        return s;
    };

    button("Button_Pev", "Previous Clip", "|<", &TForm_main::Button_PevClick);
    button("Button_play", "Play", ">", &TForm_main::Button_playClick);
    button("Button_puase", "Puase", "||", &TForm_main::Button_puaseClick);
    button("Button_stop", "Stop", "[]", &TForm_main::Button_stopClick);
    button("Button_next", "Next Clip", ">|", &TForm_main::Button_nextClick);
    button("Btn_list", "MP3 List", "", &TForm_main::N18Click)->hide();
    button("Openfile_M", "More Info", "", &TForm_main::Openfile_MClick);
    button("aboutinfo", "??????", "", &TForm_main::N25Click)->hide();
    button("SkinButton22", "Help", "", &TForm_main::Help1Click);
    button("other", "Switch Mode", "", &TForm_main::N26Click);
    button("Botton_min", "Minimize", "", &TForm_main::N22Click);
    button("Botton_exit", "Close", "", &TForm_main::N23Click);
    c.checkvol = checkBox("checkvol", "Mute", &TForm_main::checkvolClick);
    c.Botton_CH = checkBox("Botton_CH", "Continuous", &TForm_main::Botton_CHClick);
    c.Botton_Rad = checkBox("Botton_Rad", "Shuffle", &TForm_main::Botton_RadClick);
    c.aclose = checkBox("aclose", "Auto Play", &TForm_main::acloseClick);
    c.view_zt = label("view_zt", playback.status());
    c.show_time = label("show_time", playback.clock());
    c.vol = slider("vol", 200);
    c.filebar = slider("filebar", 1000);

    c.messages_window = new QWidget(this);
    c.messages_window->setObjectName("messages_window");
    c.messages_window->setAutoFillBackground(true);
    c.messages_window->setPalette(QPalette(Qt::black));
    c.message_word = new QLabel(playback.titleLine(), c.messages_window);
    c.message_word->setObjectName("message_word");
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    c.message_word->setFont(font);
    c.message_word->setStyleSheet(QStringLiteral("color: rgb(102, 204, 102);"));
    c.message_word->adjustSize();
    c.message_word->move(0, 2);

    connect(c.vol, &QSlider::sliderPressed, &playback, &Player::volumePress);
    connect(c.vol, &QSlider::valueChanged, &playback, &Player::setVolumePosition);
    connect(c.vol, &QSlider::sliderReleased, &playback, &Player::volumeRelease);
    connect(c.filebar, &QSlider::sliderPressed, &playback, &Player::seekPress);
    connect(c.filebar, &QSlider::sliderMoved, &playback, &Player::seekMove);
    connect(c.filebar, &QSlider::sliderReleased, this, [this] { playback.seekRelease(controls->filebar->value()); });
}

void TForm_main::applyLayout()
{
    const bool mini = displayModes.mini();
    setFixedSize(mini ? MainLayout::miniFace : MainLayout::normalFace);
    for (const ControlPlace& place : MainLayout::controls()) {
        if (QWidget* widget = controls->byName.value(QString::fromLatin1(place.name)))
            widget->setGeometry(QRect(mini ? place.mini : place.normal, place.size));
    }
    const MainLayout::PanelPlace& panel = MainLayout::titlePanel;
    controls->messages_window->setGeometry(mini ? panel.mini.x() : panel.normal.x(),
                                           mini ? panel.mini.y() : panel.normal.y(),
                                           mini ? panel.miniWidth : panel.normalWidth, panel.height);
}

void TForm_main::connectPlayer()
{
    Controls& c = *controls;
    connect(&playback, &Player::titleLineChanged, this, [&c](const QString& text) {
        c.message_word->setText(text);
        c.message_word->adjustSize();
    });
    connect(&playback, &Player::applicationTitleChanged, this, &QWidget::setWindowTitle);
    connect(&playback, &Player::statusChanged, c.view_zt, &QLabel::setText);
    connect(&playback, &Player::clockChanged, c.show_time, &QLabel::setText);
    connect(&playback, &Player::seekBarChanged, c.filebar, &QSlider::setValue);
    connect(&playback, &Player::volumeChanged, c.vol, &QSlider::setValue);
    connect(&playback, &Player::muteChanged, this, [this, &c](bool on) {
        c.checkvol->setChecked(on);
        mainMenu.N13->setChecked(on);
    });
    connect(&playback, &Player::continuousChanged, this, [this, &c](bool on) {
        c.Botton_CH->setChecked(on);
        mainMenu.N8->setChecked(on);
    });
    connect(&playback, &Player::shuffleChanged, this, [this, &c](bool on) {
        c.Botton_Rad->setChecked(on);
        mainMenu.N9->setChecked(on);
    });
}

void TForm_main::connectMenu()
{
    const MainMenu& m = mainMenu;
    const std::pair<QAction*, void (TForm_main::*)()> handlers[] = {
        {m.Restore1, &TForm_main::Restore1Click}, {m.GotoOurHomepage1, &TForm_main::GotoOurHomepage1Click},
        {m.N2, &TForm_main::N2Click}, {m.N15, &TForm_main::Button_playClick},
        {m.N16, &TForm_main::Button_stopClick}, {m.N5, &TForm_main::Button_PevClick},
        {m.N6, &TForm_main::Button_nextClick}, {m.N8, &TForm_main::N8Click}, {m.N9, &TForm_main::N9Click},
        {m.N11, &TForm_main::N11Click}, {m.N12, &TForm_main::N12Click}, {m.N13, &TForm_main::N13Click},
        {m.N18, &TForm_main::N18Click}, {m.Autoplay1, &TForm_main::Autoplay1Click},
        {m.Autoclose1, &TForm_main::Autoclose1Click}, {m.N20, &TForm_main::N20Click},
        {m.N26, &TForm_main::N26Click}, {m.Help1, &TForm_main::Help1Click}, {m.N25, &TForm_main::N25Click},
        {m.N22, &TForm_main::N22Click}, {m.Sendfreeback1, &TForm_main::Sendfreeback1Click},
        {m.N23, &TForm_main::N23Click},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
}

void TForm_main::N26Click()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const DisplayModes::Switch change = displayModes.switchMode(screen ? screen->geometry().width() : 0);
    if (change.moveTo)
        move(*change.moveTo);
    mainMenu.N20->setChecked(displayModes.stayOnTop());
    setWindowFlag(Qt::WindowStaysOnTopHint, displayModes.stayOnTop());
    controls->message_word->move(0, controls->message_word->y());
    applyLayout();
    show();
}

void TForm_main::N20Click()
{
    displayModes.toggleStayOnTop();
    mainMenu.N20->setChecked(displayModes.stayOnTop());
    setWindowFlag(Qt::WindowStaysOnTopHint, displayModes.stayOnTop());
    show();
}

void TForm_main::N18Click() { parts.pages.showPlaylistPanel(); }
void TForm_main::Openfile_MClick() { parts.pages.showWindow(); }
void TForm_main::Autoplay1Click() { parts.pages.showAutoPlayPanel(); }
void TForm_main::Autoclose1Click() { parts.pages.showAutoClosePanel(); }
void TForm_main::N25Click() { parts.pages.showAboutPanel(); }

void TForm_main::Help1Click()
{
    parts.shell.open(programFile(parts.programDirectory, QStringLiteral("help.html")));
}

void TForm_main::GotoOurHomepage1Click() { parts.shell.open(homepage); }
void TForm_main::Sendfreeback1Click() { parts.shell.open(feedback); }

void TForm_main::N22Click() { showMinimized(); }

void TForm_main::Restore1Click()
{
    showNormal();
    raise();
    activateWindow();
}

void TForm_main::N23Click()
{
    parts.device.close();
    QApplication::quit();
}

void TForm_main::Timer1Timer()
{
    QLabel* word = controls->message_word;
    word->move(TitleScroll::next(word->x(), word->width(), controls->messages_window->width()), word->y());
}

void TForm_main::Timer2Timer()
{
    Timer2.stop();
    parts.companion.RestartCompanionService();
}

void TForm_main::Timer7Timer()
{
    malloc_trim(0);
    QCoreApplication::processEvents();
}

void TForm_main::armAutoClose(int noticeSeconds, int minutes, int action)
{
    parts.autoClose.armCountdown(noticeSeconds, minutes, action);
}

void TForm_main::contextMenuEvent(QContextMenuEvent* event)
{
    mainMenu.PopupMenu1->popup(event->globalPos());
}

void TForm_main::mouseDoubleClickEvent(QMouseEvent*)
{
    N26Click();
}

void TForm_main::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm_main::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    DragFileProc(paths);
}

void TForm_main::closeEvent(QCloseEvent* event)
{
    event->accept();
    N23Click();
}
