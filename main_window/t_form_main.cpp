#include "t_form_main.h"

#include "application_windows.h"
#include "companion_service.h"
#include "dropped_files.h"
#include "error_loop.h"
#include "main_layout.h"
#include "product_links.h"
#include "program_icon.h"
#include "shell.h"
#include "screen_place.h"
#include "skin_button.h"
#include "skin_check_box.h"
#include "skin_form.h"
#include "skin_image_text.h"
#include "skin_slider.h"
#include "t_tray_icon.h"
#include "title_line.h"
#include "window_system.h"
#include "window_visibility.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QWindow>

#include <malloc.h>

namespace {

constexpr int scrollMs = 50;
constexpr int restartMs = 1000;
constexpr int trimMs = 5000;


}

struct TForm_main::Controls {
    TSkinForm* skinform = nullptr;
    TitleLine* messages_window = nullptr;
    TSkinImageText* view_zt = nullptr;
    TSkinImageText* show_time = nullptr;
    TSkinSlider* vol = nullptr;
    TSkinSlider* filebar = nullptr;
    TSkinCheckBox* checkvol = nullptr;
    TSkinCheckBox* Botton_CH = nullptr;
    TSkinCheckBox* Botton_Rad = nullptr;
    TSkinCheckBox* aclose = nullptr;
    QHash<QString, TSkinSkinGraphicControl*> byName;
};

TForm_main::TForm_main(MainWindowParts parts)
    : Timer3(parts.launch.startTimer),
      Timer4(parts.launch.fadeTimer),
      Timer5(parts.launch.stopCheckTimer),
      SkinEngine1(parts.skin),
      parts(parts),
      playback(parts.player),
      mainMenu(this),
      controls(std::make_unique<Controls>())
{
    setObjectName("Form_main");
    setWindowTitle(playback.applicationTitle());
    move(MainLayout::startPosition);
    // The program icon comes with takeProgramIcon: its pictures are decoded after the first frame.
    TrayIcon1 = new TTrayIcon(this, QIcon(), mainMenu.PopupMenu1);
    ApplicationWindows::restoreTogether(*this);
    setUpTimers();
    createControls();
    placeOnScreen(*this, MainLayout::startPosition);
    connectPlayer();
    connectMenu();
    seen = std::make_unique<WindowVisibility>(*this);
    // Stopped, the title keeps its place and goes on from there when seen again.
    connect(seen.get(), &WindowVisibility::seenChanged, &Timer1, [this](bool on) { on ? Timer1.start() : Timer1.stop(); });
}

TForm_main::~TForm_main() = default;

void TForm_main::takeProgramIcon()
{
    setWindowIcon(programIcon());
    TrayIcon1->setIcon(windowIcon());
}

template <typename Sender, typename Signal, typename Command>
void TForm_main::onSignal(Sender* sender, Signal signal, Command command)
{
    connect(sender, signal, this, parts.errors.guard(std::move(command)));
}

void TForm_main::setUpTimers()
{
    onSignal(&playback.show_zt, &QTimer::timeout, [this] { show_ztTimer(); });
    const std::pair<QTimer*, int> ownTimers[] = {{&Timer1, scrollMs}, {&Timer2, restartMs}, {&Timer7, trimMs}};
    for (const auto& [timer, interval] : ownTimers)
        timer->setInterval(interval);
    // The launch's timers keep the intervals the launch gave them.
    const std::pair<QTimer*, void (TForm_main::*)()> handlers[] = {
        {&Timer1, &TForm_main::Timer1Timer}, {&Timer2, &TForm_main::Timer2Timer},
        {&Timer3, &TForm_main::Timer3Timer}, {&Timer4, &TForm_main::Timer4Timer},
        {&Timer5, &TForm_main::Timer5Timer}, {&Timer7, &TForm_main::Timer7Timer},
    };
    for (const auto& [timer, handler] : handlers)
        onSignal(timer, &QTimer::timeout, [this, handler] { (this->*handler)(); });
    Timer7.start();
}

QWidget* TForm_main::control(const QString& name) const
{
    if (name == QLatin1String("skinform"))
        return controls->skinform;
    if (name == QLatin1String("messages_window"))
        return controls->messages_window;
    return controls->byName.value(name);
}

void TForm_main::FormCreate(const std::optional<LaunchParameters>& launch)
{
    playback.loadPlaySettings();
    playback.takeSystemVolume();
    playback.setClock(QStringLiteral("00:00"));
    applyLayout();
    mainMenu.toolsOption1->setChecked(true);
    mainMenu.builtInSkin->setChecked(true);
    setAcceptDrops(true);
    if (launch)
        parts.launch.sequence().take(*launch);
}

TSkinSkinGraphicControl* TForm_main::createControl(const ControlPlace& place)
{
    TSkinForm* surface = controls->skinform;
    TSkinSkinGraphicControl* control = nullptr;
    switch (place.kind) {
    case ControlKind::Button:
        control = new TSkinButton(surface);
        break;
    case ControlKind::CheckBox:
        control = new TSkinCheckBox(surface);
        break;
    case ControlKind::Slider:
        control = new TSkinSlider(surface);
        break;
    case ControlKind::Text:
        control = new TSkinImageText(surface);
        break;
    }
    control->setObjectName(QString::fromLatin1(place.name));
    control->setGraphicName(QString::fromLatin1(place.graphic));
    control->setClipRect(QRect(QPoint(0, 0), place.clip));
    control->setMaskColor(place.maskColor);
    control->setToolTip(QString::fromLatin1(place.hint));
    control->setVisible(place.visible);
    controls->byName.insert(control->objectName(), control);
    return control;
}

void TForm_main::createControls()
{
    Controls& c = *controls;
    c.skinform = new TSkinForm(this);
    TSkinForm* skin = c.skinform;
    skin->setObjectName("skinform");
    skin->beginLoading();
    skin->setEngine(&SkinEngine1);
    skin->setMaskColor(MainLayout::faceMask);
    skin->setGraphicName(QString::fromLatin1(MainLayout::normalGraphic));
    skin->setToolTip(QStringLiteral("Right click for menu."));
    skin->setPopupMenu(mainMenu.PopupMenu1);
    onSignal(skin, &TSkinForm::doubleClicked, [this] { N26Click(); });

    for (const ControlPlace& place : MainLayout::controls())
        createControl(place);
    auto named = [&c](const char* name) { return c.byName.value(QString::fromLatin1(name)); };
    auto box = [&](const char* name) { return static_cast<TSkinCheckBox*>(named(name)); };
    const std::pair<const char*, void (TForm_main::*)()> buttons[] = {
        {"Button_Pev", &TForm_main::Button_PevClick}, {"Button_play", &TForm_main::Button_playClick},
        {"Button_puase", &TForm_main::Button_puaseClick}, {"Button_stop", &TForm_main::Button_stopClick},
        {"Button_next", &TForm_main::Button_nextClick}, {"Btn_list", &TForm_main::N18Click},
        {"Openfile_M", &TForm_main::Openfile_MClick}, {"aboutinfo", &TForm_main::N25Click},
        {"SkinButton22", &TForm_main::Help1Click}, {"other", &TForm_main::N26Click},
        {"Botton_min", &TForm_main::N22Click}, {"Botton_exit", &TForm_main::N23Click},
    };
    for (const auto& [name, handler] : buttons)
        onSignal(named(name), &TSkinSkinGraphicControl::clicked, [this, handler] { (this->*handler)(); });
    c.checkvol = box("checkvol");
    c.Botton_CH = box("Botton_CH");
    c.Botton_Rad = box("Botton_Rad");
    c.aclose = box("aclose");
    // A check box has changed its own state when it reports the click.
    const std::pair<TSkinCheckBox*, void (TForm_main::*)(bool)> boxes[] = {
        {c.checkvol, &TForm_main::checkvolClick}, {c.Botton_CH, &TForm_main::Botton_CHClick},
        {c.Botton_Rad, &TForm_main::Botton_RadClick}, {c.aclose, &TForm_main::acloseClick},
    };
    for (const auto& [checkBox, handler] : boxes)
        onSignal(checkBox, &TSkinSkinGraphicControl::clicked,
                 [this, checkBox, handler] { (this->*handler)(checkBox->Checked()); });

    c.vol = static_cast<TSkinSlider*>(named("vol"));
    c.vol->setMaxValue(200);
    c.filebar = static_cast<TSkinSlider*>(named("filebar"));
    c.filebar->setMaxValue(1000);
    c.view_zt = static_cast<TSkinImageText*>(named("view_zt"));
    c.view_zt->setLayout(QStringLiteral("123"));
    c.view_zt->setText(playback.status());
    c.show_time = static_cast<TSkinImageText*>(named("show_time"));
    c.show_time->setLayout(QStringLiteral("1234567890:-"));
    c.show_time->setText(playback.clock());

    createTitleLine();
    skin->endLoading();

    onSignal(c.vol, &TSkinSlider::mouseDown, [this] { playback.volumePress(); });
    onSignal(c.vol, &TSkinSlider::changed, [this] { playback.setVolumePosition(controls->vol->Position()); });
    onSignal(c.vol, &TSkinSlider::mouseUp, [this] { playback.volumeRelease(); });
    onSignal(c.filebar, &TSkinSlider::mouseDown, [this] { playback.seekPress(); });
    onSignal(c.filebar, &TSkinSlider::mouseMove, [this] { playback.seekMove(controls->filebar->Position()); });
    onSignal(c.filebar, &TSkinSlider::mouseUp, [this] { playback.seekRelease(controls->filebar->Position()); });
}

void TForm_main::createTitleLine()
{
    controls->messages_window = new TitleLine(controls->skinform);
    controls->messages_window->setText(playback.titleLine());
}

void TForm_main::applyLayout()
{
    const bool mini = displayModes.mini();
    for (const ControlPlace& place : MainLayout::controls()) {
        const QPoint at = mini ? place.mini : place.normal;
        controls->byName.value(QString::fromLatin1(place.name))->SetBounds(at.x(), at.y(), place.size.width(),
                                                                            place.size.height());
    }
    const MainLayout::PanelPlace& panel = MainLayout::titlePanel;
    controls->messages_window->setGeometry(QRect(mini ? panel.mini : panel.normal,
                                                 QSize(mini ? panel.miniWidth : panel.normalWidth, panel.height)));
}

void TForm_main::connectPlayer()
{
    Controls& c = *controls;
    connect(&playback, &Player::titleLineChanged, c.messages_window, &TitleLine::setText);
    connect(&playback, &Player::applicationTitleChanged, this, [this](const QString& text) {
        setWindowTitle(text);
        TrayIcon1->setHint(text);
    });
    connect(&playback, &Player::statusChanged, c.view_zt, &TSkinImageText::setText);
    connect(&playback, &Player::clockChanged, c.show_time, &TSkinImageText::setText);
    connect(&playback, &Player::seekBarChanged, c.filebar, &TSkinSlider::setPosition);
    connect(&playback, &Player::volumeChanged, c.vol, &TSkinSlider::setPosition);
    connect(&playback, &Player::muteChanged, this, [this, &c](bool on) {
        c.checkvol->setChecked(on);
        mainMenu.mute->setChecked(on);
    });
    connect(&playback, &Player::continuousChanged, this, [this, &c](bool on) {
        c.Botton_CH->setChecked(on);
        mainMenu.continuous->setChecked(on);
    });
    connect(&playback, &Player::shuffleChanged, this, [this, &c](bool on) {
        c.Botton_Rad->setChecked(on);
        mainMenu.shuffle->setChecked(on);
    });
}

void TForm_main::connectMenu()
{
    const MainMenu& m = mainMenu;
    const std::pair<QAction*, void (TForm_main::*)()> handlers[] = {
        {m.restore, &TForm_main::Restore1Click}, {m.homepage, &TForm_main::GotoOurHomepage1Click},
        {m.openFiles, &TForm_main::N2Click}, {m.play, &TForm_main::Button_playClick},
        {m.stop, &TForm_main::Button_stopClick}, {m.previousClip, &TForm_main::Button_PevClick},
        {m.nextClip, &TForm_main::Button_nextClick}, {m.continuous, &TForm_main::N8Click}, {m.shuffle, &TForm_main::N9Click},
        {m.volumeUp, &TForm_main::N11Click}, {m.volumeDown, &TForm_main::N12Click}, {m.mute, &TForm_main::N13Click},
        {m.playlistPage, &TForm_main::N18Click}, {m.autoPlay, &TForm_main::Autoplay1Click},
        {m.autoClose, &TForm_main::Autoclose1Click}, {m.stayOnTop, &TForm_main::N20Click},
        {m.switchMode, &TForm_main::N26Click}, {m.help, &TForm_main::Help1Click}, {m.about, &TForm_main::N25Click},
        {m.minimize, &TForm_main::N22Click}, {m.sendFeedback, &TForm_main::Sendfreeback1Click},
        {m.exit, &TForm_main::N23Click},
    };
    for (const auto& [action, handler] : handlers)
        onSignal(action, &QAction::triggered, [this, handler] { (this->*handler)(); });
    onSignal(m.builtInSkin, &QAction::triggered, [this] { controls->skinform->setEngine(&SkinEngine1); });
}

void TForm_main::N26Click()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const DisplayModes::Switch change = displayModes.switchMode(screen ? screen->geometry().width() : 0);
    applyStayOnTop();
    controls->skinform->setGraphicName(
        QString::fromLatin1(change.mini ? MainLayout::miniGraphic : MainLayout::normalGraphic));
    controls->messages_window->setWordLeft(0);
    applyLayout();
    if (change.moveTo)
        placeOnScreen(*this, *change.moveTo);   // at the new mode's size
}

void TForm_main::N20Click()
{
    displayModes.toggleStayOnTop();
    applyStayOnTop();
}

void TForm_main::applyStayOnTop()
{
    const bool onTop = displayModes.stayOnTop();
    mainMenu.stayOnTop->setChecked(onTop);
    if (onTop == bool(windowFlags() & Qt::WindowStaysOnTopHint))
        return;
    // The widget's own flag change would make the native window anew (a new
    // window id, a flicker, a lost focus); the platform window takes it as it is.
    overrideWindowFlags(windowFlags() ^ Qt::WindowStaysOnTopHint);
    if (QWindow* handle = windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (onNativeWayland())
        noteCompositorPlacesWindows();   // the flag is kept, the stacking is the compositor's
}

void TForm_main::N18Click() { emit playlistPanelWanted(); }
void TForm_main::Openfile_MClick() { emit playlistWindowWanted(); }
void TForm_main::Autoplay1Click() { emit autoPlayPanelWanted(); }
void TForm_main::Autoclose1Click() { emit autoClosePanelWanted(); }
void TForm_main::N25Click() { emit aboutPanelWanted(); }

void TForm_main::Help1Click()
{
    parts.shell.open(parts.helpFile);
}

void TForm_main::GotoOurHomepage1Click() { parts.shell.open(ProductLinks::helpPage()); }
void TForm_main::Sendfreeback1Click() { parts.shell.open("mailto:" + ProductLinks::feedbackAddress); }

void TForm_main::N22Click() { ApplicationWindows::minimize(); }

void TForm_main::showRestored()
{
    TrayIcon1->ShowMainForm();
}

void TForm_main::exitProgram()
{
    playback.closeMedia();
    QApplication::quit();
}

void TForm_main::Timer1Timer()
{
    TitleLine* title = controls->messages_window;
    title->setWordLeft(TitleScroll::next(title->wordLeft(), title->wordWidth(), title->width()));
}

void TForm_main::Timer2Timer()
{
    Timer2.stop();
    parts.companion.RestartCompanionService();
}

// A player runs for weeks: the heap that playlists and covers freed goes back
// to the system instead of staying in its resident size. No event is
// processed here, the event loop that runs this tick does it.
void TForm_main::Timer7Timer() { malloc_trim(0); }

bool TForm_main::indicatorOn() const { return controls->aclose->Checked(); }
void TForm_main::setIndicatorOn(bool on) { controls->aclose->setChecked(on); }

void TForm_main::dragEnterEvent(QDragEnterEvent* event) { DroppedFiles::acceptDrag(*event); }

void TForm_main::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedFiles::take(*event);
    parts.errors.run([&] { DragFileProc(paths); });
}

void TForm_main::closeEvent(QCloseEvent* event)
{
    event->accept();
    exitProgram();
}
