#include "error_loop.h"

#include "app_error.h"
#include "message_box.h"

#include <QCoreApplication>
#include <QMetaObject>

ErrorLoop::ErrorLoop(MessageBox& messages) : messages(messages) {}

void ErrorLoop::run(const std::function<void()>& command)
{
    try {
        command();
    } catch (const AppError& error) {
        report(error.message());
    } catch (const std::exception& error) {
        report(QString::fromLocal8Bit(error.what()));
    }
}

void ErrorLoop::report(const QString& message)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, message] { messages.show(message); }, Qt::QueuedConnection);
}
