#pragma once

#include <QApplication>

class ErrorLoop;

// The last resort for an error that a command's own guard did not catch: it is
// reported through the error loop and the event loop goes on.
class CorvalaApplication : public QApplication {
public:
    CorvalaApplication(int& argc, char** argv, ErrorLoop& errors);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorLoop& errors;
};
