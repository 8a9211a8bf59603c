#include "corvala_application.h"

#include "error_loop.h"

CorvalaApplication::CorvalaApplication(int& argc, char** argv, ErrorLoop& errors)
    : QApplication(argc, argv), errors(errors)
{
}

bool CorvalaApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    errors.run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
