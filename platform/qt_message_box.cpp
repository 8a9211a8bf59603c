#include "qt_message_box.h"

#include <QApplication>
#include <QMessageBox>

void QtMessageBox::show(const QString& text)
{
    // A nested loop: timers go on ticking while the box is open.
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("CORVALA"), text);
}
