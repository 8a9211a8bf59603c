#include "t_form3.h"

#include "dialog_fit.h"
#include "dialog_style.h"
#include "error_loop.h"
#include "screen_place.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int noticeTickMs = 1000;

}

TForm3::TForm3(ShutdownParts& parts, ErrorLoop& errors, const QString& actionName, int noticeSeconds,
               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      logic(parts, timerSwitch, actionName, noticeSeconds)
{
    // Started by the logic; no tick has come before the interval is set.
    Timer1.setInterval(noticeTickMs);
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(logic.caption());
    setFixedSize(302, 63);
    setFont(dialogFont());
    // Centred before it is shown, so that it never shows elsewhere first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        placeOnScreen(*this, screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    Label1 = new QLabel(logic.message(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(21, 8);
    Label1->adjustSize();

    const std::tuple<QPushButton**, const char*, QString, int, void (TForm3::*)()> buttons[] = {
        {&Button1, "Button1", logic.buttonCaption(), 88, &TForm3::Button1Click},
        {&Button2, "Button2", QStringLiteral("Cancel"), 168, &TForm3::Button2Click},
    };
    for (const auto& [button, name, caption, x, handler] : buttons) {
        *button = new QPushButton(caption, this);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setGeometry(x, 32, 65, 22);
        (*button)->setFocusPolicy(Qt::NoFocus);
        (*button)->setAutoDefault(false);
        connect(*button, &QPushButton::clicked, this, errors.guard([this, handler = handler] { (this->*handler)(); }));
    }
    connect(&Timer1, &QTimer::timeout, this, errors.guard([this] { Timer1Timer(); }));
    applyDialogStyle(*this);
    spreadDialogType(*this);
    fitCaptions(*this);
    fitToScreen(*this);
}

void TForm3::Timer1Timer()
{
    const bool acted = logic.noticeTick();
    Label1->setText(logic.message());
    Label1->adjustSize();
    if (acted)
        accept();
}

void TForm3::Button1Click()
{
    logic.actionButtonClick();
    accept();
}

void TForm3::Button2Click() { reject(); }

void TForm3::done(int result)
{
    logic.stopCounting();
    QDialog::done(result);
}

// Back above every other window that stays on top, each time it is drawn.
void TForm3::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (QWindow* handle = windowHandle())
        handle->raise();
}
