#pragma once

#include <QApplication>

class MessageBox;

// Catches the errors raised inside commands and timer ticks, shows their message
// in a message box and goes on with the event loop.
class CorvalaApplication : public QApplication {
public:
    CorvalaApplication(int& argc, char** argv, MessageBox& messages);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    MessageBox& messages;
};
