#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyleOptionButton>
#include <QWidget>

// Every caption of a window measured with the font its control draws with:
// a push button's text within the room its style leaves inside it, a check
// or radio button whole, a group's title within its frame, and every label
// and button inside the control it sits in. Names what does not fit.
inline QStringList captionsThatDoNotFit(const QWidget& window)
{
    QStringList misfits;
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
    const auto outside = [&misfits](const QWidget& control, const QString& text) {
        const QWidget* parent = control.parentWidget();
        if (parent && !parent->isWindow() && !parent->rect().contains(control.geometry()))
            misfits << QStringLiteral("\"%1\" runs past its %2").arg(text, parent->objectName());
    };
    for (const QWidget* control : window.findChildren<const QWidget*>()) {
        if (!control->isVisibleTo(&window))
            continue;
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int needed = QFontMetrics(button->font()).horizontalAdvance(plain(button->text()))
                               + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
            if (needed > room.width())
                misfits << QStringLiteral("\"%1\" needs %2 px, its button leaves %3").arg(button->text()).arg(needed).arg(room.width());
            outside(*button, button->text());
        } else if (const auto* box = qobject_cast<const QAbstractButton*>(control)) {
            if (box->text().isEmpty())
                continue;
            if (box->sizeHint().width() > box->width())
                misfits << QStringLiteral("\"%1\" needs %2 px, has %3").arg(box->text()).arg(box->sizeHint().width()).arg(box->width());
            outside(*box, box->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            const int needed = QFontMetrics(group->font()).horizontalAdvance(group->title()) + 16;
            if (needed > group->width())
                misfits << QStringLiteral("\"%1\" needs %2 px, its frame is %3").arg(group->title()).arg(needed).arg(group->width());
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText || label->text().startsWith('<'))
                continue;
            // A label that wraps its text needs the height of its lines.
            if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                  : QFontMetrics(label->font()).horizontalAdvance(plain(label->text())) > label->width())
                misfits << QStringLiteral("\"%1\" is cut by its own width").arg(label->text());
            outside(*label, label->text());
        }
    }
    return misfits;
}
