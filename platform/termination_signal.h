#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, `systemctl --user stop`, a closed
// terminal) as a signal on the GUI thread, so that the program ends through
// its event loop and withdraws what it shows on the desktop, instead of
// being cut off by the default action. One per process.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    TerminationSignal();
    ~TerminationSignal() override;

Q_SIGNALS:
    void received(int signalNumber);

private:
    QSocketNotifier* notifier = nullptr;
};
