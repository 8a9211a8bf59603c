#pragma once

#include <QObject>
#include <QString>

// logind's PrepareForSleep(false) on the system bus (an empty address; a
// test's bus otherwise): the computer has woken from suspend or hibernation.
class LogindResumeWatch : public QObject {
    Q_OBJECT

public:
    explicit LogindResumeWatch(QString busAddress = {});

    // Whether the signal is listened for; false without a system bus.
    bool listening() const { return connected; }

Q_SIGNALS:
    void resumed();

private Q_SLOTS:
    void prepareForSleep(bool starting);

private:
    bool connected = false;
};
