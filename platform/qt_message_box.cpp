#include "qt_message_box.h"

#include "dialog_fit.h"

#include <QApplication>
#include <QMessageBox>

void QtMessageBox::show(const QString& text)
{
    // The close button only, as the program's own dialogs.
    QMessageBox box(QMessageBox::Information, QStringLiteral("CORVALA"), text, QMessageBox::Ok,
                    QApplication::activeWindow(),
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setDefaultButton(QMessageBox::Ok);
    fitToScreen(box);
    // A nested loop: timers go on ticking while the box is open.
    box.exec();
}
