#include "corvala_application.h"

#include "app_error.h"
#include "message_box.h"

CorvalaApplication::CorvalaApplication(int& argc, char** argv, MessageBox& messages)
    : QApplication(argc, argv), messages(messages)
{
}

bool CorvalaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError& error) {
        messages.show(error.message());
    } catch (const std::exception& error) {
        messages.show(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
